/*
 * Turns the two settings into a 256-entry table, then has ISApplyLUTToRGB map the pixels, so the
 * floating-point work does not grow with the image.
 */
#include "platform/imaging/ops/brightnesscontrast.h"

#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/lut.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace img {

bool ISApplyBrightnessContrastToRGB(RgbImage &image, double brightness, double contrast)
{
    if (image.isNull()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    // NaN counts as 0: no change.
    brightness = std::isnan(brightness) ? 0.0 : std::clamp(brightness, -1.0, 1.0);
    contrast = std::isnan(contrast) ? 0.0 : std::clamp(contrast, -1.0, 1.0);
    // At contrast 1 the angle reaches pi / 2, where the tangent has no finite value, so a fixed
    // steep slope replaces it.
    const double slope = contrast >= 1.0 ? 1e9 : std::tan((contrast + 1) * std::numbers::pi / 4);
    uint8_t table[256];
    for (int k = 0; k < 256; ++k) {
        // Level 0 at contrast 0 and brightness 0.2 gives (-0.5 + 0.5 + 0.2) * 255 = 51.
        const double v = ((k / 255.0 - 0.5) * slope + 0.5 + brightness) * 255.0;
        table[k] = uint8_t(std::clamp(std::lround(v), 0L, 255L));
    }
    return ISApplyLUTToRGB(image, 7, table);
}

} // namespace img
