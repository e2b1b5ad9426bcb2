// Mirror images in place: rows reversed (upside down) or pixels of each row reversed.
#pragma once

#include "platform/imaging/rgbimage.h"

namespace img {

// Reverses the order of the rows. False (last error set) for a null image.
bool ISVertFlipBuf(RgbImage &image);
// Reverses the pixels of every row (left to right). False (last error set) for a null image.
bool ISFlipHorizontalRGB(RgbImage &image);

} // namespace img
