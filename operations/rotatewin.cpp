/*
 * Turns a choice of left, right or general rotation into an angle in degrees. The list's item
 * data, not its labels, drives the logic: LISTBOXSELECT opens the angle edit and the background
 * button for "G" alone, and PBAPPLY maps the same codes to the angle. The background colour is
 * stored when it is chosen, the angle only on applying.
 */
#include "operations/rotatewin.h"

#include "foundation/messages.h"
#include "foundation/valuehelpers.h"
#include "platform/gui/colorswatch.h"
#include "platform/gui/edits.h"
#include "platform/gui/spinner.h"
#include "platform/gui/uiseam.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

ROTATEWIN::ROTATEWIN(QWidget *owner) : gui::Dialog(QStringLiteral("ROTATEWIN"), owner)
{
    if (gui::Spinner *s = spinner()) {
        // One full turn either way, with the sign giving the direction as in PBAPPLY.
        s->setRange(-360, 360);
        s->setBuddy(angleEdit());
        // An up-down control is as tall as the edit it is attached to.
        if (angleEdit())
            s->setFixedHeight(angleEdit()->sizeHint().height());
    }
    POSTINIT();
}

QComboBox *ROTATEWIN::rotationList() const
{
    return control<QComboBox>(QStringLiteral("ROTATIONCB"));
}

QLineEdit *ROTATEWIN::angleEdit() const
{
    return control<QLineEdit>(QStringLiteral("ANGLE"));
}

gui::Spinner *ROTATEWIN::spinner() const
{
    return control<gui::Spinner>(QStringLiteral("ANGLESPINNER"));
}

gui::ColorSwatch *ROTATEWIN::colorBox() const
{
    return control<gui::ColorSwatch>(QStringLiteral("FIXEDTEXT3"));
}

int ROTATEWIN::COLOR() const
{
    return int(packRgb(background_.red(), background_.green(), background_.blue()));
}

// Returns an empty string when the list is missing or has no current entry; PBAPPLY then treats
// the choice like "G".
QString ROTATEWIN::selectedValue() const
{
    return rotationList() ? rotationList()->currentData().toString() : QString();
}

void ROTATEWIN::POSTINIT()
{
    if (QComboBox *list = rotationList()) {
        list->clear();
        list->addItem(QStringLiteral("Left"), QStringLiteral("L"));
        list->addItem(QStringLiteral("Right"), QStringLiteral("R"));
        list->addItem(QStringLiteral("General"), QStringLiteral("G"));
        // Selected by code, so the start entry stays Left even if the list is reordered. The angle
        // edit and the background button are disabled below to match it.
        list->setCurrentIndex(list->findData(QStringLiteral("L")));
    }
    gui::setNumericFormat(angleEdit(), 4, 0);
    background_ = QColor(0, 0, 0);
    if (gui::ColorSwatch *box = colorBox())
        box->setColor(background_);
    if (QLineEdit *edit = angleEdit())
        edit->setEnabled(false);
    if (auto *change = control<QPushButton>(QStringLiteral("PBCHANGEBACKGROUND")))
        change->setEnabled(false);
}

void ROTATEWIN::LISTBOXSELECT(const gui::ControlEvent &event)
{
    if (event.name != QLatin1String("ROTATIONCB"))
        return;
    const bool general = selectedValue() == QLatin1String("G");
    if (QLineEdit *edit = angleEdit()) {
        // Leaving "G" discards the typed angle, so coming back to it starts with an empty edit.
        if (!general)
            edit->clear();
        edit->setEnabled(general);
    }
    if (auto *change = control<QPushButton>(QStringLiteral("PBCHANGEBACKGROUND")))
        change->setEnabled(general);
}

void ROTATEWIN::PBCHANGEBACKGROUND()
{
    const std::optional<QColor> chosen = gui::colorDialog(this, background_);
    if (!chosen || !chosen->isValid())
        return;
    // Only red, green and blue are kept, which makes the stored colour opaque.
    background_ = QColor(chosen->red(), chosen->green(), chosen->blue());
    if (gui::ColorSwatch *box = colorBox())
        box->setColor(background_);
}

void ROTATEWIN::PBAPPLY()
{
    const QString value = selectedValue();
    if (value == QLatin1String("L")) {
        // Positive angles turn left: a quarter turn left is 90, one to the right is -90.
        angle_ = 90.0;
    } else if (value == QLatin1String("R")) {
        angle_ = -90.0;
    } else {
        // Blank text is refused and the dialog stays open with angle_ unchanged. A typed 0 is not
        // blank and is accepted.
        if (!angleEdit() || angleEdit()->text().trimmed().isEmpty()) {
            ERRORMSG(this, QStringLiteral("Please define a rotation angle"));
            return;
        }
        angle_ = gui::numberIn(angleEdit());
    }
    closeWith(1);
}

void ROTATEWIN::PBCANCEL()
{
    closeWith(-1);
}
