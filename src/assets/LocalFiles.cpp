/*
 * Reads whole files for the loaders and strips schemes from locations.
 */
#include "assets/LocalFiles.h"

#include <utility>

#include "platform/core/FileIo.h"
#include "platform/log/Log.h"

namespace Engine {

bool readLocalFile(const std::string& path, std::string& out) {
    platform::FileIo::Read file = platform::FileIo::readWhole(path);
    if (!file.bytes) {
        platform::log::errorf("{} cannot be read: {}", path, file.error);
        return false;
    }
    // Reached only after a successful read, so a failure leaves `out` untouched.
    out = std::move(*file.bytes);
    return true;
}

std::string pathOfUrl(const std::string& url) {
    const auto at = url.find("://");
    return at == std::string::npos ? url : url.substr(at + 3);
}

}  // namespace Engine
