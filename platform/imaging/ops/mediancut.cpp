/*
 * Reduces an image to a palette and expands it straight back to RGB. The result is built in a
 * picture of its own and copied only after both steps succeed, so a failure leaves output as it
 * was.
 */
#include "platform/imaging/ops/mediancut.h"

#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/quantize.h"

#include <cstring>
#include <vector>

namespace img {

bool ISMedianCutRGB(const RgbImage &image, RgbImage &output)
{
    if (image.isNull() || output.width() != image.width() || output.height() != image.height()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    std::vector<uint8_t> indices;
    uint8_t palette[1024];
    if (!ISQuantizeRGBTo8Bit(image, indices, 256, palette))
        return false;
    RgbImage expanded = IS8BitToRGB(indices.data(), image.width(), image.height(), palette);
    if (expanded.isNull())
        return false;
    std::memcpy(output.data(), expanded.data(), output.byteSize());
    return true;
}

} // namespace img
