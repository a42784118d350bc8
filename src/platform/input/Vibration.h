#pragma once
// The device's standard short vibration. A desktop has no vibrator: the request is counted
// (tests and the driver read the count) and otherwise does nothing.

#include <cstdint>

namespace platform {

struct Vibration {
    static void vibrate();
    static std::uint64_t count();
};

}  // namespace platform
