/*
 * Looks a setting up in three places in turn: the overrides held in memory, the environment, then
 * the JSON file. The overrides are shared between threads under a mutex; the file is read and
 * parsed again on each lookup that gets that far, so an edit to it shows without a restart.
 * Numbers take the same path as text and are checked afterwards.
 */
#include "platform/core/FrameworkSettings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/core/FileIo.h"
#include "platform/core/Paths.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

struct State {
    std::mutex lock;
    std::map<std::string, std::string> overrides;
};

State& state() {
    static State s;
    return s;
}

std::string fromFile(const std::string& key) {
    const std::string file = Paths::dataDir() + "/framework.json";
    const FileIo::Read read = FileIo::readWhole(file, kMaxFileBytes);
    if (!read.bytes) {
        if (!read.missing) log::errorf("{} cannot be read ({}); its settings are ignored", file, read.error);
        return {};
    }
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // test catches.
    const auto doc = nlohmann::json::parse(*read.bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log::errorf("{} is not a JSON object; its settings are ignored", file);
        return {};
    }
    auto it = doc.find(key);
    if (it == doc.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    log::errorf("setting \"{}\" in {} is not a text; ignored", key, file);
    return {};
}

}  // namespace

std::string FrameworkSettings::envName(const std::string& key) {
    std::string out = "GYRO_";
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (c == '.') {
            out += '_';
            continue;
        }
        // An underscore goes in only where a capital follows a lower-case letter, so a run of
        // capitals stays together: "httpURL" gives GYRO_HTTP_URL, but "URLPath" gives
        // GYRO_URLPATH.
        if (std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(key[i - 1]))) out += '_';
        out += static_cast<char>(std::toupper(c));
    }
    return out;
}

std::string FrameworkSettings::get(const std::string& key) {
    {
        std::lock_guard lock(state().lock);
        auto it = state().overrides.find(key);
        // An override set to an empty text still wins and hides the environment and the file,
        // whereas an empty environment variable counts as missing.
        if (it != state().overrides.end()) return it->second;
    }
    if (const char* env = std::getenv(envName(key).c_str()); env && *env) return env;
    return fromFile(key);
}

std::uint64_t FrameworkSettings::positive(const std::string& key, std::uint64_t fallback, std::uint64_t max) {
    const std::string text = get(key);
    if (text.empty()) return fallback;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits: "12x" stops before its end, and "-1" or a number too large
    // for 64 bits sets ec. With a max of 100, "100" passes and "0" does not.
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > max) {
        log::errorf("setting \"{}\" = \"{}\" is not a whole number from 1 to {}; {} is used", key, text, max, fallback);
        return fallback;
    }
    return value;
}

// Passing no value removes the override, so the environment or the file decides again.
void FrameworkSettings::set(const std::string& key, std::optional<std::string> value) {
    std::lock_guard lock(state().lock);
    if (value)
        state().overrides[key] = std::move(*value);
    else
        state().overrides.erase(key);
}

void FrameworkSettings::clearOverrides() {
    std::lock_guard lock(state().lock);
    state().overrides.clear();
}

}  // namespace platform
