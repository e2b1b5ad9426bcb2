/*
 * Compares each pixel with the old colour channel by channel and overwrites the matches, with the
 * rows shared out by parallelRows. Each pixel is tested once, before it is written, so a new
 * colour that itself lies within the tolerance is not matched again.
 */
#include "platform/imaging/ops/colorreplace.h"

#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/parallelrows.h"

#include <cstdlib>

namespace img {

bool ISColorReplaceRGB(RgbImage &image, uint32_t oldColor, uint32_t newColor, int tolerance)
{
    if (image.isNull() || tolerance < 0) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    // Red sits in the lowest byte, so index 0 here lines up with p[0] of a pixel.
    const int old[3] = {int(oldColor & 0xff), int((oldColor >> 8) & 0xff), int((oldColor >> 16) & 0xff)};
    const uint8_t fresh[3] = {uint8_t(newColor & 0xff), uint8_t((newColor >> 8) & 0xff),
                              uint8_t((newColor >> 16) & 0xff)};
    const int width = image.width();
    parallelRows(image.height(), int64_t(width) * 3, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            uint8_t *p = image.row(y);
            for (int x = 0; x < width; ++x, p += 3) {
                // Both ends count: with tolerance 10, an old level of 100 accepts 90 to 110.
                if (std::abs(p[0] - old[0]) <= tolerance && std::abs(p[1] - old[1]) <= tolerance
                    && std::abs(p[2] - old[2]) <= tolerance) {
                    p[0] = fresh[0];
                    p[1] = fresh[1];
                    p[2] = fresh[2];
                }
            }
        }
    });
    return true;
}

} // namespace img
