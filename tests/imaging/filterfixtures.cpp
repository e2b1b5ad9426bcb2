#include "filterfixtures.h"

#include <algorithm>
#include <cstdlib>

namespace filtertest {

img::RgbImage noise(int width, int height, uint32_t seed)
{
    img::RgbImage image = img::RgbImage::create(width, height);
    uint32_t state = seed * 2654435761u + 12345u;
    uint8_t *p = image.data();
    for (size_t i = 0; i < image.byteSize(); ++i) {
        state = state * 1664525u + 1013904223u;
        p[i] = uint8_t(state >> 24);
    }
    return image;
}

img::RgbImage ramp(int width, int height)
{
    img::RgbImage image = img::RgbImage::create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t *p = image.pixel(x, y);
            p[0] = uint8_t(width > 1 ? x * 255 / (width - 1) : 0);
            p[1] = uint8_t(height > 1 ? y * 255 / (height - 1) : 0);
            p[2] = uint8_t((x + y) * 255 / (width + height));
        }
    return image;
}

int maxDifference(const img::RgbImage &a, const img::RgbImage &b)
{
    int worst = 0;
    for (size_t i = 0; i < a.byteSize(); ++i)
        worst = std::max(worst, std::abs(int(a.data()[i]) - int(b.data()[i])));
    return worst;
}

} // namespace filtertest
