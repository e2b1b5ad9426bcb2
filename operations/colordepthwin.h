// The target of "Change Color Depth": a colour depth code 1 to 6 and, for code 6 ("User
// defined number of colors"), a number of colours from 2 to 256.
#pragma once

#include "platform/gui/dialog.h"

class QComboBox;
class QLineEdit;

class COLORDEPTHWIN : public gui::Dialog {
    Q_OBJECT
    // The values handed back, also readable by name (the action table names them).
    Q_PROPERTY(int COLORDEPTH READ COLORDEPTH)
    Q_PROPERTY(int NUMBEROFCOLORS READ NUMBEROFCOLORS)
public:
    explicit COLORDEPTHWIN(QWidget *owner);

    // The code of the choice shown (5 at start).
    int COLORDEPTH() const { return depth_; }
    // The number read at OK (0 before, and for codes 1 to 5).
    int NUMBEROFCOLORS() const { return colors_; }

    QComboBox *depthList() const;
    QLineEdit *colorsEdit() const;

public slots:
    void PBOK();
    void PBCANCEL();

protected:
    void POSTINIT() override;
    void LISTBOXSELECT(const gui::ControlEvent &event) override;

private:
    int depth_ = 5;
    int colors_ = 0;
};
