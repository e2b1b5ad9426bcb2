// The part of the zoomed image that an editor window shows, cut and scaled from the image
// directly, so that no copy of the whole zoomed image is ever held (a 24-megapixel image at
// 4:1 would not fit in memory).
#pragma once

#include "platform/imaging/rgbimage.h"

#include <QPoint>
#include <QSize>

// view.width() x view.height() pixels of the image scaled to zoomed, starting at the 1-based
// column and row origin of the zoomed image; a null image when the rectangle does not lie in
// the zoomed image or a block cannot be allocated.
img::RgbImage makeViewCrop(const img::RgbImage &image, QSize zoomed, QPoint origin, QSize view);
