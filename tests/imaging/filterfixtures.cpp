/*
 * Makes the repeatable images for the filter tests and measures how far two images differ byte by
 * byte.
 */
#include "filterfixtures.h"

#include "tests/common/testimages.h"

#include <algorithm>
#include <cstdlib>

namespace filtertest {

img::RgbImage noise(int width, int height, uint32_t seed)
{
    // Spread the small seeds the tests use over the whole state.
    return testimages::noise(width, height, seed * 2654435761u + 12345u);
}

img::RgbImage ramp(int width, int height)
{
    return testimages::byRule(width, height, [width, height](int x, int y, uint8_t *p) {
        // A side of one pixel would divide by zero, so it gets 0 instead. At a width of 256 red is
        // exactly x.
        p[0] = uint8_t(width > 1 ? x * 255 / (width - 1) : 0);
        p[1] = uint8_t(height > 1 ? y * 255 / (height - 1) : 0);
        p[2] = uint8_t((x + y) * 255 / (width + height));
    });
}

int maxDifference(const img::RgbImage &a, const img::RgbImage &b)
{
    int worst = 0;
    for (size_t i = 0; i < a.byteSize(); ++i)
        worst = std::max(worst, std::abs(int(a.data()[i]) - int(b.data()[i])));
    return worst;
}

} // namespace filtertest
