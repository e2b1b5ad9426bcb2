// Decoding an image file held in memory (the stored JPEG thumbnail of an archive record).
#pragma once

#include "platform/imaging/rgbimage.h"

#include <QByteArray>
#include <QString>

// As CREATERGBFROMFILE on the bytes, decoded in memory (no temporary file); the content decides
// the format. Null with errorText set on failure.
img::RgbImage CREATERGBFROMSTRING(const QByteArray &bytes, int &width, int &height, QString &errorText);
