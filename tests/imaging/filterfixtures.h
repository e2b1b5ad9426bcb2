// Images the filter and colour tests share.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <cstdint>

namespace filtertest {

// Deterministic pseudo-random pixels (same seed, same image).
img::RgbImage noise(int width, int height, uint32_t seed = 1);
// Red rising along x, green along y, blue along the diagonal.
img::RgbImage ramp(int width, int height);
// Largest difference of any byte between two images of the same size.
int maxDifference(const img::RgbImage &a, const img::RgbImage &b);

} // namespace filtertest
