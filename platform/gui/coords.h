// Positions handed to the layer count from the lower left of the owner's client area, y upwards;
// Qt (and all drawing) counts from the top left, y downwards. These convert between the two.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace gui {

// The top-left rectangle of a box whose lower-left corner is at origin (y up) in a client area
// clientHeight pixels high.
QRect fromLowerLeft(int clientHeight, QPoint origin, QSize size);
// The lower-left origin (y up) of a top-left rectangle.
QPoint toLowerLeft(int clientHeight, const QRect &rect);

// The client height that positions of a window inside owner count from: the MDI area's viewport
// for a child of a shell, the available screen for a top-level window, the owner's own height
// for a control.
int clientHeightOf(const QWidget *owner);

// Places widget (a control, or a top-level window when owner is nullptr) at a lower-left origin.
void placeLowerLeft(QWidget *widget, const QWidget *owner, QPoint origin, QSize size);
// The widget's lower-left origin in its owner's client area.
QPoint lowerLeftOrigin(const QWidget *widget, const QWidget *owner);

} // namespace gui
