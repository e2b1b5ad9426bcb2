// What the frame of an MDI child window takes around its client area, and where in the area a
// child window may lie.
#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

class QMdiSubWindow;
class QWidget;

// Left and right frame, caption plus top frame, bottom frame; none without a sub-window.
QMargins frameMargins(const QMdiSubWindow *sub);

// The width of a vertical (height of a horizontal) scroll bar.
int scrollExtent(const QWidget *w);

// The room of the MDI area that holds the sub-window, in the coordinates of its geometry: the
// area's client rectangle without the scroll bars the area grows for windows that lie outside
// it. Empty when the sub-window is in no area.
QRect mdiRoom(const QMdiSubWindow *sub);

// Where a rectangle of that size lies inside the room when it starts at wanted: moved left (up)
// as far as it runs past the right (bottom) edge, but never past the left (top) edge.
QRect keptInside(const QRect &wanted, const QRect &room);

// Moves a normal (neither maximised nor minimised) sub-window so that it lies inside its room;
// with shrink, one larger than the room first takes the room's size, as far as its minimum
// size allows.
void keepInsideRoom(QMdiSubWindow *sub, bool shrink);

// The first place of a window of that size in the room, tried along the room's corners and
// edges, that covers none of the rectangles to keep clear; when every place covers one, the place
// that covers the least of them.
QPoint clearPlace(const QSize &size, const QRect &room, const QList<QRect> &keepClear);
