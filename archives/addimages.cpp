#include "archives/addimages.h"

#include "archives/addimageswin.h"
#include "archives/archivedb.h"
#include "archives/archivepath.h"
#include "archives/createthumb.h"
#include "archives/enterlabelwin.h"
#include "archives/showerrorswin.h"
#include "foundation/directory.h"
#include "foundation/messages.h"
#include "foundation/progresswin.h"
#include "foundation/waitwin.h"

#include <QProgressBar>

namespace {

enum class Step { Next, Stop };

Step addOne(QWidget *owner, ARCHSERVER &server, const QString &path, bool refresh, AddImagesOutcome &out)
{
    const ArchiveLocation where = splitArchivePath(path);
    QString useLabel = where.drive.isEmpty() ? QString() : GETVOLUMELABEL(where.drive);
    const QString media = where.drive.isEmpty() ? QStringLiteral("x") : GETMEDIATYPE(where.drive);
    if (media == QLatin1String("x")) {
        ERRORMSG(owner, QStringLiteral("Unknown media type for drive ") + where.drive);
        return Step::Stop;
    }
    if (useLabel.isEmpty()) {
        ENTERLABELWIN dialog(owner, where.drive);
        dialog.setCaption(QStringLiteral("Media label not found for drive ") + where.drive);
        if (dialog.showModal() != 1) {
            ERRORMSG(owner, QStringLiteral("Procedure has been stoped by the user"));
            return Step::Stop;
        }
        useLabel = dialog.NEWLABEL();
    }
    const bool found = server.SEEK2REC(media, useLabel, where.folder, where.fileName, where.fullPath());
    if (found && !refresh) {
        ++out.skipped;
        return Step::Next;
    }
    QByteArray thumb;
    QDate date;
    int width = 0, height = 0;
    qint64 size = 0;
    QString error;
    if (!CREATETHUMB(path, thumb, date, width, height, size, error)) {
        out.errors << error;
        return Step::Next;
    }
    if (!found) {
        if (!server.Append()) {
            ERRORMSG(owner, QStringLiteral("Failed to append database record"));
            return Step::Stop;
        }
        server.FIELDPUT(QStringLiteral("VLABEL"), useLabel);
        server.FIELDPUT(QStringLiteral("MEDIA"), media);
        server.FIELDPUT(QStringLiteral("FILENAME"), where.fileName);
        server.FIELDPUT(QStringLiteral("PATH"), where.folder);
        server.FIELDPUT(QStringLiteral("FULLPATH"), where.fullPath());
    }
    server.FIELDPUT(QStringLiteral("MODDATE"), date);
    server.FIELDPUT(QStringLiteral("SIZE"), rt::Value(size));
    server.FIELDPUT(QStringLiteral("WIDTH"), width);
    server.FIELDPUT(QStringLiteral("HEIGHT"), height);
    if (!found)
        server.FIELDPUT(QStringLiteral("KEYS"), rt::Value::array());
    server.FIELDPUT(QStringLiteral("COMMENTS"), QString());
    server.FIELDPUT(QStringLiteral("RGB"), thumb);
    ++(found ? out.refreshed : out.added);
    return Step::Next;
}

} // namespace

QString addImagesSummary(const AddImagesOutcome &outcome)
{
    const QString end = QStringLiteral("\n\r");
    QString text;
    if (outcome.added > 0)
        text += QString::number(outcome.added) + QStringLiteral(" file(s) added") + end;
    if (outcome.refreshed > 0)
        text += QString::number(outcome.refreshed) + QStringLiteral(" file(s) refreshed") + end;
    if (outcome.skipped > 0)
        text += QString::number(outcome.skipped) + QStringLiteral(" file(s) skipped (refresh flag was off)") + end;
    return text;
}

AddImagesOutcome addImagesToArchive(QWidget *owner, ARCHSERVER &server, const QStringList &files, bool refresh,
                                    const AddImagesHooks &hooks)
{
    AddImagesOutcome out;
    {
        COLLECTDATAWIN progress(owner);
        progress.setCaption(QStringLiteral("Creating humbnails ..."));
        progress.PB()->setRange(1, qMax(1, int(files.size())));
        progress.PB()->setValue(1);
        progress.showWindow();
        for (const QString &path : files) {
            progress.step();
            if (addOne(owner, server, path, refresh, out) == Step::Stop) {
                out.stopped = true;
                break;
            }
        }
        server.Commit();
        progress.end();
    }
    const QString summary = addImagesSummary(out);
    if (!summary.isEmpty())
        INFOMESSAGE(owner, summary);
    if (!out.errors.isEmpty()) {
        SHOWERRORSWIN errors(owner, out.errors);
        errors.showModal();
    }
    if (out.added > 0) {
        {
            PLEASEWAITWIN wait(owner, QStringLiteral("Rebuilding Archive Tree"));
            if (hooks.rebuildTree)
                hooks.rebuildTree();
            wait.end();
        }
        if (hooks.treeRebuilt)
            hooks.treeRebuilt();
    }
    return out;
}

void ADDGROUPOFIMAGES(QWidget *owner, ARCHSERVER &server, const AddImagesHooks &hooks)
{
    ADDIMAGESWIN dialog(owner);
    if (dialog.showModal() != 1)
        return;
    addImagesToArchive(owner, server, dialog.SELECTEDFILES(), dialog.OVERWRITE(), hooks);
}
