/*
 * Fills the image overlay dialog, keeps its controls in step and turns them into the values the
 * opener reads. The constructor sets the opacity limits and then lets POSTINIT write the start
 * state. While the dialog is open, the opacity edit and the slider copy their value to each other,
 * and the TRANS box switches the colour controls. PBOK stores the path, margins, transparency flag
 * and opacity before it closes with 1, whereas PBCHANGE stores a new transparent colour at once.
 */
#include "operations/overlayimagewin.h"

#include "foundation/files.h"
#include "foundation/messages.h"
#include "foundation/valuehelpers.h"
#include "platform/gui/colorswatch.h"
#include "platform/gui/edits.h"
#include "platform/gui/uiseam.h"
#include "platform/system/filenames.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <cmath>

OVERLAYIMAGEWIN::OVERLAYIMAGEWIN(QWidget *owner)
    : AlignmentPadDialog(QStringLiteral("OVERLAYIMAGEWIN"), owner)
{
    // A QSlider ends at 99 by default, so the full opacity of 100 needs this range.
    if (QSlider *s = opacitySlider())
        s->setRange(0, 100);
    gui::setEntryPicture(opacityEdit(), QStringLiteral("999"));
    POSTINIT();
}

QLineEdit *OVERLAYIMAGEWIN::fileEdit() const
{
    return control<QLineEdit>(QStringLiteral("OVERLAYFILE"));
}

QLineEdit *OVERLAYIMAGEWIN::opacityEdit() const
{
    return control<QLineEdit>(QStringLiteral("OPACITY"));
}

QSlider *OVERLAYIMAGEWIN::opacitySlider() const
{
    return control<QSlider>(QStringLiteral("OPACITYSL"));
}

QCheckBox *OVERLAYIMAGEWIN::transparentBox() const
{
    return control<QCheckBox>(QStringLiteral("TRANS"));
}

gui::ColorSwatch *OVERLAYIMAGEWIN::colorSwatch() const
{
    return control<gui::ColorSwatch>(QStringLiteral("TRANSCOLOR"));
}

// Gives the colour whether or not the box is ticked, so it has a meaning only together with
// TRANSPARENT().
int OVERLAYIMAGEWIN::TRANSPARENTCOLOR() const
{
    return int(packRgb(transparentColor_.red(), transparentColor_.green(), transparentColor_.blue()));
}

void OVERLAYIMAGEWIN::POSTINIT()
{
    startPad();
    transparentColor_ = QColor(255, 255, 255);
    UPDATETRANSCOLOR();
    // The box is cleared and both colour controls are disabled together, the same pairing
    // BUTTONCLICK keeps up later.
    if (QCheckBox *box = transparentBox())
        box->setChecked(false);
    if (gui::ColorSwatch *swatch = colorSwatch())
        swatch->setEnabled(false);
    if (auto *change = control<QPushButton>(QStringLiteral("PBCHANGE")))
        change->setEnabled(false);
    if (QLineEdit *edit = opacityEdit())
        edit->setText(QStringLiteral("100"));
}

void OVERLAYIMAGEWIN::UPDATETRANSCOLOR()
{
    if (gui::ColorSwatch *swatch = colorSwatch())
        swatch->setColor(transparentColor_);
}

// Only the controls are switched here; transparentColor_ survives, so ticking the box again brings
// back the colour chosen before.
void OVERLAYIMAGEWIN::BUTTONCLICK(const gui::ControlEvent &event)
{
    if (event.name != QLatin1String("TRANS") || !transparentBox())
        return;
    const bool on = transparentBox()->isChecked();
    if (gui::ColorSwatch *swatch = colorSwatch())
        swatch->setEnabled(on);
    if (auto *change = control<QPushButton>(QStringLiteral("PBCHANGE")))
        change->setEnabled(on);
}

void OVERLAYIMAGEWIN::EDITCHANGE(const gui::ControlEvent &event)
{
    QLineEdit *edit = opacityEdit();
    if (event.name != QLatin1String("OPACITY") || !edit)
        return;
    // An out-of-range number is corrected in the edit first and the slider then reads the edit
    // again, so 250 ends as 100 in both.
    const double number = gui::numberIn(edit);
    if (number > 100)
        edit->setText(QStringLiteral("100"));
    else if (number < 0)
        edit->setText(QStringLiteral("0"));
    if (QSlider *s = opacitySlider())
        s->setValue(gui::intIn(edit));
}

// The counterpart of EDITCHANGE. The echo between the two dies out because QSlider emits no
// valueChanged when it is set to the value it already has.
void OVERLAYIMAGEWIN::HORIZONTALSLIDE(const gui::ControlEvent &event)
{
    if (event.name == QLatin1String("OPACITYSL") && opacityEdit() && opacitySlider())
        opacityEdit()->setText(QString::number(opacitySlider()->value()));
}

void OVERLAYIMAGEWIN::PBBROWSE()
{
    gui::FileDialogRequest request;
    request.owner = this;
    request.kind = gui::FileDialogKind::Open;
    request.caption = QStringLiteral("Select an image file to overlay ...");
    request.filters = openImageFilters();
    request.filterIndex = 0;
    const QStringList chosen = gui::fileDialog(request);
    // An empty choice leaves the path already in the edit untouched.
    if (!chosen.isEmpty() && !chosen.front().isEmpty() && fileEdit())
        fileEdit()->setText(QDir::toNativeSeparators(chosen.front()));
}

void OVERLAYIMAGEWIN::PBCHANGE()
{
    const std::optional<QColor> chosen = gui::colorDialog(this, transparentColor_);
    if (!chosen || !chosen->isValid())
        return;
    // Rebuilding the colour from its three components drops any alpha the colour dialog returned.
    transparentColor_ = QColor(chosen->red(), chosen->green(), chosen->blue());
    UPDATETRANSCOLOR();
}

void OVERLAYIMAGEWIN::PBOK()
{
    // The path is stored before it is checked, so OVERLAYFILE() counts only after a result of 1. A
    // rejected path leaves the dialog open.
    overlayFile_ = fileEdit() ? fileEdit()->text() : QString();
    // A folder is no image to lay over, so only a file counts.
    if (overlayFile_.isEmpty() || !sys::isExistingFile(overlayFile_)) {
        ERRORMSG(this, QStringLiteral("Please define the overlay image file"));
        return;
    }
    readMargins();
    transparent_ = transparentBox() && transparentBox()->isChecked();
    // Whole percent become a fraction: 50 gives 0.5, and 49.6 is first rounded to 50.
    opacity_ = std::round(gui::numberIn(opacityEdit())) / 100.0;
    closeWith(1);
}

void OVERLAYIMAGEWIN::PBCANCEL()
{
    closeWith(-1);
}
