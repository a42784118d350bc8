// Bundle decoding of outside bytes, with settings made for the run (a rotated byte map).
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/AssetSettings.h"
#include "assets/SystemManager.h"
#include "platform/log/Log.h"

namespace {

// The fuzzer calls the entry point many times in one process; the static flag keeps the settings
// from being built again on each input.
void installSettings() {
    static bool done = false;
    if (done) return;
    done = true;
    nlohmann::json map = nlohmann::json::array();
    // 7 shares no factor with 256, so the 256 entries are all different and the map can be
    // inverted: 0 gives 3, 1 gives 10, 37 gives 262 % 256 = 6.
    for (int i = 0; i < 256; ++i) map.push_back((i * 7 + 3) % 256);
    const nlohmann::json s{{"scrambleKey", 0x5c},
                           {"webPidSign", "fuzzsign1"},
                           {"webPidStart", 1},
                           {"webPidStep", 3},
                           {"webPidAlphabet", "0123456789abcdef"},
                           {"encryptMap", map}};
    Engine::AssetSettings::useJson(s.dump(), "fuzz");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::log::setConsole(false);
    installSettings();
    Engine::Bytes bytes(data, data + size);
    (void)Engine::SystemManager::DecryptBundleFile(bytes);
    Engine::Bytes marked{'V', 'O', 'X', 'R'};
    marked.insert(marked.end(), data, data + size);
    // With the four marker bytes in front, the result must have exactly the length of the input
    // behind them.
    const Engine::Bytes plain = Engine::SystemManager::DecryptBundleFile(marked);
    if (plain.size() != size) __builtin_trap();
    Engine::Bytes block = bytes;
    // The end ranges from 0 to 255 whatever the block size, so it can lie before the start of 1 or
    // past the last byte.
    const int end = size > 0 ? data[0] : 0;
    const std::uint8_t sum = Engine::SystemManager::EncryptData(block, 1, end);
    if (!Engine::SystemManager::DecryptData(block, 1, end, sum) || block != bytes) __builtin_trap();
    std::uint32_t id = 0;
    (void)Engine::SystemManager::DecryptWebPID(std::string(bytes.begin(), bytes.end()), id);
    return 0;
}
