// PNG on libpng: reads every bit depth (1/2/4/8/16) of grey, grey with alpha, palette (with
// transparency), RGB and RGBA, interlaced or not. Transparent parts are composited on white,
// since an RGB image has no alpha. Writes 8-bit RGB. Library errors return to the caller.
#pragma once

#include "platform/imaging/rgbimage.h"
#include "platform/imaging/source.h"

namespace img {

RgbImage ISReadPNGToRGB(Source &source);
// For thumbnails: shrunk by a whole factor while it is decoded (an interlaced file pass by
// pass), to a size that still covers the box-fitted size; trueWidth and trueHeight get the
// file's size.
RgbImage readPngToBox(Source &source, int boxWidth, int boxHeight, int &trueWidth, int &trueHeight);
// pngValue is accepted for the callers' sake (they pass 0.0); it changes nothing in the file.
bool ISWriteRGBToPNG(Dest &dest, const RgbImage &image, double pngValue);
// Bits per pixel is the bit depth times the channels (e.g. 1 for a 1-bit palette, 32 for RGBA).
bool ISGetPNGDims(Source &source, int &width, int &height, int &bitsPerPixel);

} // namespace img
