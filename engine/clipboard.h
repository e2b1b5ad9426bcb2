// Images onto the clipboard as device-independent bitmaps (other programs paste them as
// bitmaps). Neither function shows a message; false when the clipboard did not take the image.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <QString>

// Loads the file and puts its image on the clipboard; false (clipboard untouched) when the file
// cannot be read.
bool COPYRGB2CLIPBOARD(const QString &path);

// Puts an image in memory on the clipboard; the image stays the caller's.
bool COPYRGBPTR2CLIPBOARD(const img::RgbImage &image, int width, int height);
