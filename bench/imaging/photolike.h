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

inline const img::RgbImage &photoLikePicture()
{
    static const img::RgbImage image = [] {
        img::RgbImage im = img::RgbImage::create(pictureWidth, pictureHeight);
        uint32_t s = 1;
        for (int y = 0; y < pictureHeight; ++y) {
            uint8_t *p = im.row(y);
            for (int x = 0; x < pictureWidth; ++x, p += 3) {
                s = s * 1664525u + 1013904223u;
                const int grain = int(s >> 28) - 8;
                p[0] = uint8_t(std::clamp(int(128 + 100 * std::sin(x * 0.003)) + grain, 0, 255));
                p[1] = uint8_t(std::clamp(int(128 + 100 * std::cos(y * 0.004)) + grain, 0, 255));
                p[2] = uint8_t(std::clamp((x + y) * 255 / (pictureWidth + pictureHeight) + grain, 0, 255));
            }
        }
        return im;
    }();
    return image;
}

} // namespace bench
