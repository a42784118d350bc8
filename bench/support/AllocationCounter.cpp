/*
 * Puts the program's global new and delete on top of malloc, aligned_alloc and free, and adds one
 * to a shared atomic counter for each request. The throwing and nothrow forms, single and array,
 * all end in one of two helpers, plain or aligned, which do the counting. Deletes leave the
 * counter alone, so a caller takes the difference between two readings.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// GCC cannot see that these replacements pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Constant-initialised, so it is ready even for a new that runs while other files' globals are
// being constructed.
std::atomic<std::int64_t> g_allocations{0};

// Counts before allocating, so a failed request counts too. Size 0 becomes 1 because malloc(0) may
// return null, which allocate() would report as out of memory.
void* tryAllocate(std::size_t size) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

void* tryAllocateAligned(std::size_t size, std::align_val_t align) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // The rounding below goes up: 40 bytes at alignment 32 give (40 + 31) / 32 * 32 = 64, and 0
    // bytes give 32.
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    return std::aligned_alloc(a, ((size ? size : 1) + a - 1) / a * a);
}

void* allocate(std::size_t size) {
    if (void* p = tryAllocate(size)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    if (void* p = tryAllocateAligned(size, align)) return p;
    throw std::bad_alloc();
}
}  // namespace

// The nothrow forms too (std::stable_sort's buffer, for one): left to the library, they would
// go uncounted, and under the address sanitizer be freed here by a delete they did not come from.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return tryAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return tryAllocate(size); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return tryAllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return tryAllocateAligned(size, align);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
// free() takes blocks from both malloc and aligned_alloc, and accepts null, so the size and
// alignment passed to the other forms can be ignored.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace benchsupport {
// Covers all threads, so allocations made by others between two readings are included.
std::int64_t allocationCount() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace benchsupport
