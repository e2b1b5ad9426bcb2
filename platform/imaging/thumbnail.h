// The fast road to a thumbnail: a JPEG is decoded at the smallest DCT scale (1/8, 1/4, 1/2)
// whose picture still covers the box-fitted size; a PNG, a PCX, an uncompressed BMP, a TIFF, a
// GIF and a TGA are shrunk by the largest whole factor that still covers it while their rows are
// decoded; other files (metafiles, run-length BMPs) are decoded fully. The result is not resized to the box; the caller
// fits it. trueWidth and trueHeight (when given) get the file's own size.
#pragma once

#include "platform/imaging/rgbimage.h"
#include "platform/imaging/source.h"

#include <QString>

namespace img {

RgbImage ISReadThumbnail(Source &source, int boxWidth, int boxHeight, int *trueWidth, int *trueHeight);
RgbImage ISReadThumbnail(const QString &path, int boxWidth, int boxHeight, int *trueWidth, int *trueHeight);

} // namespace img
