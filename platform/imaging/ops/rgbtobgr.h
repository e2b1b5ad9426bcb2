// Swap of the red and blue channels.
#pragma once

#include "platform/imaging/rgbimage.h"

namespace img {

// Exchanges red and blue of every pixel in place. False (last error IS_ERR_BADPARAM) for a null
// image.
bool ISRGBToBGR(RgbImage &image);

} // namespace img
