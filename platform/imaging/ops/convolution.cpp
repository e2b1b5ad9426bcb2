/*
 * Checks the arguments, folds normalisation and blend into one set of float coefficients and
 * leaves the filtering to applyKernel, so the level needs no second pass over the image.
 */
#include "platform/imaging/ops/convolution.h"

#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/kernelfilter.h"

#include <cmath>
#include <vector>

namespace img {

bool ISApplyConvolutionFilterToRGB(const RgbImage &image, RgbImage &output, int kernelWidth,
                                   int kernelHeight, const double *kernel, double level)
{
    // Odd sizes give the kernel a true centre, which count / 2 finds below: a 3 x 3 kernel has
    // centre index 4.
    const bool sizeOk = kernelWidth >= 1 && kernelHeight >= 1 && kernelWidth <= 15
                        && kernelHeight <= 15 && kernelWidth % 2 == 1 && kernelHeight % 2 == 1;
    if (image.isNull() || !kernel || !sizeOk || output.width() != image.width()
        || output.height() != image.height()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    const int count = kernelWidth * kernelHeight;
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += kernel[i];
    // The threshold also catches sums that rounding leaves just off zero, which would blow the
    // coefficients up.
    const double divisor = std::abs(sum) < 1e-9 ? 1.0 : sum;
    // The blend is folded into the kernel: level * k / sum, plus (1 - level) at the centre.
    std::vector<float> coefficients(static_cast<size_t>(count));
    // Nine ones at level 0.5 become 0.0556 each; the centre then gains 0.5, and the total stays 1.
    for (int i = 0; i < count; ++i)
        coefficients[size_t(i)] = float(level * kernel[i] / divisor);
    coefficients[size_t(count / 2)] += float(1.0 - level);
    applyKernel(image, output, kernelWidth, kernelHeight, coefficients.data(), 7, false);
    return true;
}

} // namespace img
