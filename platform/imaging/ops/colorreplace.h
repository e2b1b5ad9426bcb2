// Replacement of one colour, or of a cube of colours around it.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <cstdint>

namespace img {

// Gives in place every pixel whose red, green and blue each lie within the tolerance of the old
// colour's the new colour, in one pass (tolerance 0: exactly the old colour). Colours are packed
// as red + 256 * green + 65536 * blue. False (last error IS_ERR_BADPARAM) for a null image or a
// negative tolerance.
bool ISColorReplaceRGB(RgbImage &image, uint32_t oldColor, uint32_t newColor, int tolerance = 0);

} // namespace img
