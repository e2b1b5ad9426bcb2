/*
 * Sharpens in two passes: gaussianBlur fills output with the smoothed picture, then each output
 * byte is read as the blur and overwritten with the result, so no third image is needed.
 */
#include "platform/imaging/ops/sharpen.h"

#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/blur.h"
#include "platform/imaging/ops/parallelrows.h"

#include <algorithm>
#include <cmath>

namespace img {

bool ISSharpenRGB(const RgbImage &image, RgbImage &output, int level)
{
    if (!gaussianBlur(image, output, 1.0))
        return false;
    // Fixed point with eight fraction bits: level 50 gives 640, which is 2.5.
    const int32_t amount = int32_t(std::lround(std::clamp(level, 1, 100) * 256 / 20.0));
    const size_t n = image.rowBytes();
    parallelRows(image.height(), int64_t(n), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const uint8_t *in = image.row(y);
            uint8_t *out = output.row(y);
            for (size_t i = 0; i < n; ++i) {
                const int32_t d = (int32_t(in[i]) - int32_t(out[i])) * amount;
                // 1.5 becomes 2 and -1.5 becomes -2.
                const int32_t step = d >= 0 ? (d + 128) >> 8 : -((128 - d) >> 8);
                out[i] = uint8_t(std::clamp(int32_t(in[i]) + step, 0, 255));
            }
        }
    });
    return true;
}

} // namespace img
