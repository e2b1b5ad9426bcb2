// GIF on giflib: reads the first frame onto the logical screen with its palette, transparent
// pixels (and any screen area the frame leaves uncovered) white; writes one 8-bit palette frame.
#pragma once

#include "platform/imaging/rgbimage.h"
#include "platform/imaging/source.h"

#include <cstdint>

namespace img {

RgbImage ISReadGIFToRGB(Source &source);
// For thumbnails: shrunk by a whole factor while the frame's rows are decoded, to a size that
// still covers the box-fitted size; trueWidth and trueHeight get the picture's size.
RgbImage readGifToBox(Source &source, int boxWidth, int boxHeight, int &trueWidth, int &trueHeight);
// indices: width * height palette indices; palette: 256 entries of R, G, B, 0, of which the first
// 2^bitsPerPixel are written. interlace nonzero writes an interlaced frame; background is the
// screen's background index; transparentIndex >= 0 marks that index transparent (GIF89a).
bool ISWrite8BitToGIF(Dest &dest, const uint8_t *indices, int width, int height, int interlace, int background,
                      int transparentIndex, int bitsPerPixel, const uint8_t palette[1024]);
bool ISGetGIFDims(Source &source, int &width, int &height, int &bitsPerPixel);

} // namespace img
