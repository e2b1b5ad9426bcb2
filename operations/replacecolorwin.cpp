/*
 * Collects two colours and a tolerance for a colour replacement. Each colour is held as three
 * integers that are the source for its swatch: a change button edits them and the matching update
 * method repaints. The tolerance is read from its edit only at OK.
 */
#include "operations/replacecolorwin.h"

#include "platform/gui/colorswatch.h"
#include "platform/gui/edits.h"

#include <QLineEdit>

namespace {
// A free function, because the base class needs the style before the dialog's own members exist.
gui::DialogStyle replaceStyle()
{
    gui::DialogStyle s;
    s.centred = false;
    return s;
}
} // namespace

REPLACECOLORWIN::REPLACECOLORWIN(QWidget *owner)
    : gui::Dialog(QStringLiteral("REPLACECOLORWIN"), owner, replaceStyle())
{
    gui::setEntryPicture(toleranceEdit(), QStringLiteral("9"));
    setCaption(QStringLiteral("Replace Color"));
    POSTINIT();
}

QLineEdit *REPLACECOLORWIN::toleranceEdit() const
{
    return control<QLineEdit>(QStringLiteral("TOLLERANCE"));
}

gui::ColorSwatch *REPLACECOLORWIN::oldSwatch() const
{
    return control<gui::ColorSwatch>(QStringLiteral("OLDCOLOR"));
}

gui::ColorSwatch *REPLACECOLORWIN::newSwatch() const
{
    return control<gui::ColorSwatch>(QStringLiteral("NEWCOLOR"));
}

void REPLACECOLORWIN::POSTINIT()
{
    // Starts with replacing black by white; the components must be set before the update call that
    // shows them.
    oldRed_ = oldGreen_ = oldBlue_ = 0;
    UPDATEOLDCOLOR();
    newRed_ = newGreen_ = newBlue_ = 255;
    UPDATENEWCOLOR();
}

void REPLACECOLORWIN::UPDATEOLDCOLOR()
{
    if (oldSwatch())
        oldSwatch()->setColor(oldRed_, oldGreen_, oldBlue_);
}

void REPLACECOLORWIN::UPDATENEWCOLOR()
{
    if (newSwatch())
        newSwatch()->setColor(newRed_, newGreen_, newBlue_);
}

void REPLACECOLORWIN::PBCHANGEOLDCOLOR()
{
    gui::ColorSwatch *s = oldSwatch();
    // The swatch is repainted only when changeInto reports a change.
    if (s && s->changeInto(this, oldRed_, oldGreen_, oldBlue_))
        UPDATEOLDCOLOR();
}

void REPLACECOLORWIN::PBCHANGENEWCOLOR()
{
    gui::ColorSwatch *s = newSwatch();
    if (s && s->changeInto(this, newRed_, newGreen_, newBlue_))
        UPDATENEWCOLOR();
}

void REPLACECOLORWIN::PBOK()
{
    tolerance_ = gui::intIn(toleranceEdit());
    closeWith(1);
}

void REPLACECOLORWIN::PBCANCEL()
{
    closeWith(-1);
}
