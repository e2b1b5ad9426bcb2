/*
 * Marks each pixel's 24-bit colour in a bitmap with one bit per possible colour, then counts the
 * set bits, so a repeated colour counts once.
 */
#include "platform/imaging/ops/colorcount.h"

#include "platform/imaging/lasterror.h"

#include <bit>
#include <memory>
#include <new>

namespace img {

int ISCountRGBColors(const RgbImage &image)
{
    if (image.isNull()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return 0;
    }
    constexpr size_t words = (size_t(1) << 24) / 64;
    // The trailing parentheses zero the words; without them the count would start from garbage.
    std::unique_ptr<uint64_t[]> seen(new (std::nothrow) uint64_t[words]());
    if (!seen) {
        ISSetLastError(IS_ERR_OUTOFMEMORY);
        return 0;
    }
    const uint8_t *p = image.data();
    const size_t pixels = size_t(image.width()) * size_t(image.height());
    for (size_t i = 0; i < pixels; ++i, p += 3) {
        const uint32_t c = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        // The upper 18 bits pick the word, the lower 6 the bit: colour 65 sets bit 1 of word 1.
        seen[c >> 6] |= uint64_t(1) << (c & 63);
    }
    int count = 0;
    for (size_t i = 0; i < words; ++i)
        count += std::popcount(seen[i]);
    return count;
}

} // namespace img
