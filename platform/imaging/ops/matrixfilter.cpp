/*
 * Divides a 3 x 3 matrix by a factor and filters an image with it along one of two routes. Without
 * feedback, applyKernel does the work in floats; with it, feedbackFilter runs in doubles on the
 * calling thread, because each sum depends on pixels written before it.
 */
#include "platform/imaging/ops/matrixfilter.h"

#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/kernelfilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace img {

namespace {

uint8_t toLevel(double v)
{
    if (!(v > 0)) // NaN too
        return 0;
    // The upper test comes first because converting a huge or infinite double to int is undefined.
    return v >= 255 ? 255 : uint8_t(int(v + 0.5));
}

// Reading order over the output itself: each sum sees the pixels already filtered.
void feedbackFilter(RgbImage &output, int channelMask, const double m[9])
{
    const int width = output.width();
    const int height = output.height();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                if (!(channelMask & (1 << c)))
                    continue;
                double sum = 0;
                for (int i = 0; i < 3; ++i) {
                    const int sy = std::clamp(y + i - 1, 0, height - 1);
                    for (int j = 0; j < 3; ++j) {
                        const int sx = std::clamp(x + j - 1, 0, width - 1);
                        // Reading the output is what feeds results back. With a matrix whose only
                        // entry is m[3] = 1, a row 10, 20, 30 becomes 10, 10, 10, where reading
                        // the source would give 10, 10, 20.
                        sum += m[i * 3 + j] * output.pixel(sx, sy)[c];
                    }
                }
                output.pixel(x, y)[c] = toLevel(sum);
            }
        }
    }
}

} // namespace

bool ISApplyMatrixToRGB(const RgbImage &image, RgbImage &output, int channelMask, int zeroOthers,
                        int feedback, double factor, const double matrix[9])
{
    if (image.isNull() || !matrix || output.width() != image.width()
        || output.height() != image.height()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    const double divisor = factor == 0 ? 1.0 : factor;
    double scaled[9];
    for (int i = 0; i < 9; ++i)
        scaled[i] = matrix[i] / divisor;
    channelMask &= 7;
    if (feedback) {
        // feedbackFilter reads nothing but the output, so the source levels must be in it before
        // the first sum.
        std::memcpy(output.data(), image.data(), image.byteSize());
        feedbackFilter(output, channelMask, scaled);
        settleOtherChannels(image, output, channelMask, zeroOthers != 0);
        return true;
    }
    float coefficients[9];
    for (int i = 0; i < 9; ++i)
        coefficients[i] = float(scaled[i]);
    applyKernel(image, output, 3, 3, coefficients, channelMask, zeroOthers != 0);
    return true;
}

} // namespace img
