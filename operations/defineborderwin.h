// The parameters of "Add Border": four band widths (top, bottom, left, right) and a colour.
// "Same Size" makes the other three widths follow the top one.
#pragma once

#include "platform/gui/dialog.h"

class QCheckBox;
class QLineEdit;
namespace gui { class ColorSwatch; }

class DEFINEBORDERWIN : public gui::Dialog {
    Q_OBJECT
    // The values handed back, also readable by name (the action table names them).
    Q_PROPERTY(int TOP READ TOP)
    Q_PROPERTY(int LEFT READ LEFT)
    Q_PROPERTY(int RIGHT READ RIGHT)
    Q_PROPERTY(int BOTTOM READ BOTTOM)
    Q_PROPERTY(int RED READ RED)
    Q_PROPERTY(int GREEN READ GREEN)
    Q_PROPERTY(int BLUE READ BLUE)
public:
    explicit DEFINEBORDERWIN(QWidget *owner);

    // The widths read at OK (0 before).
    int TOP() const { return top_; }
    int BOTTOM() const { return bottom_; }
    int LEFT() const { return left_; }
    int RIGHT() const { return right_; }
    int RED() const { return red_; }
    int GREEN() const { return green_; }
    int BLUE() const { return blue_; }

    QLineEdit *edit(const QString &name) const;
    QCheckBox *sameSizeBox() const;
    gui::ColorSwatch *swatch() const;

    void UPDATEBORDERCOLOR();

public slots:
    void PBCHANGE();
    void PBOK();
    void PBCANCEL();

protected:
    void POSTINIT() override;
    void BUTTONCLICK(const gui::ControlEvent &event) override;
    void EDITCHANGE(const gui::ControlEvent &event) override;

private:
    void copyTopToOthers();

    int top_ = 0;
    int bottom_ = 0;
    int left_ = 0;
    int right_ = 0;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
};
