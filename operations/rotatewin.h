// ROTATEWIN, the "Enter rotation parameters ..." dialog: a quarter turn to the left or the
// right, or a typed whole number of degrees with the colour that fills the corners a general
// rotation uncovers.
#pragma once

#include "platform/gui/dialog.h"

#include <QColor>

class QComboBox;
class QLineEdit;
namespace gui { class ColorSwatch; class Spinner; }

class ROTATEWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit ROTATEWIN(QWidget *owner);

    // Read at Apply: 90 for "Left", -90 for "Right", the typed degrees for "General".
    double ANGLE() const { return angle_; }
    // The background colour packed, whatever the rotation.
    int COLOR() const;

    QComboBox *rotationList() const;
    QLineEdit *angleEdit() const;
    gui::Spinner *spinner() const;
    gui::ColorSwatch *colorBox() const;

public slots:
    void PBCHANGEBACKGROUND();
    void PBAPPLY();
    void PBCANCEL();

protected:
    void POSTINIT() override;
    void LISTBOXSELECT(const gui::ControlEvent &event) override;

private:
    QString selectedValue() const;

    double angle_ = 0.0;
    QColor background_ = QColor(0, 0, 0);
};
