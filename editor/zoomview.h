// The view of one editor window as numbers: the zoom row in force, the size of the zoomed image,
// the part of it the window shows, which scroll bars it needs and the scroll origin. No widgets:
// the window lays itself out from these and feeds the scroll bars' positions back.
#pragma once

#include "editor/zoomtable.h"

#include <QPoint>
#include <QSize>

class ZoomView {
public:
    // The 1-based zoom row, 0 before the first layout.
    int index() const { return index_; }
    double factor() const { return factor_; }
    // The row in force, or nullptr before the first layout.
    const ZoomRow *row() const;
    QSize zoomed() const { return zoomed_; }
    QSize view() const { return view_; }
    // 1-based column and row of the zoomed image at the view's top-left corner.
    QPoint origin() const { return origin_; }
    bool horizontalBar() const { return horizontal_; }
    bool verticalBar() const { return vertical_; }

    // The first view of an image: 1:1 when it fits the room, else the row the fitting ratio
    // gives (findZoomStep); the view is the whole zoomed image, without scroll bars.
    void fitWhole(QSize image, QSize room);
    // Takes the row for a fitting ratio (zoomRowForRatio) and answers its factor.
    double findZoomStep(double ratio);
    // Takes the row; false, and nothing changes, for a row outside 1..7 or the row in force
    // unless forced.
    bool setIndex(int index, bool force = false);
    // The next row up or down, or 0 at either end of the table.
    int nextIndexIn() const;
    int nextIndexOut() const;

    // Lays the image out at the factor in force in room: a side of the zoomed image longer than
    // the room gets a scroll bar, and a bar takes extent from the other side, which may then
    // need its own bar. The origin goes back to the top-left corner.
    void layout(QSize image, QSize room, int extent);
    // The largest origin in each direction: where the last column (row) comes into view.
    int horizontalMaximum() const;
    int verticalMaximum() const;
    // Moves the origin in one direction, held within 1..maximum.
    void scrollToX(int x);
    void scrollToY(int y);

private:
    int index_ = 0;
    double factor_ = 1.0;
    QSize zoomed_;
    QSize view_;
    QPoint origin_{1, 1};
    bool horizontal_ = false;
    bool vertical_ = false;
};
