/*
 * Swaps bytes 0 and 2 of each pixel in one run over the unpadded rows; a second call undoes the
 * first.
 */
#include "platform/imaging/ops/rgbtobgr.h"

#include "platform/imaging/lasterror.h"

#include <utility>

namespace img {

bool ISRGBToBGR(RgbImage &image)
{
    if (image.isNull()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    uint8_t *p = image.data();
    const size_t pixels = size_t(image.width()) * size_t(image.height());
    for (size_t i = 0; i < pixels; ++i, p += 3)
        std::swap(p[0], p[2]);
    return true;
}

} // namespace img
