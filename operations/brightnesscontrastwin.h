// The parameters of "Adjust Brightness/Contrast": two changes from -100 to 100, each an edit
// kept in step with its slider; handed back divided by 100.
#pragma once

#include "platform/gui/dialog.h"

class QLineEdit;
class QSlider;

class BRIGHTNESSCONTRASTWIN : public gui::Dialog {
    Q_OBJECT
    // The values handed back, also readable by name (the action table names them).
    Q_PROPERTY(double FBRIGHTNESS READ FBRIGHTNESS)
    Q_PROPERTY(double FCONTRAST READ FCONTRAST)
public:
    explicit BRIGHTNESSCONTRASTWIN(QWidget *owner);

    // The values read at OK (0.0 before), -1.0 to 1.0.
    double FBRIGHTNESS() const { return brightness_; }
    double FCONTRAST() const { return contrast_; }

    QLineEdit *brightEdit() const;
    QLineEdit *contrastEdit() const;
    QSlider *brightSlider() const;
    QSlider *contrastSlider() const;

public slots:
    void PBOK();
    void PBCANCEL();

protected:
    void POSTINIT() override;
    void EDITCHANGE(const gui::ControlEvent &event) override;
    void HORIZONTALSLIDE(const gui::ControlEvent &event) override;

private:
    double brightness_ = 0.0;
    double contrast_ = 0.0;
};
