// Bridges between RGB images and what Qt and the clipboard draw: a QImage, a scaled paint onto a
// QPainter, and a packed device-independent bitmap.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <QByteArray>
#include <QImage>
#include <QRect>

class QPainter;

namespace img {

// A deep copy as Format_RGB888; a null QImage for a null image.
QImage ISRGBToQImage(const RgbImage &image);
// The reverse: any QImage format, alpha dropped (composited on nothing: colour kept as is).
// A null image (last error set) for a null or oversized QImage.
RgbImage ISQImageToRGB(const QImage &image);
// Draws the whole image scaled into target (smooth when scaled). False (last error set) for a
// null image, an empty target or an inactive painter.
bool ISDrawRGB(QPainter &painter, const RgbImage &image, const QRect &target);
// A packed DIB as the clipboard carries it: a 40-byte BITMAPINFOHEADER (24 bits, no
// compression, 2835 pixels per metre) followed by the rows bottom-up in B,G,R order, each padded
// to 4 bytes. Empty (last error set) for a null image.
QByteArray ISRGBToDIB(const RgbImage &image);

} // namespace img
