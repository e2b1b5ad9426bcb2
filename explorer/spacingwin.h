// SPACINGWIN asks for the horizontal and vertical spacing between thumbnail cells, in pixels.
// The values are set only by OK; the opener reads them after a result of 1.
#pragma once

#include "platform/gui/dialog.h"

class QLineEdit;

class SPACINGWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit SPACINGWIN(QWidget *owner);

    int HORSPACING() const { return horizontal_; }
    int VERSPACING() const { return vertical_; }
    void setHORSPACING(int value);
    void setVERSPACING(int value);

    QLineEdit *horizontalEdit() const;
    QLineEdit *verticalEdit() const;

public slots:
    void PBOK();
    void PBCANCEL();

private:
    int horizontal_ = 0;
    int vertical_ = 0;
};
