// JPEG on libjpeg(-turbo): reads greyscale, YCbCr/RGB and CMYK/YCCK (Adobe-inverted or plain);
// writes baseline or progressive at a quality of 1..100. Library errors return to the caller;
// its warnings are not printed.
#pragma once

#include "platform/imaging/rgbimage.h"
#include "platform/imaging/source.h"

namespace img {

RgbImage ISReadJPGToRGB(Source &source);
bool ISWriteRGBToJPG(Dest &dest, const RgbImage &image, int quality, int progressive);
// Bits per pixel is 8 per component: 8 grey, 24 colour, 32 CMYK.
bool ISGetJPGDims(Source &source, int &width, int &height, int &bitsPerPixel);

// Decodes at the smallest DCT scale (1/8, 1/4, 1/2 or 1) whose picture still covers the size
// that fits the box (the box's aspect fit of the true size); trueWidth and trueHeight get the
// file's own size. A progressive file decoded at 1/8 is read only up to its DC scans.
RgbImage readJpegToBox(Source &source, int boxWidth, int boxHeight, int &trueWidth, int &trueHeight);

} // namespace img
