// The picture the imaging benchmarks work on: 6000 x 4000, photograph-like (smooth shapes with
// grain), so that filters, equalisation and quantisation see many levels and colours.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bench {

constexpr int pictureWidth = 6000;
constexpr int pictureHeight = 4000;

// A photograph-like picture of any size; each seed gives another one (seed 0 is the shared
// picture below).
inline img::RgbImage photoLike(int width, int height, int seed)
{
    img::RgbImage im = img::RgbImage::create(width, height);
    uint32_t s = uint32_t(seed) + 1;
    for (int y = 0; y < height; ++y) {
        uint8_t *p = im.row(y);
        for (int x = 0; x < width; ++x, p += 3) {
            s = s * 1664525u + 1013904223u;
            const int grain = int(s >> 28) - 8;
            p[0] = uint8_t(std::clamp(int(128 + 100 * std::sin(x * 0.003 + seed)) + grain, 0, 255));
            p[1] = uint8_t(std::clamp(int(128 + 100 * std::cos(y * 0.004 - seed)) + grain, 0, 255));
            p[2] = uint8_t(std::clamp((x + y + 97 * seed) * 255 / (width + height) % 256 + grain, 0, 255));
        }
    }
    return im;
}

inline const img::RgbImage &photoLikePicture()
{
    static const img::RgbImage image = photoLike(pictureWidth, pictureHeight, 0);
    return image;
}

} // namespace bench
