/*
 * Keeps the zoom row, factor, scaled size, visible size, scroll bars and origin of a view.
 * setIndex records only the row and its factor, so layout has to run after it before sizes, bars
 * and scroll limits match the new zoom. Scrolling clamps against the sizes that the last layout or
 * fit left behind.
 */
#include "editor/zoomview.h"

#include <algorithm>

namespace {
constexpr int normalRow = 4; // 1:1
}

const ZoomRow *ZoomView::row() const
{
    const auto &rows = zoomTable();
    if (index_ < 1 || index_ > int(rows.size()))
        return nullptr;
    return &rows[size_t(index_ - 1)];
}

double ZoomView::findZoomStep(double ratio)
{
    index_ = zoomRowForRatio(ratio);
    factor_ = zoomTable()[size_t(index_ - 1)].factor;
    return factor_;
}

void ZoomView::fitWhole(QSize image, QSize room)
{
    if (image.height() <= room.height() && image.width() <= room.width()) {
        index_ = normalRow;
        factor_ = 1.0;
        zoomed_ = image;
    } else {
        const double ratio = std::min(double(room.width()) / double(image.width()),
                                      double(room.height()) / double(image.height()));
        // An image of 1000 x 800 in a room of 600 x 600 has ratios 0.6 and 0.75; the smaller gives
        // row 3, factor 0.5, and a view of 500 x 400. A ratio under 0.25 still gets row 1, so the
        // view can then exceed the room.
        const double factor = findZoomStep(ratio);
        zoomed_ = QSize(zoomedLength(image.width(), factor), zoomedLength(image.height(), factor));
    }
    view_ = zoomed_;
    horizontal_ = vertical_ = false;
}

bool ZoomView::setIndex(int index, bool force)
{
    if (index < 1 || index > int(zoomTable().size()) || (index == index_ && !force))
        return false;
    index_ = index;
    factor_ = zoomTable()[size_t(index - 1)].factor;
    return true;
}

int ZoomView::nextIndexIn() const
{
    return index_ < int(zoomTable().size()) ? index_ + 1 : 0;
}

int ZoomView::nextIndexOut() const
{
    return index_ > 1 ? index_ - 1 : 0;
}

void ZoomView::layout(QSize image, QSize room, int extent)
{
    int maxW = room.width();
    int maxH = room.height();
    zoomed_ = QSize(zoomedLength(image.width(), factor_), zoomedLength(image.height(), factor_));
    origin_ = QPoint(1, 1);

    bool horizontal = zoomed_.width() > maxW;
    bool vertical = zoomed_.height() > maxH;
    if (horizontal && vertical) {
        maxW -= extent;
        maxH -= extent;
    } else if (horizontal) {
        maxH -= extent;
        // With a room of 100 x 100, extent 16 and a zoomed image of 120 x 90, the horizontal bar
        // leaves a height of 84, so 90 no longer fits and both bars appear around an 84 x 84 view.
        if (zoomed_.height() > maxH) {
            vertical = true;
            maxW -= extent;
        }
    } else if (vertical) {
        maxW -= extent;
        if (zoomed_.width() > maxW) {
            horizontal = true;
            maxH -= extent;
        }
    }
    view_ = QSize(horizontal ? maxW : zoomed_.width(), vertical ? maxH : zoomed_.height());
    horizontal_ = horizontal;
    vertical_ = vertical;
}

int ZoomView::horizontalMaximum() const
{
    // A zoomed width of 500 in a view of 200 gives 301, since columns 301 to 500 fill the view.
    // The floor of 1 also keeps the clamp bounds in scrollToX in order.
    return std::max(1, zoomed_.width() - view_.width() + 1);
}

int ZoomView::verticalMaximum() const
{
    return std::max(1, zoomed_.height() - view_.height() + 1);
}

void ZoomView::scrollToX(int x)
{
    origin_.setX(std::clamp(x, 1, horizontalMaximum()));
}

void ZoomView::scrollToY(int y)
{
    origin_.setY(std::clamp(y, 1, verticalMaximum()));
}
