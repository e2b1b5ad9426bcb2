// Colour reduction to an 8-bit palette picture (median cut), and back to RGB.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <cstdint>
#include <vector>

namespace img {

// One palette index per pixel into indices (resized to width*height); palette is 256 entries of
// 4 bytes R,G,B,0. colors is kept to 2..256. An image with at most `colors` distinct colours gets
// an exact palette (its pixels come back unchanged). Returns false (last error set) on failure.
bool ISQuantizeRGBTo8Bit(const RgbImage &image, std::vector<uint8_t> &indices, int colors, uint8_t palette[1024]);
// Expands indices + palette back to an RGB image.
RgbImage IS8BitToRGB(const uint8_t *indices, int width, int height, const uint8_t palette[1024]);

} // namespace img
