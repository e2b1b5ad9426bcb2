#include "archives/enterlabelwin.h"

#include "foundation/directory.h"
#include "foundation/messages.h"

#include <QLineEdit>

namespace {

VolumeLabelWriter &labelWriter()
{
    static VolumeLabelWriter writer;
    return writer;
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
    // Cut first, then trimmed: the label field holds 11 characters. A letter written as two
    // UTF-16 units is never halved.
    const QString typed = edit ? edit->text() : QString();
    qsizetype cut = qMin<qsizetype>(11, typed.size());
    if (cut < typed.size() && typed[cut].isLowSurrogate())
        --cut;
    const QString label = typed.left(cut).trimmed();
    if (label.isEmpty()) {
        ERRORMSG(this, QStringLiteral("Please enter a label"));
        return;
    }
    // The volume answers this label from now on: written onto the medium, or kept by Lumetra
    // where the system does not let us write it.
    const QString written = labelWriter() ? (labelWriter()(root_, label) ? label : QString())
                                          : setVolumeLabel(root_, label);
    if (written.isEmpty()) {
        ERRORMSG(this, SDKERRSTRING());
        return;
    }
    newLabel_ = written;
    closeWith(1);
}

void ENTERLABELWIN::PBCANCEL()
{
    closeWith(-1);
}
