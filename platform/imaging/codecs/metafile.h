// Windows metafiles. Reading plays the records of a WMF (placeable or plain) or an EMF with
// QPainter onto a white RGB image at the picture's own size; records it does not draw are
// skipped. Writing stores the image as one stretched device-independent bitmap record: a
// placeable WMF at 96 units per inch, or a standard EMF.
#pragma once

#include "platform/imaging/rgbimage.h"
#include "platform/imaging/source.h"

#include <QString>

namespace img {

RgbImage ISReadMetafileToRGB(const QString &path);
// Either kind, told apart by content.
RgbImage ISReadMetafileToRGB(Source &source);
// mode is accepted for the callers (they pass 1); the file is the same for any value.
bool ISWriteRGBToWMF(Dest &dest, const RgbImage &image, int mode);
bool ISWriteRGBToEMF(Dest &dest, const RgbImage &image);

} // namespace img
