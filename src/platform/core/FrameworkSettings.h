#pragma once
// Deployment settings of the application framework (network, downloads, bundles, utilities).
// None is built in: a value set in code (tools, tests) wins, else an environment variable,
// else a member of <data dir>/framework.json. The environment name of a key is GYRO_ and the
// key in upper snake case: "webHost.MainGame" -> GYRO_WEB_HOST_MAIN_GAME.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class FrameworkSettings {
public:
    // Empty when the setting is missing (or not a text in the file, which is logged).
    static std::string get(const std::string& key);
    // A whole number in [1, max]; fallback when missing, and when malformed or out of range
    // (logged with the value that was refused).
    static std::uint64_t positive(const std::string& key, std::uint64_t fallback, std::uint64_t max);

    static void set(const std::string& key, std::optional<std::string> value);
    static void clearOverrides();

    static std::string envName(const std::string& key);
};

}  // namespace platform
