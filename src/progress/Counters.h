#pragma once
// Counters of the record and the statistics only grow by the game's small steps, but a hostile
// file may start them near the limit: they stop at the limit instead of wrapping round.

#include <cstdint>
#include <limits>

namespace gyro {

inline void addSaturating(std::int64_t& value, std::int64_t delta) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(value, delta, &sum))
        sum = delta > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    value = sum;
}

}  // namespace gyro
