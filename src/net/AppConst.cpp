#include "net/AppConst.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/core/Paths.h"
#include "platform/log/Log.h"

namespace gyro {
namespace {

struct State {
    std::mutex lock;
    std::map<std::string, std::string> overrides;
    std::optional<std::uint16_t> port;
};

State& state() {
    static State s;
    return s;
}

// "webHost.MainGame" -> GYRO_WEB_HOST_MAIN_GAME, "httpSignKey" -> GYRO_HTTP_SIGN_KEY.
std::string envName(const std::string& key) {
    std::string out = "GYRO_";
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (c == '.') {
            out += '_';
            continue;
        }
        if (std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(key[i - 1]))) out += '_';
        out += static_cast<char>(std::toupper(c));
    }
    return out;
}

std::string fromFile(const std::string& key) {
    const std::string file = platform::Paths::dataDir() + "/framework.json";
    std::ifstream in(file);
    if (!in) return {};
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        platform::log::errorf("{} is not a JSON object; its settings are ignored", file);
        return {};
    }
    auto it = doc.find(key);
    if (it == doc.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    platform::log::errorf("setting \"{}\" in {} is not a text; ignored", key, file);
    return {};
}

}  // namespace

std::string AppConst::Setting(const std::string& key) {
    {
        std::lock_guard lock(state().lock);
        auto it = state().overrides.find(key);
        if (it != state().overrides.end()) return it->second;
    }
    if (const char* env = std::getenv(envName(key).c_str()); env && *env) return env;
    return fromFile(key);
}

std::string AppConst::SocketAddress() { return Setting("socketAddress"); }

std::uint16_t AppConst::SocketPort() {
    std::lock_guard lock(state().lock);
    return state().port.value_or(kDefaultSocketPort);
}

void AppConst::Override(const std::string& key, std::optional<std::string> value) {
    std::lock_guard lock(state().lock);
    if (value)
        state().overrides[key] = std::move(*value);
    else
        state().overrides.erase(key);
}

void AppConst::SetSocketPort(std::optional<std::uint16_t> port) {
    std::lock_guard lock(state().lock);
    state().port = port;
}

void AppConst::ClearOverrides() {
    std::lock_guard lock(state().lock);
    state().overrides.clear();
    state().port.reset();
}

}  // namespace gyro
