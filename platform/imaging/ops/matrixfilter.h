// The user's 3 x 3 matrix filter.
#pragma once

#include "platform/imaging/rgbimage.h"

namespace img {

// Writes into output (an image of the source's size) the 3 x 3 matrix filter of the image: for
// each channel in channelMask (1 red, 2 green, 4 blue) the weighted sum of the pixel's 3 x 3
// neighbourhood (matrix by rows, centred, edge pixels repeated) divided by the factor (a factor
// of 0 divides by 1), rounded and kept to 0..255. Channels outside the mask are copied, or set to
// 0 when zeroOthers is nonzero. With feedback nonzero the filter runs in place over the output in
// reading order, so the neighbours above and to the left are the pixels it has already written;
// without it every sum reads the source only. The source is not changed. False (last error
// IS_ERR_BADPARAM) for a null image, an output of another size or no matrix.
bool ISApplyMatrixToRGB(const RgbImage &image, RgbImage &output, int channelMask, int zeroOthers,
                        int feedback, double factor, const double matrix[9]);

} // namespace img
