/*
 * Keeps the JPEG quality and progressive flag in two file-level variables and edits them in a
 * modal dialog. GETJPGSAVEOPTIONS fills the controls from the variables, shows the dialog, and
 * writes the answers back when showModal gives 1, so a cancelled dialog leaves them alone. While
 * it is open, EDITCHANGE carries the number from the edit to the slider and HORIZONTALSLIDE
 * carries it back.
 */
#include "engine/jpegoptions.h"

#include "platform/gui/edits.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>

namespace {
int jpegQuality = 80;
int jpegProgressive = 0;
} // namespace

int rememberedJpegQuality()
{
    return jpegQuality;
}

int rememberedJpegProgressive()
{
    return jpegProgressive;
}

void resetJpegSaveOptions()
{
    jpegQuality = 80;
    jpegProgressive = 0;
}

JPGSAVEOPTIONSWIN::JPGSAVEOPTIONSWIN(QWidget *owner) : gui::Dialog(QStringLiteral("JPGSAVEOPTIONSWIN"), owner)
{
    if (QSlider *s = slider())
        s->setRange(1, 100);
    gui::setEntryPicture(qualityEdit(), QStringLiteral("999"));
    setCaption(QStringLiteral("JPG Save Options..."));
}

QLineEdit *JPGSAVEOPTIONSWIN::qualityEdit() const
{
    return control<QLineEdit>(QStringLiteral("JPGQUALITY"));
}

QSlider *JPGSAVEOPTIONSWIN::slider() const
{
    return control<QSlider>(QStringLiteral("JPGSLIDER"));
}

QCheckBox *JPGSAVEOPTIONSWIN::progressiveBox() const
{
    return control<QCheckBox>(QStringLiteral("PROGRESSIVE"));
}

void JPGSAVEOPTIONSWIN::setQUALITY(int quality)
{
    if (qualityEdit())
        qualityEdit()->setText(QString::number(quality));
}

void JPGSAVEOPTIONSWIN::setPROGRESSIVE(int progressive)
{
    // Just the value 1 ticks the box; any other number clears it.
    if (progressiveBox())
        progressiveBox()->setChecked(progressive == 1);
}

void JPGSAVEOPTIONSWIN::EDITCHANGE(const gui::ControlEvent &event)
{
    if (event.name != QLatin1String("JPGQUALITY"))
        return;
    // The cap comes before the slider is set, because the slider takes its value from the edit's
    // text: 250 typed becomes 100 in the edit, then 100 on the slider.
    if (gui::numberIn(qualityEdit()) > 100)
        qualityEdit()->setText(QStringLiteral("100"));
    if (slider())
        slider()->setValue(gui::intIn(qualityEdit()));
}

void JPGSAVEOPTIONSWIN::HORIZONTALSLIDE(const gui::ControlEvent &event)
{
    if (event.name == QLatin1String("JPGSLIDER") && qualityEdit())
        qualityEdit()->setText(QString::number(slider()->value()));
}

void JPGSAVEOPTIONSWIN::PBOK()
{
    // The quality comes from the edit, not from the slider. Both members must be filled before
    // closeWith, since GETJPGSAVEOPTIONS reads them once showModal has returned.
    quality_ = gui::intIn(qualityEdit());
    progressive_ = progressiveBox() && progressiveBox()->isChecked() ? 1 : 0;
    closeWith(1);
}

void JPGSAVEOPTIONSWIN::PBCANCEL()
{
    closeWith(-1);
}

bool GETJPGSAVEOPTIONS(QWidget *owner, int &quality, int &progressive)
{
    JPGSAVEOPTIONSWIN dialog(owner);
    dialog.setPROGRESSIVE(jpegProgressive);
    dialog.setQUALITY(jpegQuality);
    if (dialog.showModal() != 1)
        return false;
    quality = dialog.QUALITY();
    progressive = dialog.PROGRESSIVE();
    jpegQuality = quality;
    jpegProgressive = progressive;
    return true;
}
