// Window placement in the registry section "Window": origin, size, and the zoomed and iconic
// states as yes/no codes (2 yes, 1 no; 0 is what a missing value reads).
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

namespace gui {
class ChildWindow;
}

struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int zoomed = 0;
    int iconic = 0;
};

// The six values of a prefix ("Main", "Explorer", "Archive"); the main window's zoomed and
// iconic values have no prefix. Read raw, without the integer defaults.
WindowPlacement readPlacement(const QString &prefix);
void writePlacement(const QString &prefix, const WindowPlacement &placement);

// A stored width or height of 0 opens as 400.
QSize openingSize(const WindowPlacement &placement);

// The main window's placement as start-up applies it, and what its close stores.
void restoreMainWindow(QWidget *window, const WindowPlacement &placement);
WindowPlacement mainWindowPlacement(const QWidget *window);

// Places and shows an explorer or archive explorer from its stored placement, moved (and if
// need be shrunk) into the shell's client area.
void placeChildWindow(gui::ChildWindow *window, const WindowPlacement &placement);
