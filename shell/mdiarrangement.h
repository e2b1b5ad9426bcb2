// Arrangements of the shell's document windows. Each takes the windows to arrange (the floating
// editor windows are no documents and keep their places), lays them out in the room of the area
// and leaves every one inside it.
#pragma once

#include <QList>

class QMdiArea;
class QMdiSubWindow;

// Cascade: the windows, bottom one first, each one caption lower and further right than the one
// under it, every one at its own size (no larger than the room).
void cascadeWindows(QMdiArea *area, const QList<QMdiSubWindow *> &windows);

// Tile: the windows in rows of equal cells, as many columns as the square root of their number
// asks; the cells of a last, shorter row share its width.
void tileWindows(QMdiArea *area, const QList<QMdiSubWindow *> &windows);

// Windows' horizontal tiling: the windows one above the other, each the full width of the area
// and an equal share of its height, the last one of the list on top.
void tileHorizontally(QMdiArea *area, const QList<QMdiSubWindow *> &windows);

// After an arrangement gave them their cells (and a child with size rules of its own took its
// size back), every window moves back inside the room where it runs past it.
void keepArrangedInside(const QList<QMdiSubWindow *> &windows);
