// Photograph-like test pictures for the benchmarks: smooth shapes with grain, so that each JPEG
// file is as large as a camera's, made on every core.
#pragma once

#include "engine/imagefiles.h"
#include "platform/imaging/rgbimage.h"
#include "platform/runtime/workpool.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace benchphotos {

// Writes one width x height JPEG of the given quality to every path; false when one failed.
inline bool writePhotos(const QStringList &paths, int width, int height, int quality)
{
    std::vector<char> written(size_t(paths.size()), 0);
    rt::parallelFor(int(paths.size()), [&](int i) {
        img::RgbImage im = img::RgbImage::create(width, height);
        uint32_t s = uint32_t(i + 1);
        for (int y = 0; y < height; ++y) {
            uint8_t *p = im.row(y);
            for (int x = 0; x < width; ++x, p += 3) {
                s = s * 1664525u + 1013904223u;
                const int grain = int(s >> 28) - 8;
                p[0] = uint8_t(std::clamp(int(128 + 100 * std::sin(x * 0.003 + i)) + grain, 0, 255));
                p[1] = uint8_t(std::clamp(int(128 + 100 * std::cos(y * 0.004 - i)) + grain, 0, 255));
                p[2] = uint8_t(std::clamp((x + y + 97 * i) % 256 + grain, 0, 255));
            }
        }
        written[size_t(i)] = SAVERGB2FILE(im, width, height, paths[i], 3, quality, 0, 0.0, 256) ? 1 : 0;
    });
    return std::all_of(written.begin(), written.end(), [](char c) { return c != 0; });
}

} // namespace benchphotos
