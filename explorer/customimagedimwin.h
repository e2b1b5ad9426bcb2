// CUSTOMIMAGEDIMWIN asks for a user-defined thumbnail width and height in pixels; OK accepts
// only sizes from 1 to 499 on both sides.
#pragma once

#include "platform/gui/dialog.h"

class QLineEdit;

class CUSTOMIMAGEDIMWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit CUSTOMIMAGEDIMWIN(QWidget *owner);

    int THUMBWIDTH() const { return width_; }
    int THUMBHEIGHT() const { return height_; }
    void setTHUMBWIDTH(int value);
    void setTHUMBHEIGHT(int value);

    QLineEdit *widthEdit() const;
    QLineEdit *heightEdit() const;

public slots:
    void PBOK();
    void PBCANCEL();

private:
    int width_ = 0;
    int height_ = 0;
};
