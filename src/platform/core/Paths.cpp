/*
 * Works out the data folder on first use and keeps it in one static string, which setDataDir
 * replaces.
 */
#include "platform/core/Paths.h"

#include <cstdlib>
#include <filesystem>

#include "platform/log/Log.h"

namespace platform {
namespace {

std::string defaultDataDir() {
    // A variable that is set but empty counts as missing; without both, the folder is relative to
    // the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/gyrotube";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/gyrotube";
    return "gyrotube-data";
}

std::string& dataDirRef() {
    static std::string dir = defaultDataDir();
    return dir;
}

}  // namespace

const std::string& Paths::dataDir() { return dataDirRef(); }
void Paths::setDataDir(std::string dir) { dataDirRef() = std::move(dir); }

bool Paths::ensureDataDir() {
    std::error_code ec;
    // Missing parents are created too, and a folder that already exists is no error.
    std::filesystem::create_directories(dataDir(), ec);
    if (ec) {
        log::errorf("Cannot create the data folder {}: {}", dataDir(), ec.message());
        return false;
    }
    return true;
}

}  // namespace platform
