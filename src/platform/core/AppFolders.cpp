/*
 * Works out the application's folders at each call: a path set by the program comes first, then
 * the environment where one is read, then the default. The set paths are shared by the whole
 * process and guarded by one mutex. An empty string means not set, for set paths and environment
 * variables alike.
 */
#include "platform/core/AppFolders.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/core/Paths.h"

namespace platform {
namespace {

struct Overrides {
    std::mutex lock;
    std::string dataPath, streaming, persistent;
};

Overrides& overrides() {
    static Overrides o;
    return o;
}

std::string programFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Where the link cannot be read, the working directory stands in for the program's folder.
    if (ec) return std::filesystem::current_path(ec).string();
    return exe.parent_path().string();
}

std::string fromEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string();
}

}  // namespace

std::string AppFolders::applicationDataPath() {
    {
        std::lock_guard lock(overrides().lock);
        // The return value is copied while the lock is still held, so a setter on another thread
        // cannot change it midway.
        if (!overrides().dataPath.empty()) return overrides().dataPath;
    }
    return programFolder();
}

std::string AppFolders::streamingAssetsPath() {
    {
        // The block releases the lock before applicationDataPath() below takes the same
        // non-recursive mutex; holding it longer would deadlock.
        std::lock_guard lock(overrides().lock);
        if (!overrides().streaming.empty()) return overrides().streaming;
    }
    if (auto env = fromEnv("GYRO_STREAMING_ASSETS"); !env.empty()) return env;
    // Follows a set data path too: with "/opt/game" the result is "/opt/game/StreamingAssets".
    return applicationDataPath() + "/StreamingAssets";
}

std::string AppFolders::persistentDataPath() {
    {
        std::lock_guard lock(overrides().lock);
        if (!overrides().persistent.empty()) return overrides().persistent;
    }
    if (auto env = fromEnv("GYRO_PERSISTENT_DATA"); !env.empty()) return env;
    return Paths::dataDir() + "/persistent";
}

// Passing an empty string removes the override, as reset() does for all three.
void AppFolders::setApplicationDataPath(std::string dir) {
    std::lock_guard lock(overrides().lock);
    overrides().dataPath = std::move(dir);
}
void AppFolders::setStreamingAssetsPath(std::string dir) {
    std::lock_guard lock(overrides().lock);
    overrides().streaming = std::move(dir);
}
void AppFolders::setPersistentDataPath(std::string dir) {
    std::lock_guard lock(overrides().lock);
    overrides().persistent = std::move(dir);
}
void AppFolders::reset() {
    std::lock_guard lock(overrides().lock);
    overrides().dataPath.clear();
    overrides().streaming.clear();
    overrides().persistent.clear();
}

RuntimePlatform AppFolders::platform() {
#if defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

}  // namespace platform
