/*
 * Asks for a thumbnail width and height and accepts them when both are from 1 to 499. The setters
 * fill the edits before the dialog is shown; PBOK reads them into the members, then either closes
 * with 1 or shows a message and stays open.
 */
#include "explorer/customimagedimwin.h"

#include "foundation/messages.h"
#include "platform/gui/edits.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// A whole number from the edit's text without blanks around it; 0 when it is none.
int numberOf(const QLineEdit *edit)
{
    if (!edit)
        return 0;
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    // Empty or unreadable text becomes 0, which PBOK refuses like any size out of range.
    return ok ? value : 0;
}

} // namespace

CUSTOMIMAGEDIMWIN::CUSTOMIMAGEDIMWIN(QWidget *owner) : gui::Dialog(QStringLiteral("CUSTOMIMAGEDIMWIN"), owner)
{
    setCaption(QStringLiteral("User defined thumbnails size ..."));
    for (QLineEdit *e : {widthEdit(), heightEdit()}) {
        if (e) {
            // Nine digits give at most 999999999, which fits an int, so a typed number cannot
            // overflow in numberOf.
            e->setMaxLength(9);
            // The pattern also matches empty text, so the field can be cleared while typing. The
            // edit is the validator's parent and deletes it.
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        }
    }
    POSTINIT();
}

QLineEdit *CUSTOMIMAGEDIMWIN::widthEdit() const
{
    return control<QLineEdit>(QStringLiteral("WIDTH"));
}

QLineEdit *CUSTOMIMAGEDIMWIN::heightEdit() const
{
    return control<QLineEdit>(QStringLiteral("HEIGHT"));
}

void CUSTOMIMAGEDIMWIN::setTHUMBWIDTH(int value)
{
    if (QLineEdit *e = widthEdit())
        e->setText(QString::number(value));
}

void CUSTOMIMAGEDIMWIN::setTHUMBHEIGHT(int value)
{
    if (QLineEdit *e = heightEdit())
        e->setText(QString::number(value));
}

void CUSTOMIMAGEDIMWIN::PBOK()
{
    // The members are overwritten even when the check below fails, so they count as the answer
    // just after a close with 1.
    width_ = numberOf(widthEdit());
    height_ = numberOf(heightEdit());
    if (width_ > 0 && width_ < 500 && height_ > 0 && height_ < 500) {
        closeWith(1);
        return;
    }
    ERRORMSG(this, QStringLiteral("Width & height must be greater than 0 and less than 500 pixels"));
}

void CUSTOMIMAGEDIMWIN::PBCANCEL()
{
    closeWith(-1);
}
