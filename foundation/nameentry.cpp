/*
 * Runs a small modal dialog that edits one name and hands the result back through the caller's
 * string.
 */
#include "foundation/nameentry.h"

#include <QLineEdit>

GETNAMEWIN::GETNAMEWIN(QWidget *owner) : gui::Dialog(QStringLiteral("GETNAMEWIN"), owner)
{
    setCaption(QStringLiteral("Dialog Caption"));
}

QLineEdit *GETNAMEWIN::nameEdit() const
{
    return control<QLineEdit>(QStringLiteral("NAME"));
}

void GETNAMEWIN::setTHENAME(const QString &name)
{
    if (QLineEdit *e = nameEdit())
        e->setText(name);
}

void GETNAMEWIN::PBOK()
{
    // Blanks alone become an empty name, and the dialog still closes with 1, so callers must
    // expect true with an empty string.
    name_ = nameEdit() ? nameEdit()->text().trimmed() : QString();
    closeWith(1);
}

void GETNAMEWIN::PBCANCEL()
{
    closeWith(-1);
}

bool GETNAME(QWidget *owner, const QString &caption, QString &name)
{
    GETNAMEWIN dialog(owner);
    dialog.setCaption(caption);
    dialog.setTHENAME(name);
    // Only PBOK closes with 1; any other result leaves the caller's name untouched.
    if (dialog.showModal() != 1)
        return false;
    name = dialog.THENAME();
    return true;
}
