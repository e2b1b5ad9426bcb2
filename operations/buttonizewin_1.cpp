/*
 * Asks for one frame width, which PBOK stores before closing with 1. Cancelling closes with -1 and
 * leaves size_ at the value it had.
 */
#include "operations/buttonizewin_1.h"

#include "platform/gui/edits.h"

#include <QLineEdit>

BUTTONIZEWIN_1::BUTTONIZEWIN_1(QWidget *owner) : gui::Dialog(QStringLiteral("BUTTONIZEWIN_1"), owner)
{
    gui::setEntryPicture(sizeEdit(), QStringLiteral("99"));
    setCaption(QStringLiteral("Glass Frame"));
}

QLineEdit *BUTTONIZEWIN_1::sizeEdit() const
{
    return control<QLineEdit>(QStringLiteral("BUTTONSIZE"));
}

void BUTTONIZEWIN_1::PBOK()
{
    size_ = gui::intIn(sizeEdit());
    closeWith(1);
}

void BUTTONIZEWIN_1::PBCANCEL()
{
    closeWith(-1);
}
