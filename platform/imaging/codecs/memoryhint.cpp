/*
 * Tells the kernel which part of a buffer may use huge pages; on other systems it does nothing.
 */
#include "platform/imaging/codecs/memoryhint.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace img::codec {

void adviseLargeBuffer(void *data, size_t size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t huge = uintptr_t(2) << 20;
    if (!data || size < 4 * huge)
        return;
    // Rounds inward to whole 2 MiB pages: 9 MiB starting at 3 MiB gives 4 to 12 MiB.
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + huge - 1) & ~(huge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(huge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE); // a hint: failure is harmless
#else
    (void)data;
    (void)size;
#endif
}

} // namespace img::codec
