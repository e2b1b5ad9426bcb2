// Brightness and contrast.
#pragma once

#include "platform/imaging/rgbimage.h"

namespace img {

// Changes the image in place through one curve for all three channels, on levels scaled to 0..1:
// out = (in - 0.5) * tan((contrast + 1) * pi / 4) + 0.5 + brightness, rounded and kept to 0..255.
// Both values are kept to -1..1: brightness 1 gives white, -1 black; contrast 0 keeps the
// slope, -1 flattens everything to mid grey (plus the brightness), 1 is a hard threshold at
// mid grey. False (last error IS_ERR_BADPARAM) for a null image.
bool ISApplyBrightnessContrastToRGB(RgbImage &image, double brightness, double contrast);

} // namespace img
