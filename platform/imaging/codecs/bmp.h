// Windows bitmap: reads 1/4/8/16/24/32-bit, RLE4, RLE8, bit fields, bottom-up and top-down
// (OS/2 core headers too); writes 24-bit bottom-up.
#pragma once

#include "platform/imaging/rgbimage.h"
#include "platform/imaging/source.h"

namespace img {

RgbImage ISReadBMPToRGB(Source &source);
// For thumbnails: an uncompressed file shrunk by a whole factor row by row (run-length files are
// decoded whole); trueWidth and trueHeight get the file's size.
RgbImage readBmpToBox(Source &source, int boxWidth, int boxHeight, int &trueWidth, int &trueHeight);
bool ISWriteRGBToBMP(Dest &dest, const RgbImage &image);
bool ISGetBMPDims(Source &source, int &width, int &height, int &bitsPerPixel);

} // namespace img
