#include "archives/repairarch.h"

#include "archives/archivedb.h"
#include "foundation/messages.h"
#include "foundation/progresswin.h"
#include "platform/system/lasterror.h"
#include "platform/system/safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QProgressBar>

#include <utility>
#include <vector>

namespace {

const char *const extensions[] = {".dbf", ".cdx", ".fpt"};
const char *const copyPhase = "copy";
const char *const swapPhase = "swap";

QString lineEnd()
{
    return QStringLiteral("\n\r");
}

QString file(const QString &name, const char *ext)
{
    return name + QLatin1String(ext);
}

QString copyOf(const QString &name)
{
    return name + QLatin1Char('_');
}

QString savedOf(const QString &name)
{
    return name + QLatin1Char('$');
}

bool writeNote(const QString &name, const char *phase, QString *reason)
{
    if (sys::writeFileSafely(compactionNote(name), QByteArray(phase) + '\n'))
        return true;
    *reason = QStringLiteral("Cannot write ") + compactionNote(name) + QStringLiteral(": ")
              + sys::errorText(sys::lastError());
    return false;
}

// Removes the table, index and memo file of a set that exist; false with the reason at the
// first that stays.
bool removeSet(const QString &name, QString *reason = nullptr)
{
    for (const char *ext : extensions) {
        const QString path = file(name, ext);
        if (QFileInfo::exists(path) && !QFile::remove(path)) {
            if (reason)
                *reason = QStringLiteral("Cannot remove ") + path;
            return false;
        }
    }
    return true;
}

// The files of the archive, its saved set and its copy that exist, one a line.
QString filesThatExist(const QString &name)
{
    QString text;
    for (const QString &set : {name, savedOf(name), copyOf(name)})
        for (const char *ext : extensions)
            if (QFileInfo::exists(file(set, ext)))
                text += lineEnd() + file(set, ext);
    return text;
}

QString savedFilesText(const QString &name)
{
    QString text = QStringLiteral("Old files saved as:");
    for (const char *ext : extensions)
        text += lineEnd() + file(savedOf(name), ext);
    return text;
}

// Copies every live record, field by field in the structure's order; false with the reason at
// the first record that cannot be read or copied whole, because a compaction that drops a
// record loses data.
bool copyLiveRecords(QWidget *owner, ARCHSERVER &from, ARCHSERVER &to, QString *reason)
{
    COLLECTDATAWIN progress(owner);
    progress.setCaption(QStringLiteral("Compact Archive ..."));
    progress.PB()->setRange(1, qMax(1, int(from.RecCount())));
    progress.PB()->setValue(1);
    progress.showWindow();
    bool ok = from.GoTop();
    const xbase::DbServer *failed = &from;
    while (ok && !from.EoF()) {
        progress.step();
        if (!from.Deleted()) {
            ok = to.Append();
            failed = ok ? &from : &to;
            // A field that cannot be read (a damaged memo) stops the copy rather than be copied empty.
            for (const xbase::DbField &field : archiveStructure()) {
                rt::Value value;
                if (!ok)
                    break;
                ok = from.getField(field.name, value);
                if (ok && !to.FIELDPUT(field.name, value)) {
                    ok = false;
                    failed = &to;
                }
            }
        }
        ok = ok && from.Skip(1);
    }
    if (ok && !to.Commit()) {
        ok = false;
        failed = &to;
    }
    if (!ok)
        *reason = failed->lastError();
    if (!to.Close() && ok) {
        ok = false;
        *reason = to.lastError();
    }
    progress.end();
    return ok;
}

enum class Renamed { All, Undone, Stuck };

// Renames each pair in turn; when one fails, the ones done are renamed back, so the files
// stand as they were.
Renamed renameAll(const std::vector<std::pair<QString, QString>> &renames, QString *reason)
{
    for (size_t i = 0; i < renames.size(); ++i) {
        QFile from(renames[i].first);
        if (from.rename(renames[i].second))
            continue;
        *reason = QStringLiteral("Cannot rename ") + renames[i].first + QStringLiteral(" to ") + renames[i].second
                  + QStringLiteral(": ") + from.errorString();
        bool undone = true;
        while (i-- > 0)
            undone = QFile::rename(renames[i].second, renames[i].first) && undone;
        return undone ? Renamed::Undone : Renamed::Stuck;
    }
    return Renamed::All;
}

// Everything of a compaction after the archive is open; the archive stays open (exclusively)
// until the files stand under their new names, so no other program opens one half-renamed.
bool compact(QWidget *owner, const QString &name, ARCHSERVER &archive, QString *reason)
{
    const QString copyName = copyOf(name);
    ArchServerPtr copy = CREATENEWARCHIVE(owner, copyName, reason);
    if (!copy) {
        // A copy that failed part-way was made by this compaction (declining leaves no reason).
        if (!reason->isEmpty())
            removeSet(copyName);
        return false;
    }
    const QString note = compactionNote(name);
    // From here on the copy is ours, and the note tells an opener after a stop that it is.
    if (!writeNote(name, copyPhase, reason) || !copyLiveRecords(owner, archive, *copy, reason)) {
        copy->Close();
        copy.reset();
        removeSet(copyName);
        QFile::remove(note);
        return false;
    }
    copy.reset();
    if (!removeSet(savedOf(name), reason) || !writeNote(name, swapPhase, reason)) {
        removeSet(copyName);
        QFile::remove(note);
        return false;
    }
    std::vector<std::pair<QString, QString>> renames;
    for (const char *ext : extensions)
        renames.push_back({file(name, ext), file(savedOf(name), ext)});
    for (const char *ext : extensions)
        renames.push_back({file(copyName, ext), file(name, ext)});
    switch (renameAll(renames, reason)) {
    case Renamed::All:
        QFile::remove(note);
        return true;
    case Renamed::Undone:
        // The archive stands as it was: a copy left behind would only raise the overwrite
        // question next time.
        removeSet(copyName);
        QFile::remove(note);
        return false;
    case Renamed::Stuck:
        // The note stays: the next open finishes the renames.
        *reason += lineEnd() + QStringLiteral("The archive's records are in these files:") + filesThatExist(name);
        return false;
    }
    return false;
}

// The renames a stopped compaction had still to do, in the same order; each set's files are
// looked at as they stand, so any stop between two renames is finished the same way.
bool finishRenames(const QString &name, QString *reason)
{
    for (const char *ext : extensions) {
        const QString live = file(name, ext), copy = file(copyOf(name), ext), saved = file(savedOf(name), ext);
        if (!QFileInfo::exists(copy) || !QFileInfo::exists(live))
            continue;
        if (QFileInfo::exists(saved) || !QFile::rename(live, saved)) {
            *reason = QStringLiteral("Cannot rename ") + live + QStringLiteral(" to ") + saved;
            return false;
        }
    }
    for (const char *ext : extensions) {
        const QString live = file(name, ext), copy = file(copyOf(name), ext);
        if (QFileInfo::exists(copy) && !QFile::rename(copy, live)) {
            *reason = QStringLiteral("Cannot rename ") + copy + QStringLiteral(" to ") + live;
            return false;
        }
    }
    return true;
}

} // namespace

