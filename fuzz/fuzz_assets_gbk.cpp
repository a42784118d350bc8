// GBK and UTF-16 conversions of outside bytes.
#include <cstddef>
#include <cstdint>

#include "assets/SystemManager.h"
#include "platform/log/Log.h"

// The input is arbitrary, so the text need not be valid in any encoding. Calls cast to void only
// have to return.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::log::setConsole(false);
    const Engine::Bytes bytes(data, data + size);
    const Engine::Bytes units = Engine::SystemManager::GBK_To_UTF16(bytes);
    // At most two output bytes per input byte, plus two: 10 bytes may give 22. The bound is
    // checked only for inputs of up to MAX_CHAR_COUNT bytes.
    if (size <= static_cast<size_t>(Engine::SystemManager::MAX_CHAR_COUNT) && units.size() > 2 * size + 2) __builtin_trap();
    (void)Engine::SystemManager::GBKArrayToString(bytes);
    (void)Engine::SystemManager::UTF16_To_GBK(Engine::SystemManager::ShortConverter(bytes));
    // The one-pass text conversion must equal the two-step one.
    const std::string text(bytes.begin(), bytes.end());
    if (Engine::SystemManager::StringToGBKArray(text) !=
        Engine::SystemManager::UTF16_To_GBK(Engine::SystemManager::Utf16Units(text)))
        __builtin_trap();
    (void)Engine::SystemManager::CalculateString(std::string(bytes.begin(), bytes.end()));
    return 0;
}
