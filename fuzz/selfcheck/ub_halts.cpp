// Not a fuzz target: scripts/fuzz.sh runs it first to prove that an UndefinedBehaviorSanitizer
// finding stops a fuzzer in this build (a report that lets the run go on would pass unseen).
#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    volatile int x = INT_MAX;
    x = x + (data[0] | 1);  // signed overflow on every non-empty input
    return 0;
}
