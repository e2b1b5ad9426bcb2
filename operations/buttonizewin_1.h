// The parameter of "Glass Frame": the width of the frosted frame.
#pragma once

#include "platform/gui/dialog.h"

class QLineEdit;

class BUTTONIZEWIN_1 : public gui::Dialog {
    Q_OBJECT
    // The values handed back, also readable by name (the action table names them).
    Q_PROPERTY(int THESIZE READ THESIZE)
public:
    explicit BUTTONIZEWIN_1(QWidget *owner);

    // The width read at OK (0 before).
    int THESIZE() const { return size_; }

    QLineEdit *sizeEdit() const;

public slots:
    void PBOK();
    void PBCANCEL();

private:
    int size_ = 0;
};
