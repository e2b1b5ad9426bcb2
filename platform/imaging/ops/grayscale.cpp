/*
 * Replaces each pixel by its own luma, with the rows shared out by parallelRows.
 */
#include "platform/imaging/ops/grayscale.h"

#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/parallelrows.h"

namespace img {

bool ISRGBToGrayScale24(RgbImage &image)
{
    if (image.isNull()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    const int width = image.width();
    parallelRows(image.height(), int64_t(width) * 3, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            uint8_t *p = image.row(y);
            // The luma is computed before the first channel is overwritten. Pure red gives (299 *
            // 255 + 500) / 1000 = 76.
            for (int x = 0; x < width; ++x, p += 3)
                p[0] = p[1] = p[2] = lumaOf(p);
        }
    });
    return true;
}

} // namespace img
