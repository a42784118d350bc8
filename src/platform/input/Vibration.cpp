/*
 * An atomic counter, so requests from several threads are each counted once.
 */
#include "platform/input/Vibration.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<std::uint64_t> g_count{0};
}

void Vibration::vibrate() { ++g_count; }
std::uint64_t Vibration::count() { return g_count.load(); }

}  // namespace platform
