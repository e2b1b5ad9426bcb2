// TIFF on libtiff: reads the first page in any photometric interpretation and compression the
// library decodes (transparent parts composited on white); writes 8-bit RGB, uncompressed.
// The library's messages are silenced.
#pragma once

#include "platform/imaging/rgbimage.h"
#include "platform/imaging/source.h"

namespace img {

RgbImage ISReadTIFFToRGB(Source &source);
// For thumbnails: shrunk by a whole factor while the rows are read (row by row, or strip by
// strip and tile row by tile row through the library's RGBA reader); trueWidth and trueHeight
// get the file's size.
RgbImage readTiffToBox(Source &source, int boxWidth, int boxHeight, int &trueWidth, int &trueHeight);
bool ISWriteRGBToTIFF(Dest &dest, const RgbImage &image);
bool ISGetTIFFDims(Source &source, int &width, int &height, int &bitsPerPixel);

} // namespace img
