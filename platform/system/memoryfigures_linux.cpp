/*
 * Adds mallinfo2's mapped bytes to its arena bytes, since large blocks lie outside the arenas, and
 * multiplies page count by page size, giving 0 when sysconf fails.
 */
#include "platform/system/memoryfigures.h"

#include <malloc.h>
#include <unistd.h>

namespace sys {

std::uint64_t heapBytesInUse()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return std::uint64_t(info.uordblks) + std::uint64_t(info.hblkhd);
#else
    return 0;
#endif
}

std::uint64_t physicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long size = sysconf(_SC_PAGESIZE);
    if (pages > 0 && size > 0)
        return std::uint64_t(pages) * std::uint64_t(size);
    return 0;
}

} // namespace sys
