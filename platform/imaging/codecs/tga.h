// Truevision Targa: reads types 1 (colour-mapped), 2 (true colour), 3 (grey) and their
// run-length forms 9, 10, 11, any origin corner; writes uncompressed 24-bit, top-down, with the 2.0 footer.
#pragma once

#include "platform/imaging/rgbimage.h"
#include "platform/imaging/source.h"

namespace img {

RgbImage ISReadTGAToRGB(Source &source);
// For thumbnails: shrunk by a whole factor while the rows are decoded, to a size that still
// covers the box-fitted size; trueWidth and trueHeight get the picture's size.
RgbImage readTgaToBox(Source &source, int boxWidth, int boxHeight, int &trueWidth, int &trueHeight);
bool ISWriteRGBToTGA(Dest &dest, const RgbImage &image);
// True when the bytes carry a Targa footer or a header that only a Targa file would have.
bool looksLikeTga(const uint8_t *data, size_t size);

} // namespace img
