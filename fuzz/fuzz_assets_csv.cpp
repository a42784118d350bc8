// CSV tables from outside text: cutting and every lookup stay inside the table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "assets/ReadCsvTools.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::log::setConsole(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The first byte picks 0 to 3 (byte 10 gives 2, and 3 for the next argument) and still stays
    // in the text.
    const int head = size > 0 ? data[0] % 4 : 1;
    Engine::ReadCsvTools t(text, head, head + 1, 1);
    // Starting at -1 and including the count probes both edges; 64 and 16 bound the time.
    for (int r = -1; r <= t.GetRowsCount() && r < 64; ++r)
        for (int c = -1; c <= t.GetColumnCount() && c < 16; ++c) (void)t.GetDataByRowAndCol(r, c);
    if (!t.m_strArray.empty() && !t.m_strArray.front().empty()) (void)t.GetDataByRowAndName(0, t.m_strArray.front().back());
    return 0;
}
