#include "archives/repairarch.h"

#include "archives/archivedb.h"
#include "foundation/messages.h"
#include "foundation/progresswin.h"

#include <QFile>
#include <QProgressBar>

#include <utility>
#include <vector>

namespace {

const char *const extensions[] = {".dbf", ".cdx", ".fpt"};

QString file(const QString &name, const char *ext)
{
    return name + QLatin1String(ext);
}

// Copies every live record, field by field in the structure's order; false at the first
// record that cannot be copied whole, because a compaction that drops a record loses data.
bool copyLiveRecords(QWidget *owner, ARCHSERVER &from, ARCHSERVER &to)
{
    COLLECTDATAWIN progress(owner);
    progress.setCaption(QStringLiteral("Compact Archive ..."));
    progress.PB()->setRange(1, qMax(1, int(from.RecCount())));
    progress.PB()->setValue(1);
    progress.showWindow();
    bool ok = true;
    for (from.GoTop(); ok && !from.EoF(); from.Skip(1)) {
        progress.step();
        if (from.Deleted())
            continue;
        ok = to.Append();
        for (const xbase::DbField &field : archiveStructure()) {
            if (!ok)
                break;
            ok = to.FIELDPUT(field.name, from.FIELDGET(field.name));
        }
    }
    ok = to.Commit() && ok;
    to.Close();
    progress.end();
    return ok;
}

enum class Renamed { All, Undone, Stuck };

// Renames each pair in turn; when one fails, the ones done are renamed back, so the files
// stand as they were.
Renamed renameAll(const std::vector<std::pair<QString, QString>> &renames)
{
    for (size_t i = 0; i < renames.size(); ++i) {
        if (QFile::rename(renames[i].first, renames[i].second))
            continue;
        bool undone = true;
        while (i-- > 0)
            undone = QFile::rename(renames[i].second, renames[i].first) && undone;
        return undone ? Renamed::Undone : Renamed::Stuck;
    }
    return Renamed::All;
}

} // namespace

bool REPAIRARCH(QWidget *owner, const QString &name)
{
    const QString copyName = name + QLatin1Char('_');
    const QString savedName = name + QLatin1Char('$');
    bool copied = false;
    bool copyMade = false;
    if (ArchServerPtr archive = OPENARCHIVE(owner, name)) {
        if (ArchServerPtr copy = CREATENEWARCHIVE(owner, copyName)) {
            copyMade = true;
            copied = copyLiveRecords(owner, *archive, *copy);
        }
        archive->Close();
    }
    bool done = false;
    bool dropCopy = copyMade && !copied;
    if (copied) {
        for (const char *ext : extensions)
            if (QFile::exists(file(savedName, ext)))
                QFile::remove(file(savedName, ext));
        std::vector<std::pair<QString, QString>> renames;
        for (const char *ext : extensions)
            renames.push_back({file(name, ext), file(savedName, ext)});
        for (const char *ext : extensions)
            renames.push_back({file(copyName, ext), file(name, ext)});
        const Renamed renamed = renameAll(renames);
        done = renamed == Renamed::All;
        dropCopy = renamed == Renamed::Undone;
    }
    if (dropCopy) {
        // The archive stands as it was: a copy left behind would only raise the overwrite
        // question next time.
        for (const char *ext : extensions)
            QFile::remove(file(copyName, ext));
    }
    if (!done) {
        INFOMESSAGE(owner, QStringLiteral("An error occured during this proccess"));
        return false;
    }
    const QString end = QStringLiteral("\n\r");
    INFOMESSAGE(owner, QStringLiteral("Compact ended with success.") + end + QStringLiteral("Old files saved as:") + end
                           + file(savedName, ".dbf") + end + file(savedName, ".cdx") + end + file(savedName, ".fpt"));
    return true;
}
