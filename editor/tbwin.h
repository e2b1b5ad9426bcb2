// The floating editor tool bar: twelve buttons that raise editor commands, most of them for
// the editor used last.
#pragma once

#include "editor/basiceditwin.h"

class QToolBar;

class TBWIN : public BASICEDITWIN {
    Q_OBJECT
public:
    explicit TBWIN(gui::ShellWindow *owner);

    QToolBar *toolBar() const { return bar_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QToolBar *bar_ = nullptr;
};

// The tool bar of the window, docked along its top.
QToolBar *CREATEEDITORTOOLBAR(TBWIN *window);
