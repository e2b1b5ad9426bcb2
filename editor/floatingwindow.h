// Letting go of one of the editors' floating windows (histograms, tool bar), shared by the
// editor's closing and its toggles.
#pragma once

#include <QMdiSubWindow>
#include <QPointer>

namespace floating {

// The pointer is cleared first, since the window's own close handling turns its toggle off and
// may look at it; the window goes with its sub-window when it has one.
template <class Window> void destroyFloating(QPointer<Window> &window)
{
    if (Window *w = window.data()) {
        window.clear();
        w->closeWindow();
        if (QMdiSubWindow *sub = w->subWindow())
            sub->deleteLater();
        else
            w->deleteLater();
    }
}

} // namespace floating