QString compactionNote(const QString &name)
{
    return name + QStringLiteral(".compacting");
}

bool recoverCompaction(QWidget *owner, const QString &name)
{
    const QString note = compactionNote(name);
    QFile noteFile(note);
    if (!noteFile.exists()) {
        // No compaction of ours is under way, yet the table is gone while a saved set or a copy
        // stands beside it (an older program stopped between its renames): the user is told where
        // the records are rather than nothing at all.
        const bool orphans = QFileInfo::exists(file(savedOf(name), ".dbf")) || QFileInfo::exists(file(copyOf(name), ".dbf"));
        if (QFileInfo::exists(file(name, ".dbf")) || !orphans)
            return true;
        ERRORMSG(owner, QStringLiteral("The archive table ") + file(name, ".dbf")
                            + QStringLiteral(" is missing. The archive's records are in these files:")
                            + filesThatExist(name));
        return false;
    }
    const QByteArray phase = noteFile.open(QIODevice::ReadOnly) ? noteFile.readAll().trimmed() : QByteArray();
    noteFile.close();
    const QString stopped = QStringLiteral("The compaction of the archive ") + name
                            + QStringLiteral(" was stopped before it ended");
    QString reason;
    if (phase == swapPhase) {
        if (!finishRenames(name, &reason) || !QFile::remove(note)) {
            ERRORMSG(owner, stopped + QStringLiteral(" and cannot be finished: ")
                                + (reason.isEmpty() ? QStringLiteral("cannot remove ") + note : reason) + lineEnd()
                                + QStringLiteral("The archive's records are in these files:") + filesThatExist(name));
            return false;
        }
        INFOMESSAGE(owner, stopped + QStringLiteral("; it has now been finished.") + lineEnd() + savedFilesText(name));
        return true;
    }
    // The copy was still being made: the archive's own files were never touched.
    if (phase != copyPhase || !QFileInfo::exists(file(name, ".dbf")) || !removeSet(copyOf(name), &reason)
        || !QFile::remove(note)) {
        ERRORMSG(owner, stopped + QStringLiteral(" and cannot be undone")
                            + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason) + lineEnd()
                            + QStringLiteral("The archive's records are in these files:") + filesThatExist(name));
        return false;
    }
    INFOMESSAGE(owner, stopped + QStringLiteral("; its unfinished copy has been removed and the archive is as it was."));
    return true;
}

bool REPAIRARCH(QWidget *owner, const QString &name)
{
    ArchServerPtr archive = openArchive(owner, name, true);
    QString reason;
    const bool done = archive && compact(owner, name, *archive, &reason);
    if (archive && !archive->Close() && reason.isEmpty())
        reason = archive->lastError();
    if (!done) {
        INFOMESSAGE(owner, QStringLiteral("An error occured during this proccess")
                               + (reason.isEmpty() ? QString() : lineEnd() + reason));
        return false;
    }
    INFOMESSAGE(owner, QStringLiteral("Compact ended with success.") + lineEnd() + savedFilesText(name));
    return true;
}
