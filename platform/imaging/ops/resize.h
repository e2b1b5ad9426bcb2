// Resampling to any size: bilinear when enlarging, area-averaging when shrinking, per axis.
#pragma once

#include "platform/imaging/rgbimage.h"

namespace img {

// A new image of newWidth x newHeight holding the whole picture. Each axis is sampled on its own:
// bilinear between pixel centres when it grows, the exact area average of the covered source
// pixels when it shrinks, a plain copy when it keeps its size. A null image (last error set) for
// a null image or a new size below 1 x 1 or beyond the limits.
RgbImage ISResizeRGB(const RgbImage &image, int newWidth, int newHeight);

} // namespace img
