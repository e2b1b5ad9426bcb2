// The parameters of "Buttonize": the bevel width and the bevel colour.
#pragma once

#include "platform/gui/dialog.h"

class QLineEdit;
namespace gui { class ColorSwatch; }

class BUTTONIZEWIN : public gui::Dialog {
    Q_OBJECT
    // The values handed back, also readable by name (the action table names them).
    Q_PROPERTY(int THESIZE READ THESIZE)
    Q_PROPERTY(int RED READ RED)
    Q_PROPERTY(int GREEN READ GREEN)
    Q_PROPERTY(int BLUE READ BLUE)
public:
    explicit BUTTONIZEWIN(QWidget *owner);

    // The width read at OK (0 before).
    int THESIZE() const { return size_; }
    int RED() const { return red_; }
    int GREEN() const { return green_; }
    int BLUE() const { return blue_; }

    QLineEdit *sizeEdit() const;
    gui::ColorSwatch *swatch() const;

    void UPDATEBUTTONCOLOR();

public slots:
    void PBCHANGE();
    void PBOK();
    void PBCANCEL();

protected:
    void POSTINIT() override;

private:
    int size_ = 0;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
};
