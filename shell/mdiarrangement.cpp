/*
 * Lays out a given list of subwindows in coordinates that start at (0, 0) of the area's contents.
 * The order of the list decides both place and stacking, so callers choose it to suit the
 * arrangement. A maximised window is restored before it gets its cell, and an empty list changes
 * nothing. keepArrangedInside is a separate last pass, because child windows may change their size
 * after the layout.
 */
#include "shell/mdiarrangement.h"

#include "editor/mdiframe.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <cmath>

namespace {

QRect roomOf(const QMdiArea *area)
{
    return QRect(QPoint(0, 0), area->contentsRect().size());
}

void showNormalIfMaximised(QMdiSubWindow *sub)
{
    if (sub->isMaximized())
        sub->showNormal();
}

} // namespace

void cascadeWindows(QMdiArea *area, const QList<QMdiSubWindow *> &windows)
{
    if (windows.isEmpty())
        return;
    const QRect room = roomOf(area);
    // The first window's top frame margin serves as the step for all: with 25, the third window
    // lands at (50, 50). The minimum of 1 keeps windows from sharing one position.
    const int step = std::max(1, frameMargins(windows.first()).top());
    int k = 0;
    for (QMdiSubWindow *sub : windows) {
        // Restoring comes before the size is read, or the maximised size would be taken for the
        // window's own.
        showNormalIfMaximised(sub);
        const QSize size = sub->size().boundedTo(room.size());
        sub->setGeometry(QRect(QPoint(k * step, k * step), size));
        // Raising in list order leaves the last window in front.
        sub->raise();
        ++k;
    }
}

void tileWindows(QMdiArea *area, const QList<QMdiSubWindow *> &windows)
{
    const int n = int(windows.size());
    if (n == 0)
        return;
    const QRect room = roomOf(area);
    // Five windows give ceil(2.24) = 3 columns and (5 + 2) / 3 = 2 rows; the second row holds 5 -
    // 3 = 2 cells, each half the width.
    const int columns = int(std::ceil(std::sqrt(double(n))));
    const int rows = (n + columns - 1) / columns;
    const int rowHeight = room.height() / rows;
    for (int i = 0; i < n; ++i) {
        const int row = i / columns;
        const int inRow = row == rows - 1 ? n - row * columns : columns;
        const int column = i % columns;
        const int cellWidth = room.width() / inRow;
        const int left = column * cellWidth;
        const int top = row * rowHeight;
        // The last cell of a row and of a column takes what the division left over.
        const int width = column == inRow - 1 ? room.width() - left : cellWidth;
        const int height = row == rows - 1 ? room.height() - top : rowHeight;
        QMdiSubWindow *sub = windows[i];
        showNormalIfMaximised(sub);
        sub->setGeometry(left, top, std::max(1, width), std::max(1, height));
    }
}

void tileHorizontally(QMdiArea *area, const QList<QMdiSubWindow *> &windows)
{
    const int n = int(windows.size());
    if (n == 0)
        return;
    const QRect room = roomOf(area);
    const int rowHeight = std::max(1, room.height() / n);
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *sub = windows[n - 1 - i]; // the active window goes on top
        showNormalIfMaximised(sub);
        const int top = i * rowHeight;
        // The last row takes the remainder: three windows in a height of 100 get 33, 33 and 34.
        const int height = i == n - 1 ? room.height() - top : rowHeight;
        sub->setGeometry(0, top, room.width(), std::max(1, height));
    }
}

void keepArrangedInside(const QList<QMdiSubWindow *> &windows)
{
    for (QMdiSubWindow *sub : windows)
        keepInsideRoom(sub, false);
}
