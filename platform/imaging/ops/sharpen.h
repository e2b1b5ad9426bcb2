// Unsharp-mask sharpening by level.
#pragma once

#include "platform/imaging/rgbimage.h"

namespace img {

// Writes into output (an image of the source's size) the image sharpened by an unsharp mask:
// out = in + amount * (in - blur(in)), blur the Gaussian of gaussianBlur with sigma 1.0. The
// level, kept to 1..100, sets amount = level / 20 (0.05 to 5.0, in steps of 1/256); results are
// rounded half away from zero and kept to 0..255. The source is not changed. False (last error
// IS_ERR_BADPARAM) for a null image or an output of another size.
bool ISSharpenRGB(const RgbImage &image, RgbImage &output, int level);

} // namespace img
