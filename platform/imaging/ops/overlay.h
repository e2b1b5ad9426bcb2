// Laying one RGB image over another in place, with an opacity and optionally a transparent colour.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <cstdint>

namespace img {

// Blends overlay into image with its top-left corner at (x, y), 0-based, which may lie anywhere:
// only the part over the image is touched. Each channel becomes
// overlay * opacity + image * (1 - opacity); opacity is kept to 0.0..1.0, 1.0 copies the overlay
// exactly and 0.0 leaves the image as it was. False (last error set) for a null image or
// overlay or a non-finite opacity; an overlay entirely off the image succeeds and changes nothing.
bool ISOverlayRGB(RgbImage &image, const RgbImage &overlay, int x, int y, double opacity);
// As ISOverlayRGB, leaving out the overlay's pixels of the transparent colour (a packed colour
// 0x00BBGGRR, red in the low byte).
bool ISOverlayRGBTrans(RgbImage &image, const RgbImage &overlay, int x, int y, double opacity, uint32_t transparent);

} // namespace img
