// Fast reduction for thumbnails and previews.
#pragma once

#include "platform/imaging/rgbimage.h"

namespace img {

// A new image of newWidth x newHeight holding the whole picture: each destination pixel is the
// plain average of the block of source pixels it covers, block edges on whole pixels, so every
// source pixel is read once. Enlarging an axis repeats pixels. A null image (last error set) for
// a null image or a new size below 1 x 1 or beyond the limits.
RgbImage ISDecimateRGB(const RgbImage &image, int newWidth, int newHeight);

} // namespace img
