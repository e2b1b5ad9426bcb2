// Convolution with a user's kernel (7 x 7 in this program) at a level.
#pragma once

#include "platform/imaging/rgbimage.h"

namespace img {

// Writes into output (an image of the source's size) the image convolved with the kernel
// (kernelWidth x kernelHeight coefficients by rows, odd sizes up to 15, centred, edge pixels
// repeated beyond the edges). The sum is divided by the sum of the coefficients (by 1 when that
// is 0, as for edge-finding kernels), so a kernel of equal weights averages. The level blends:
// out = in + level * (filtered - in); 1 gives the filter itself, 0 the image unchanged, above 1
// exaggerates it. Results are rounded and kept to 0..255. The source is not changed. False (last
// error IS_ERR_BADPARAM) for a null image, an output of another size, a bad kernel size or no
// kernel.
bool ISApplyConvolutionFilterToRGB(const RgbImage &image, RgbImage &output, int kernelWidth,
                                   int kernelHeight, const double *kernel, double level);

} // namespace img
