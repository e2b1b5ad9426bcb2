// The JPEG save options: one quality (0 to 100) and one progressive flag for the whole run,
// 80 and 0 at start, asked for in the dialog "JPG Save Options..." whenever an image is about
// to be written as JPEG. Each OK replaces both; they are never stored.
#pragma once

#include "platform/gui/dialog.h"

class QCheckBox;
class QLineEdit;
class QSlider;

class JPGSAVEOPTIONSWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit JPGSAVEOPTIONSWIN(QWidget *owner);

    void setQUALITY(int quality);
    void setPROGRESSIVE(int progressive);
    // The values read at OK (0 before).
    int QUALITY() const { return quality_; }
    int PROGRESSIVE() const { return progressive_; }

    QLineEdit *qualityEdit() const;
    QSlider *slider() const;
    QCheckBox *progressiveBox() const;

public slots:
    void PBOK();
    void PBCANCEL();

protected:
    void EDITCHANGE(const gui::ControlEvent &event) override;
    void HORIZONTALSLIDE(const gui::ControlEvent &event) override;

private:
    int quality_ = 0;
    int progressive_ = 0;
};

// Asks for the options, starting from the remembered ones. true after OK: quality and
// progressive (and the remembered values) take the answers; false after Cancel, nothing changes.
bool GETJPGSAVEOPTIONS(QWidget *owner, int &quality, int &progressive);

// The remembered options, which the batch tools' output pages start from.
int rememberedJpegQuality();
int rememberedJpegProgressive();
// Back to the values of a fresh start (tests).
void resetJpegSaveOptions();
