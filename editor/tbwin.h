// The floating editor tool bar: twelve buttons that raise editor commands, most of them for
// the editor used last.
#pragma once

#include "editor/basiceditwin.h"

class QToolBar;

class TBWIN : public BASICEDITWIN {
    Q_OBJECT
public:
    // Opens where it covers no window's controls, nor the rectangles given (the frame of an
    // editor about to be shown), in the area's coordinates.
    explicit TBWIN(gui::ShellWindow *owner, const QList<QRect> &alsoClear = {});

    QToolBar *toolBar() const { return bar_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QToolBar *bar_ = nullptr;
};

// The tool bar of the window, docked along its top.
QToolBar *CREATEEDITORTOOLBAR(TBWIN *window);
