#pragma once
// Every benchmark binary replaces the global operator new with a counting one, so a benchmark
// can report heap allocations (plain, aligned and nothrow new) per iteration: read
// allocationCount() before and after.

#include <cstdint>

namespace benchsupport {
std::int64_t allocationCount();
}
