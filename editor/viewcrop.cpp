#include "editor/viewcrop.h"

#include "engine/pixelroutines.h"
#include "platform/imaging/ops/resize.h"

#include <algorithm>
#include <cmath>

namespace {

// The source span [first, last) under the zoomed span [start, start + length), widened by one
// source pixel on each side so that enlarging interpolates across the cut as the whole image
// would.
struct Span {
    int first;
    int last;
    int scaledLength; // the span's length in zoomed pixels
    int offset;       // where the zoomed span starts inside the scaled span
};

Span sourceSpan(int start, int length, int source, int zoomed)
{
    const double scale = double(source) / double(zoomed);
    int first = int(std::floor(start * scale)) - 1;
    int last = int(std::ceil((start + length) * scale)) + 1;
    first = std::max(0, first);
    last = std::min(source, last);
    const double back = double(zoomed) / double(source);
    const int scaledFirst = int(std::lround(first * back));
    Span s{first, last, int(std::lround((last - first) * back)), start - scaledFirst};
    s.offset = std::max(0, s.offset);
    s.scaledLength = std::max(s.scaledLength, s.offset + length);
    return s;
}

} // namespace

img::RgbImage makeViewCrop(const img::RgbImage &image, QSize zoomed, QPoint origin, QSize view)
{
    if (image.isNull() || view.isEmpty() || zoomed.isEmpty())
        return {};
    const int w = image.width();
    const int h = image.height();
    if (origin.x() < 1 || origin.y() < 1 || origin.x() + view.width() - 1 > zoomed.width()
        || origin.y() + view.height() - 1 > zoomed.height())
        return {};
    if (zoomed == QSize(w, h))
        return GETRGBRECT(image, w, h, origin.x(), origin.y(), view.width(), view.height());

    const Span sx = sourceSpan(origin.x() - 1, view.width(), w, zoomed.width());
    const Span sy = sourceSpan(origin.y() - 1, view.height(), h, zoomed.height());
    img::RgbImage region = GETRGBRECT(image, w, h, sx.first + 1, sy.first + 1, sx.last - sx.first, sy.last - sy.first);
    if (region.isNull())
        return {};
    img::RgbImage scaled = img::ISResizeRGB(region, sx.scaledLength, sy.scaledLength);
    if (scaled.isNull())
        return {};
    return GETRGBRECT(scaled, scaled.width(), scaled.height(), sx.offset + 1, sy.offset + 1, view.width(),
                      view.height());
}
