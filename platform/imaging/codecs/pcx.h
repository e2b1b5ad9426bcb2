// ZSoft PCX: reads 1-bit, 4-bit (planar or packed), 8-bit palette and 24-bit planes, run-length
// or plain; writes 24-bit planes with run-length.
#pragma once

#include "platform/imaging/rgbimage.h"
#include "platform/imaging/source.h"

namespace img {

RgbImage ISReadPCXToRGB(Source &source);
// For thumbnails: shrunk by a whole factor while the lines are decoded; trueWidth and
// trueHeight get the file's size.
RgbImage readPcxToBox(Source &source, int boxWidth, int boxHeight, int &trueWidth, int &trueHeight);
bool ISWriteRGBToPCX(Dest &dest, const RgbImage &image);
bool ISGetPCXDims(Source &source, int &width, int &height, int &bitsPerPixel);

} // namespace img
