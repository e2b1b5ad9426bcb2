#include "archives/enterlabelwin.h"

#include "foundation/messages.h"
#include "platform/system/lasterror.h"

#include <QLineEdit>

#include <cerrno>

namespace {

VolumeLabelWriter &labelWriter()
{
    static VolumeLabelWriter writer;
    return writer;
}

// Mounted file systems here have no call that relabels them without privileges: the medium
// refuses, and the user can only cancel.
bool systemWriteLabel(const QString &, const QString &)
{
    sys::setLastError(EPERM);
    return false;
}

} // namespace

void setVolumeLabelWriter(VolumeLabelWriter writer)
{
    labelWriter() = std::move(writer);
}

ENTERLABELWIN::ENTERLABELWIN(QWidget *owner, const QString &driveRoot)
    : gui::Dialog(QStringLiteral("ENTERLABELWIN"), owner)
{
    setCaption(QStringLiteral("Media without label found ..."));
    POSTINIT(driveRoot);
}

void ENTERLABELWIN::POSTINIT(const QString &driveRoot)
{
    root_ = driveRoot;
}

void ENTERLABELWIN::PBOK()
{
    const QLineEdit *edit = control<QLineEdit>(QStringLiteral("LABEL"));
    // Cut first, then trimmed: the label field holds 11 characters.
    const QString label = (edit ? edit->text() : QString()).left(11).trimmed();
    if (label.isEmpty()) {
        ERRORMSG(this, QStringLiteral("Please enter a label"));
        return;
    }
    const bool written = labelWriter() ? labelWriter()(root_, label) : systemWriteLabel(root_, label);
    if (!written) {
        ERRORMSG(this, SDKERRSTRING());
        return;
    }
    newLabel_ = label;
    closeWith(1);
}

void ENTERLABELWIN::PBCANCEL()
{
    closeWith(-1);
}
