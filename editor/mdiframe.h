// What the frame of an MDI child window takes around its client area.
#pragma once

#include <QMargins>

class QMdiSubWindow;
class QWidget;

// Left and right frame, caption plus top frame, bottom frame; none without a sub-window.
QMargins frameMargins(const QMdiSubWindow *sub);

// The width of a vertical (height of a horizontal) scroll bar.
int scrollExtent(const QWidget *w);
