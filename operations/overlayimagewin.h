// OVERLAYIMAGEWIN, the "Overlay Image" dialog: the image file to lay over the current image, its
// place (the alignment pad), its opacity and optionally a colour of it left out as transparent.
// It only collects the values; the opener reads them after a result of 1.
#pragma once

#include "operations/alignmentpad.h"

#include <QColor>

class QCheckBox;
class QLineEdit;
class QSlider;
namespace gui { class ColorSwatch; }

class OVERLAYIMAGEWIN : public AlignmentPadDialog {
    Q_OBJECT
public:
    explicit OVERLAYIMAGEWIN(QWidget *owner);

    // Read at OK.
    QString OVERLAYFILE() const { return overlayFile_; }
    int IMAGEALIGN() const { return alignmentCode(); }
    bool TRANSPARENT() const { return transparent_; }
    int TRANSPARENTCOLOR() const;
    double OPACITY() const { return opacity_; }

    QLineEdit *fileEdit() const;
    QLineEdit *opacityEdit() const;
    QSlider *opacitySlider() const;
    QCheckBox *transparentBox() const;
    gui::ColorSwatch *colorSwatch() const;

    void UPDATETRANSCOLOR();

public slots:
    void PBBROWSE();
    void PBCHANGE();
    void PBOK();
    void PBCANCEL();

protected:
    void POSTINIT() override;
    void BUTTONCLICK(const gui::ControlEvent &event) override;
    void EDITCHANGE(const gui::ControlEvent &event) override;
    void HORIZONTALSLIDE(const gui::ControlEvent &event) override;

private:
    QString overlayFile_;
    bool transparent_ = false;
    QColor transparentColor_ = QColor(255, 255, 255);
    double opacity_ = 0.0;
};
