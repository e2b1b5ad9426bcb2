#include "allocprobe.h"

#include <atomic>
#include <cstdint>

extern "C" {
// From the sanitizer runtime when it is linked in; weak so that other builds still link.
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void *, size_t),
                                              void (*freeHook)(const volatile void *)) __attribute__((weak));
size_t __sanitizer_get_allocated_size(const volatile void *p) __attribute__((weak));
int __sanitizer_get_ownership(const volatile void *p) __attribute__((weak));
}

namespace imagingtest {

namespace {

std::atomic<bool> active{false};
std::atomic<int64_t> current{0};
std::atomic<int64_t> peak{0};
std::atomic<int64_t> largest{0};

void raise(std::atomic<int64_t> &mark, int64_t value)
{
    int64_t seen = mark.load(std::memory_order_relaxed);
    while (value > seen && !mark.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
    }
}

void onMalloc(const volatile void *, size_t size)
{
    if (!active.load(std::memory_order_relaxed))
        return;
    raise(peak, current.fetch_add(int64_t(size), std::memory_order_relaxed) + int64_t(size));
    raise(largest, int64_t(size));
}

void onFree(const volatile void *p)
{
    if (!active.load(std::memory_order_relaxed) || !p)
        return;
    // Blocks from before the probe make the count go below zero, which only lowers the peak
    // seen after them: the measure never overstates.
    if (__sanitizer_get_ownership(p))
        current.fetch_sub(int64_t(__sanitizer_get_allocated_size(p)), std::memory_order_relaxed);
}

bool installHooks()
{
    if (!__sanitizer_install_malloc_and_free_hooks || !__sanitizer_get_allocated_size || !__sanitizer_get_ownership)
        return false;
    return __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
}

} // namespace

bool AllocationProbe::available()
{
    static const bool installed = installHooks();
    return installed;
}

AllocationProbe::AllocationProbe()
{
    if (!available())
        return;
    current = 0;
    peak = 0;
    largest = 0;
    active = true;
}

AllocationProbe::~AllocationProbe()
{
    active = false;
}

size_t AllocationProbe::peakBytes() const
{
    return size_t(std::max<int64_t>(0, peak.load()));
}

size_t AllocationProbe::largestBytes() const
{
    return size_t(std::max<int64_t>(0, largest.load()));
}

} // namespace imagingtest
