// Number of distinct colours.
#pragma once

#include "platform/imaging/rgbimage.h"

namespace img {

// The number of distinct RGB colours of the image (1 to 16,777,216); 0 (last error
// IS_ERR_BADPARAM) for a null image, or IS_ERR_OUTOFMEMORY when the 2 MB colour set cannot be
// allocated.
int ISCountRGBColors(const RgbImage &image);

} // namespace img
