/*
 * Reads the codec settings from a JSON file, checks them completely and holds one set for the
 * whole process. current() looks the file up on first use, while use() and useJson() install
 * another set and forget() clears it. These four share one mutex-guarded State; fromFile and
 * fromJson only build a value and leave that state alone.
 */
#include "assets/AssetSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/FileIo.h"
#include "platform/core/FrameworkSettings.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {

// 1 MiB (1,048,576 bytes), the size limit passed to readWhole.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

struct State {
    std::mutex lock;
    // Separates "not tried yet" from "tried and failed", so that a failed lookup is not repeated
    // and logged on each current() call.
    bool looked = false;
    std::optional<AssetSettings> settings;
};

State& state() {
    // Built on first call, which C++ makes thread-safe, so the state is ready even for use during
    // static initialisation.
    static State s;
    return s;
}

std::optional<AssetSettings> lookUp() {
    const std::string path = platform::FrameworkSettings::get("assetSettings");
    if (path.empty()) {
        platform::log::error(
            "asset settings are not named (set \"assetSettings\" in framework.json or GYRO_ASSET_SETTINGS "
            "to a settings file, see tools/bundle/asset_settings.example.json); encoded bundles and user "
            "ids cannot be read or written");
        return std::nullopt;
    }
    return AssetSettings::fromFile(path);
}

}  // namespace

std::optional<AssetSettings> AssetSettings::fromFile(const std::string& path) {
    const platform::FileIo::Read file = platform::FileIo::readWhole(path, kMaxFileBytes);
    if (!file.bytes) {
        platform::log::errorf("asset settings {} cannot be read: {}", path, file.error);
        return std::nullopt;
    }
    return fromJson(*file.bytes, path);
}

std::optional<AssetSettings> AssetSettings::fromJson(const std::string& text, const std::string& source) {
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    // Logs the reason and gives nullopt, so one bad field rejects the whole set and no half-filled
    // settings get out.
    auto bad = [&](const char* what) {
        platform::log::errorf("asset settings {}: {}; settings not used", source, what);
        return std::nullopt;
    };
    if (!doc.is_object()) return bad("not a JSON object");
    AssetSettings s;
    s.source = source;
    auto byteOf = [&](const char* key, std::uint8_t& out) {
        auto it = doc.find(key);
        // The integer test comes first: 255 passes, while 256, -1, 3.0 and "3" are refused.
        if (it == doc.end() || !it->is_number_integer() || *it < 0 || *it > 255) return false;
        out = static_cast<std::uint8_t>(it->get<int>());
        return true;
    };
    if (!byteOf("scrambleKey", s.scrambleKey)) return bad("scrambleKey must be a byte value");
    if (!byteOf("webPidStart", s.webPidStart)) return bad("webPidStart must be a byte value");
    if (!byteOf("webPidStep", s.webPidStep)) return bad("webPidStep must be a byte value");
    auto map = doc.find("encryptMap");
    if (map == doc.end() || !map->is_array() || map->size() != 256) return bad("encryptMap must list 256 bytes");
    std::array<bool, 256> seen{};
    for (std::size_t i = 0; i < 256; ++i) {
        const auto& v = (*map)[i];
        // The order matters: seen may be indexed only after the type and range tests. Refusing
        // repeats among 256 values means each byte occurs exactly once, so the inverse map has no
        // gaps.
        if (!v.is_number_integer() || v < 0 || v > 255 || seen[v.get<int>()])
            return bad("encryptMap must be a permutation of 0..255");
        seen[v.get<int>()] = true;
        s.encryptMap[i] = static_cast<std::uint8_t>(v.get<int>());
        // If entry 0 of encryptMap is 5, entry 5 of decryptMap becomes 0.
        s.decryptMap[s.encryptMap[i]] = static_cast<std::uint8_t>(i);
    }
    auto sign = doc.find("webPidSign");
    if (sign == doc.end() || !sign->is_string() || sign->get<std::string>().empty()) return bad("webPidSign must be a text");
    s.webPidSign = sign->get<std::string>();
    auto alpha = doc.find("webPidAlphabet");
    if (alpha == doc.end() || !alpha->is_string()) return bad("webPidAlphabet must be a text");
    s.webPidAlphabet = alpha->get<std::string>();
    // The set drops repeats, so "0123456789abcdee" has the right length but only 15 distinct
    // characters and is refused.
    if (s.webPidAlphabet.size() != 16 || std::set<char>(s.webPidAlphabet.begin(), s.webPidAlphabet.end()).size() != 16)
        return bad("webPidAlphabet must hold 16 distinct characters");
    return s;
}

// The lock is held through the lookup, so threads racing on first use share one result. The
// pointer leads into the shared state: do not keep it across use(), useJson() or forget().
const AssetSettings* AssetSettings::current() {
    State& st = state();
    std::lock_guard lock(st.lock);
    if (!st.looked) {
        st.settings = lookUp();
        st.looked = true;
    }
    return st.settings ? &*st.settings : nullptr;
}

bool AssetSettings::use(const std::string& path) {
    // The file is read before the lock is taken, so current() is not held up by it.
    auto loaded = fromFile(path);
    State& st = state();
    std::lock_guard lock(st.lock);
    st.looked = true;
    // A failed load also replaces the earlier settings, and with looked set, current() then
    // returns null instead of trying the configured file.
    st.settings = std::move(loaded);
    return st.settings.has_value();
}

bool AssetSettings::useJson(const std::string& text, const std::string& source) {
    auto loaded = fromJson(text, source);
    State& st = state();
    std::lock_guard lock(st.lock);
    st.looked = true;
    st.settings = std::move(loaded);
    return st.settings.has_value();
}

void AssetSettings::forget() {
    State& st = state();
    std::lock_guard lock(st.lock);
    // Makes the next current() call look the configured file up afresh.
    st.looked = false;
    st.settings.reset();
}

}  // namespace Engine
