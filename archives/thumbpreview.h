// A stored thumbnail (the bytes of an image file) decoded and fitted into a preview box.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <QByteArray>
#include <QSize>

namespace archives {

// Reduced keeping its aspect ratio when larger than the box, never enlarged; null when the bytes
// do not decode.
img::RgbImage fittedThumbnail(const QByteArray &stored, const QSize &box);

} // namespace archives
