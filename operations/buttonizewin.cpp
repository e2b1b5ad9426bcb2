/*
 * Asks for a bevel width and colour. The colour lives in red_, green_ and blue_, and the swatch
 * only displays it, so a change of these members must be followed by UPDATEBUTTONCOLOR.
 */
#include "operations/buttonizewin.h"

#include "platform/gui/colorswatch.h"
#include "platform/gui/edits.h"

#include <QLineEdit>

BUTTONIZEWIN::BUTTONIZEWIN(QWidget *owner) : gui::Dialog(QStringLiteral("BUTTONIZEWIN"), owner)
{
    gui::setEntryPicture(sizeEdit(), QStringLiteral("99"));
    setCaption(QStringLiteral("Buttonize Image"));
    POSTINIT();
}

QLineEdit *BUTTONIZEWIN::sizeEdit() const
{
    return control<QLineEdit>(QStringLiteral("BUTTONSIZE"));
}

gui::ColorSwatch *BUTTONIZEWIN::swatch() const
{
    return control<gui::ColorSwatch>(QStringLiteral("BUTTONCOLOR"));
}

void BUTTONIZEWIN::POSTINIT()
{
    red_ = green_ = blue_ = 0;
    UPDATEBUTTONCOLOR();
}

void BUTTONIZEWIN::UPDATEBUTTONCOLOR()
{
    if (gui::ColorSwatch *s = swatch())
        s->setColor(red_, green_, blue_);
}

void BUTTONIZEWIN::PBCHANGE()
{
    gui::ColorSwatch *s = swatch();
    if (s && s->changeInto(this, red_, green_, blue_))
        UPDATEBUTTONCOLOR();
}

// Only the width is read here. The colour members change as soon as PBCHANGE succeeds, even if the
// dialog is cancelled later, so callers should use them only after a close with 1.
void BUTTONIZEWIN::PBOK()
{
    size_ = gui::intIn(sizeEdit());
    closeWith(1);
}

void BUTTONIZEWIN::PBCANCEL()
{
    closeWith(-1);
}
