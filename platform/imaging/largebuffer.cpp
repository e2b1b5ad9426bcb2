#include "platform/imaging/largebuffer.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace img {

void adviseLargeBuffer(void *data, size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only whole large pages inside the buffer; below a few of them the advice costs more than it
    // saves.
    constexpr uintptr_t largePage = uintptr_t(2) << 20;
    constexpr size_t worthIt = size_t(8) << 20;
    if (!data || bytes < worthIt)
        return;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + largePage - 1) & ~(largePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(largePage - 1);
    if (end > begin)
        (void)madvise(reinterpret_cast<void *>(begin), size_t(end - begin), MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace img
