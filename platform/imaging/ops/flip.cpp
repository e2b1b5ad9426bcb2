/*
 * Both mirrors swap from the two ends towards the middle, in place and without a spare buffer,
 * with the work split by parallelRows.
 */
#include "platform/imaging/ops/flip.h"

#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/parallelrows.h"

#include <algorithm>
#include <utility>

namespace img {

bool ISVertFlipBuf(RgbImage &image)
{
    if (image.isNull()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    const int h = image.height();
    const size_t bytes = image.rowBytes();
    // Only the upper half is walked, as going further would swap the rows back. With height 5 the
    // pairs are 0-4 and 1-3, and row 2 stays. No row belongs to two pairs, so bands never collide.
    parallelRows(h / 2, int64_t(bytes), [&](int first, int end) {
        for (int y = first; y < end; ++y)
            std::swap_ranges(image.row(y), image.row(y) + bytes, image.row(h - 1 - y));
    });
    return true;
}

bool ISFlipHorizontalRGB(RgbImage &image)
{
    if (image.isNull()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    const int w = image.width();
    parallelRows(image.height(), int64_t(w) * 3, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            uint8_t *left = image.row(y);
            uint8_t *right = left + size_t(w - 1) * 3;
            // Stops when the ends meet or cross, so the middle pixel of an odd width stays.
            for (; left < right; left += 3, right -= 3) {
                std::swap(left[0], right[0]);
                std::swap(left[1], right[1]);
                std::swap(left[2], right[2]);
            }
        }
    });
    return true;
}

} // namespace img
