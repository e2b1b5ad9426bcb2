// Rotation by any angle onto a new image large enough for the whole turned picture.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <cstdint>

namespace img {

// Turns the picture by radians, positive counter-clockwise as it is seen on the screen. Quarter
// turns (within a billionth of one) are exact transposes of the pixels onto a width x height
// swapped image; other angles resample bilinearly onto the bounding box of the turned picture,
// centred, the uncovered area in background (a packed colour 0x00BBGGRR, red in the low byte).
// newWidth and newHeight get the size of the result. A null image (last error set, sizes
// untouched) for a null image, a non-finite angle or a result beyond the size limits.
RgbImage ISRotateRGB(const RgbImage &image, double radians, uint32_t background, int &newWidth, int &newHeight);

} // namespace img
