// The shell's archive commands: open, create and compact an archive database.
#include "shell/mainshellwindow.h"

#include "foundation/messages.h"
#include "foundation/settings.h"
#include "platform/gui/childwindow.h"
#include "platform/gui/uiseam.h"
#include "shell/windowplacement.h"

#include <QFileInfo>

namespace {

const QString archiveFilter = QStringLiteral("archive database (*.dbf)");

} // namespace

// Gives the first file chosen, or an empty string when the dialog returns none, which the commands
// below take as a cancel.
QString MAINSHELLWINDOW::askArchiveFile(bool save, const QString &caption, const QString &initialName)
{
    gui::FileDialogRequest request;
    request.owner = this;
    request.kind = save ? gui::FileDialogKind::Save : gui::FileDialogKind::Open;
    request.caption = caption;
    request.fileName = initialName;
    request.filters = {archiveFilter};
    const QStringList chosen = gui::fileDialog(request);
    return chosen.isEmpty() ? QString() : chosen.first();
}

// Takes over the server and hands it on to the new explorer. Callers must have checked that
// tools_.makeArchiveExplorer is set, since it is called here without a test.
void MAINSHELLWINDOW::showArchiveExplorer(ArchiveServer server, const QString &name)
{
    gui::ChildWindow *explorer = tools_.makeArchiveExplorer(this, std::move(server), name);
    if (!explorer)
        return;
    // The stored placement is applied last, so the cascade of the other windows cannot undo it.
    WINDOWCASCADE();
    placeChildWindow(explorer, readPlacement(QStringLiteral("Archive")));
}

void MAINSHELLWINDOW::OPENARCHIVE()
{
    // Both functions are tested before the dialog, so the user is not asked for a file that could
    // then not be opened or shown.
    if (!tools_.openArchive || !tools_.makeArchiveExplorer)
        return;
    const QString last = ORVAN_QUERYRTREGSTRING(QStringLiteral("Last Used"), QStringLiteral("Archive"));
    QString initial = QStringLiteral("*.dbf");
    // The stored name carries no extension: a stored "trip" offers "trip.dbf" if that file still
    // exists, otherwise the dialog starts with "*.dbf".
    if (!last.isEmpty() && QFileInfo(last + QStringLiteral(".dbf")).isFile())
        initial = last + QStringLiteral(".dbf");
    const QString chosen = askArchiveFile(false, QStringLiteral("Open archive database"), initial);
    if (chosen.isEmpty())
        return;
    const QString name = archiveName(chosen);
    // The comparison is case-sensitive, so "Trip" and "trip" count as two archives. It works on
    // the result of archiveName, the same form that is passed to the explorer.
    if (openArchiveList().contains(name, Qt::CaseSensitive)) {
        WARNINGMSG(this, QStringLiteral("This archive is already opened"));
        return;
    }
    ArchiveServer server = tools_.openArchive(this, name);
    if (!server)
        return;
    // Stored only once the archive has opened, so a failed try leaves the earlier name as the next
    // suggestion.
    ORVAN_SETRTREGSTRING(QStringLiteral("Last Used"), QStringLiteral("Archive"), name);
    showArchiveExplorer(std::move(server), name);
}

// Follows the same path as OPENARCHIVE, but tells the user itself when no server comes back, and
// leaves the "Last Used" setting as it was.
void MAINSHELLWINDOW::NEWARCHIVE()
{
    if (!tools_.createNewArchive || !tools_.makeArchiveExplorer)
        return;
    const QString chosen = askArchiveFile(true, QStringLiteral("Create a new archive database"), QStringLiteral("*.dbf"));
    if (chosen.isEmpty())
        return;
    const QString name = archiveName(chosen);
    // Replacing the files of an archive that an explorer has open would destroy its data under it.
    if (openArchiveList().contains(name, Qt::CaseSensitive)) {
        WARNINGMSG(this, QStringLiteral("This archive is already opened"));
        return;
    }
    ArchiveServer server = tools_.createNewArchive(this, name);
    if (!server) {
        ERRORMSG(this, QStringLiteral("Failed to create new archive database"));
        return;
    }
    showArchiveExplorer(std::move(server), name);
}

// Works on an archive that no explorer has open, and opens none afterwards. It needs only
// tools_.repairArchive, so it can run where the explorer function is not set.
void MAINSHELLWINDOW::COMPACTARCHIVE()
{
    if (!tools_.repairArchive)
        return;
    const QString chosen = askArchiveFile(false, QStringLiteral("Compact archive database"), QStringLiteral("*.dbf"));
    if (chosen.isEmpty())
        return;
    const QString name = archiveName(chosen);
    // Tested after the dialog because the name is known only then; an open archive is refused
    // before repairArchive is called on it.
    if (openArchiveList().contains(name, Qt::CaseSensitive)) {
        WARNINGMSG(this, QStringLiteral("This archive is opened."));
        return;
    }
    tools_.repairArchive(this, name);
}
