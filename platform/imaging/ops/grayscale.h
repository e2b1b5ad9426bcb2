// Conversion to grey, keeping three channels.
#pragma once

#include "platform/imaging/rgbimage.h"

namespace img {

// Sets every pixel in place to its luma (0.299 R + 0.587 G + 0.114 B, rounded) on all three
// channels. False (last error IS_ERR_BADPARAM) for a null image.
bool ISRGBToGrayScale24(RgbImage &image);

// The luma of one pixel, as above; also the brightness of the brightness histogram.
inline uint8_t lumaOf(const uint8_t *p)
{
    return uint8_t((299u * p[0] + 587u * p[1] + 114u * p[2] + 500u) / 1000u);
}

} // namespace img
