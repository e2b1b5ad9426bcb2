/*
 * Carries two numbers between the opener and a pair of entry fields: the setters fill the fields,
 * and PBOK copies them back into the members.
 */
#include "explorer/spacingwin.h"

#include "platform/gui/edits.h"

#include <QLineEdit>

SPACINGWIN::SPACINGWIN(QWidget *owner) : gui::Dialog(QStringLiteral("SPACINGWIN"), owner)
{
    setCaption(QStringLiteral("Thumbnails Spacing (pixels) ..."));
    gui::setEntryPicture(horizontalEdit(), QStringLiteral("999"));
    gui::setEntryPicture(verticalEdit(), QStringLiteral("999"));
    POSTINIT();
}

QLineEdit *SPACINGWIN::horizontalEdit() const
{
    return control<QLineEdit>(QStringLiteral("HOR"));
}

QLineEdit *SPACINGWIN::verticalEdit() const
{
    return control<QLineEdit>(QStringLiteral("VER"));
}

// Changes the field's text only; HORSPACING() keeps its old value until PBOK runs.
void SPACINGWIN::setHORSPACING(int value)
{
    if (QLineEdit *e = horizontalEdit())
        e->setText(QString::number(value));
}

void SPACINGWIN::setVERSPACING(int value)
{
    if (QLineEdit *e = verticalEdit())
        e->setText(QString::number(value));
}

void SPACINGWIN::PBOK()
{
    // Stored before closeWith, so both values are in place when the result is 1.
    vertical_ = gui::intIn(verticalEdit());
    horizontal_ = gui::intIn(horizontalEdit());
    closeWith(1);
}

void SPACINGWIN::PBCANCEL()
{
    // Typed text is not read, so both members stay as they were, 0 at first.
    closeWith(-1);
}
