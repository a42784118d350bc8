#pragma once
// The application's folders and the platform it runs on.
//   applicationDataPath: the install tree (the folder of the running program);
//   streamingAssetsPath: read-only content shipped with it, applicationDataPath + "/StreamingAssets";
//   persistentDataPath:  writable per-user data, Paths::dataDir() + "/persistent".
// Each can be set (tests, --data-dir); the environment variables GYRO_STREAMING_ASSETS and
// GYRO_PERSISTENT_DATA override the defaults.

#include <string>

namespace platform {

enum class RuntimePlatform { Android, IPhonePlayer, WindowsPlayer, LinuxPlayer, OSXPlayer };

struct AppFolders {
    static std::string applicationDataPath();
    static std::string streamingAssetsPath();
    static std::string persistentDataPath();
    static void setApplicationDataPath(std::string dir);
    static void setStreamingAssetsPath(std::string dir);
    static void setPersistentDataPath(std::string dir);
    // Drops every override set above.
    static void reset();

    // This build runs on desktop systems only.
    static RuntimePlatform platform();
    static bool isMobile() { return platform() == RuntimePlatform::Android || platform() == RuntimePlatform::IPhonePlayer; }
    static bool isDesktop() { return !isMobile(); }
};

}  // namespace platform
