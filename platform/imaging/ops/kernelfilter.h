// The weighted-neighbourhood filter behind the matrix and convolution filters.
#pragma once

#include "platform/imaging/rgbimage.h"

namespace img {

// Writes into output (same size as the image) for each channel in channelMask (1 red, 2 green,
// 4 blue) the sum of coefficient * level over the kernelWidth x kernelHeight neighbourhood
// (odd sizes, coefficients by rows, centred on the pixel, edge pixels repeated beyond the edges),
// kept to 0..255 and rounded to the nearest level. Other channels are copied, or set to 0 when
// zeroOthers is set. Sums are single-precision floats added in a fixed order, so the result does
// not depend on the number of threads. The caller checks the sizes.
void applyKernel(const RgbImage &image, RgbImage &output, int kernelWidth, int kernelHeight,
                 const float *coefficients, int channelMask, bool zeroOthers);

// Sets the channels outside channelMask of output to the image's, or to 0 when zeroOthers.
void settleOtherChannels(const RgbImage &image, RgbImage &output, int channelMask, bool zeroOthers);

} // namespace img
