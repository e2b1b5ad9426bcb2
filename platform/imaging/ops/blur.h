// Gaussian blur by level.
#pragma once

#include "platform/imaging/rgbimage.h"

namespace img {

// Writes into output (an image of the source's size) a Gaussian blur of the image; the source is
// not changed. The level, kept to 1..100, sets sigma = 0.4 + level / 10 pixels (0.5 at level 1,
// 10.4 at 100); the kernel reaches 3 sigma, pixels beyond the edges repeat the edge pixel.
// Weights are fixed point (sum 4096), the horizontal pass is kept to 1/64 of a level and each
// stage rounds half up, so the result is the same on every machine (wide loops or plain) and
// with any number of threads. False (last error
// IS_ERR_BADPARAM) for a null image or an output of another size.
bool ISBlurRGB(const RgbImage &image, RgbImage &output, int level);

// The blur behind ISBlurRGB and ISSharpenRGB at any sigma above 0 (radius ceil(3 sigma)).
bool gaussianBlur(const RgbImage &image, RgbImage &output, double sigma);

} // namespace img
