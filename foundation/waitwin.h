// PLEASEWAITWIN tells the user that a long operation runs on the window thread: one line of
// text, replaced by the caller as it works, painted at once without a return to the message
// loop. The user cannot close it (no close button, Escape and the window manager are ignored);
// the caller ends it when the work is done.
#pragma once

#include "platform/gui/dialog.h"

class QLabel;

class PLEASEWAITWIN : public gui::Dialog {
    Q_OBJECT
public:
    // Without a text the label stays empty. The window shows itself.
    explicit PLEASEWAITWIN(QWidget *owner);
    PLEASEWAITWIN(QWidget *owner, const QString &text);

    void setNEWMESSAGE(const QString &text);
    QString message() const;
    QLabel *label() const;

    // Ends the window (the work is done).
    void end() { closeWith(0); }

private:
    void POSTINIT(const QString *text);
};

// Shows a modeless window and carries out its pending paint at once.
void showAndPaintNow(QWidget *window);
// The style of a window shown while work runs on the window thread: modeless, and the user
// cannot close it.
gui::DialogStyle busyWindowStyle();
