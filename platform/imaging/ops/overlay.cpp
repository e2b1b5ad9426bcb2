/*
 * Lays one picture over another in place. Both public functions go through blend, which clips the
 * overlay to the image, turns the opacity into a whole number of 256ths and mixes the rows in
 * parallel; the keyed form also skips pixels equal to the transparent colour.
 */
#include "platform/imaging/ops/overlay.h"

#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/parallelrows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace img {

namespace {

bool blend(RgbImage &image, const RgbImage &given, int x, int y, double opacity, bool keyed, uint32_t key)
{
    if (image.isNull() || given.isNull() || !std::isfinite(opacity)) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    // An image laid over itself reads from a copy, never from pixels it is changing.
    const RgbImage copy = &given == &image ? given : RgbImage();
    const RgbImage &overlay = copy.isNull() ? given : copy;
    // The visible part, computed in 64 bits so that far-off origins cannot overflow.
    const int64_t left = std::max<int64_t>(0, x);
    const int64_t top = std::max<int64_t>(0, y);
    const int64_t right = std::min<int64_t>(image.width(), int64_t(x) + overlay.width());
    const int64_t bottom = std::min<int64_t>(image.height(), int64_t(y) + overlay.height());
    if (left >= right || top >= bottom)
        return true;
    // An opacity of 0.5 gives 128; one below 1/512 rounds to 0 and changes nothing.
    const unsigned alpha = unsigned(std::lround(std::clamp(opacity, 0.0, 1.0) * 256.0));
    if (alpha == 0)
        return true;
    const uint8_t kr = uint8_t(key & 0xff);
    const uint8_t kg = uint8_t((key >> 8) & 0xff);
    const uint8_t kb = uint8_t((key >> 16) & 0xff);
    const int columns = int(right - left);
    // The overlay column that lands on the first visible image column: x = -5 gives left 0 and ox
    // 5.
    const int ox = int(left - x);
    parallelRows(int(bottom - top), int64_t(columns) * 3, [&](int first, int end) {
        for (int r = first; r < end; ++r) {
            const int iy = int(top) + r;
            uint8_t *d = image.pixel(int(left), iy);
            const uint8_t *s = overlay.pixel(ox, iy - y);
            // Whole rows can be copied only without a key, since a keyed overlay needs a test for
            // each pixel.
            if (!keyed && alpha == 256) {
                std::memcpy(d, s, size_t(columns) * 3);
                continue;
            }
            for (int c = 0; c < columns; ++c, d += 3, s += 3) {
                if (keyed && s[0] == kr && s[1] == kg && s[2] == kb)
                    continue;
                // The two weights add up to 256, so the result cannot pass 255; 128 rounds to
                // nearest. Levels 200 over 100 at alpha 128 give (25600 + 12800 + 128) >> 8 = 150.
                for (int k = 0; k < 3; ++k)
                    d[k] = uint8_t((s[k] * alpha + d[k] * (256 - alpha) + 128) >> 8);
            }
        }
    });
    return true;
}

} // namespace

bool ISOverlayRGB(RgbImage &image, const RgbImage &overlay, int x, int y, double opacity)
{
    return blend(image, overlay, x, y, opacity, false, 0);
}

bool ISOverlayRGBTrans(RgbImage &image, const RgbImage &overlay, int x, int y, double opacity, uint32_t transparent)
{
    return blend(image, overlay, x, y, opacity, true, transparent);
}

} // namespace img
