/*
 * Gives a test an empty folder of its own and points the data paths and the preference store at
 * it.
 */
#include "support/GameData.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "platform/core/Paths.h"
#include "platform/prefs/Prefs.h"

namespace testing_support {

std::string freshDataDir(const std::string& prefix) {
    // The process id keeps test programs running side by side apart, the counter the calls within
    // one.
    static std::atomic<int> counter{0};
    const auto dir =
        std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    platform::Paths::setDataDir(dir.string());
    platform::Prefs::open(dir.string());
    return dir.string();
}

}  // namespace testing_support
