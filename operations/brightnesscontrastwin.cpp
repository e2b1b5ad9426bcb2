/*
 * Edits two percentages, each through a text field paired with a slider. EDITCHANGE limits what
 * was typed and moves the slider, and HORIZONTALSLIDE writes the slider position back into the
 * field. The text fields hold the working values: PBOK reads only them and stores the fractions
 * before closing.
 */
#include "operations/brightnesscontrastwin.h"

#include "platform/gui/edits.h"

#include <QLineEdit>
#include <QSlider>

BRIGHTNESSCONTRASTWIN::BRIGHTNESSCONTRASTWIN(QWidget *owner)
    : gui::Dialog(QStringLiteral("BRIGHTNESSCONTRASTWIN"), owner)
{
    // A QSlider starts with the range 0 to 99, so without this call it could show neither negative
    // values nor 100.
    for (QSlider *s : {brightSlider(), contrastSlider()}) {
        if (s)
            s->setRange(-100, 100);
    }
    // Three digits and a minus sign, so that the slider's "-100" fits.
    gui::setEntryPicture(brightEdit(), QStringLiteral("-999"));
    gui::setEntryPicture(contrastEdit(), QStringLiteral("-999"));
    setCaption(QStringLiteral("Adjust Image Brightness/Contrast"));
    POSTINIT();
}

QLineEdit *BRIGHTNESSCONTRASTWIN::brightEdit() const
{
    return control<QLineEdit>(QStringLiteral("BRIGHT"));
}

QLineEdit *BRIGHTNESSCONTRASTWIN::contrastEdit() const
{
    return control<QLineEdit>(QStringLiteral("CONTRAST"));
}

QSlider *BRIGHTNESSCONTRASTWIN::brightSlider() const
{
    return control<QSlider>(QStringLiteral("BRIGHTSL"));
}

QSlider *BRIGHTNESSCONTRASTWIN::contrastSlider() const
{
    return control<QSlider>(QStringLiteral("CONTRASTSL"));
}

void BRIGHTNESSCONTRASTWIN::POSTINIT()
{
    for (QLineEdit *e : {brightEdit(), contrastEdit()}) {
        if (e)
            e->setText(QStringLiteral("0"));
    }
}

void BRIGHTNESSCONTRASTWIN::EDITCHANGE(const gui::ControlEvent &event)
{
    // Both pointers stay null for a change in any other control, and the handler then leaves
    // without touching anything.
    QLineEdit *edit = nullptr;
    QSlider *slider = nullptr;
    if (event.name == QLatin1String("BRIGHT")) {
        edit = brightEdit();
        slider = brightSlider();
    } else if (event.name == QLatin1String("CONTRAST")) {
        edit = contrastEdit();
        slider = contrastSlider();
    }
    if (!edit)
        return;
    // The field is corrected first and read again for the slider, so both end on the limited
    // value: typing 250 turns the text into 100 and moves the slider to 100.
    const double value = gui::numberIn(edit);
    if (value > 100)
        edit->setText(QStringLiteral("100"));
    else if (value < -100)
        edit->setText(QStringLiteral("-100"));
    if (slider)
        slider->setValue(gui::intIn(edit));
}

void BRIGHTNESSCONTRASTWIN::HORIZONTALSLIDE(const gui::ControlEvent &event)
{
    // Slider names differ from the edit names by the suffix SL; an event from another control
    // gives null and is ignored.
    QLineEdit *edit = event.name == QLatin1String("BRIGHTSL")     ? brightEdit()
                      : event.name == QLatin1String("CONTRASTSL") ? contrastEdit()
                                                                  : nullptr;
    if (edit)
        edit->setText(QString::number(event.position));
}

void BRIGHTNESSCONTRASTWIN::PBOK()
{
    // Dividing by 100.0 keeps the fraction, so a field showing 55 gives 0.55.
    brightness_ = gui::numberIn(brightEdit()) / 100.0;
    contrast_ = gui::numberIn(contrastEdit()) / 100.0;
    closeWith(1);
}

void BRIGHTNESSCONTRASTWIN::PBCANCEL()
{
    closeWith(-1);
}
