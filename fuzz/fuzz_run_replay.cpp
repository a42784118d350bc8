// The replay file reader: any bytes are either refused with a reason or read as runs whose
// every frame has a time and a turn and whose events lie inside the run; what was read writes
// back and reads again to the same runs.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "run/ReplayCodec.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const gyro::ReplayReadResult read = gyro::ReplayCodec::decode(std::span<const std::uint8_t>(data, size));
    if (!read.file) {
        check(!read.error.empty());
        return 0;
    }
    for (const gyro::ReplayRun& run : read.file->runs) {
        check(run.frameDt.size() == run.turns.size());
        for (const gyro::ReplayEvent& e : run.events) check(e.frame < run.frameDt.size());
    }
    const gyro::ReplayReadResult again = gyro::ReplayCodec::decode(gyro::ReplayCodec::encode(*read.file));
    check(again.file.has_value() && again.file->runs == read.file->runs);
    return 0;
}
