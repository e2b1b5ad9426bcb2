// Median-cut colour reduction to 256 colours, written back as RGB.
#pragma once

#include "platform/imaging/rgbimage.h"

namespace img {

// Writes into output (an image of the source's size) the image reduced to at most 256 colours
// by ISQuantizeRGBTo8Bit's median cut and expanded back to RGB; an image of at most 256 colours
// comes back unchanged. The source is not changed. False (last error set) for a null image, an
// output of another size or a failed quantisation.
bool ISMedianCutRGB(const RgbImage &image, RgbImage &output);

} // namespace img
