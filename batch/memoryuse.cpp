/*
 * Sums malloc's in-use arena bytes and its separately mapped blocks, since neither count includes
 * the other.
 */
#include "batch/memoryuse.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

std::uint64_t dynamicMemoryInUse()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return std::uint64_t(info.uordblks) + std::uint64_t(info.hblkhd);
#else
    return 0;
#endif
}
