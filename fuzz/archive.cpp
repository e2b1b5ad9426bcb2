// A damaged archive (its table, memo and index files from the input, as for the table target)
// as the program meets it: opened with the structure check (the index built again when it alone
// is damaged), every record read as the explorer and the search read it, its keyword arrays
// tested with CHECKKEYWORDS and the record found again with LOCATEREC, then compacted and opened
// again. Message boxes are answered by a recording answerer. Damage must end in a message, never
// in a crash or a hang; a compaction that reports success must leave an archive that opens.
#include "tablefiles.h"

#include "archives/archivedb.h"
#include "archives/archivesearch.h"
#include "archives/repairarch.h"
#include "platform/gui/uiseam.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

gui::RecordingAnswerer &answers()
{
    static gui::RecordingAnswerer recording;
    return recording;
}

QString folder()
{
    static QTemporaryDir dir(QFileInfo::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm/lumetra-fuzz-XXXXXX")
                                                                       : QDir::tempPath() + QStringLiteral("/lumetra-fuzz-XXXXXX"));
    return dir.path();
}

void readRecords(ARCHSERVER &db)
{
    const long limit = long(db.RecCount()) + 2;
    QStringList paths;
    db.SetOrder(1);
    long i = 0;
    for (bool moved = db.GoTop(); moved && !db.EoF() && i < limit; moved = db.Skip(1), ++i) {
        const rt::Value keys = db.FIELDGET(QStringLiteral("KEYS"));
        for (bool all : {false, true})
            for (bool exact : {false, true})
                for (bool caseSensitive : {false, true})
                    archives::CHECKKEYWORDS({QStringLiteral("SEA"), QString()}, keys, all, exact, caseSensitive);
        db.FIELDGET(QStringLiteral("COMMENTS"));
        db.FIELDGET(QStringLiteral("MODDATE"));
        db.FIELDGET(QStringLiteral("SIZE"));
        db.fieldGetBytes(QStringLiteral("RGB"));
        paths << db.FIELDGET(QStringLiteral("MEDIA")).toString() + QLatin1Char('\n')
                     + db.FIELDGET(QStringLiteral("VLABEL")).toString() + QLatin1Char('\n')
                     + db.FIELDGET(QStringLiteral("FULLPATH")).toString();
    }
    for (const QString &p : paths) {
        const QStringList parts = p.split(QLatin1Char('\n'));
        db.LOCATEREC(parts.value(0), parts.value(1), parts.value(2));
    }
    archives::SearchCriteria all;
    all.mediaTypes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    all.imageTypes = {QStringLiteral("JPG"), QStringLiteral("PNG")};
    all.keywords = {QStringLiteral("SEA")};
    archives::runArchiveSearch(db, all, {});
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    static gui::ScopedAnswerer scoped(&answers());
    INITARCHIVESTRUCTURE();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzztable::TableFiles files;
    if (!fuzztable::split(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), files))
        return 0;
    QDir dir(folder());
    for (const QString &f : dir.entryList(QDir::Files))
        dir.remove(f);
    const QString name = dir.filePath(QStringLiteral("arch"));
    fuzztable::write(dir.path(), QStringLiteral("arch"), files);
    answers().clear();
    if (ArchServerPtr db = OPENARCHIVE(nullptr, name))
        readRecords(*db);
    if (REPAIRARCH(nullptr, name)) {
        ArchServerPtr compacted = OPENARCHIVE(nullptr, name);
        if (!compacted)
            std::abort();
        readRecords(*compacted);
    }
    const qint64 limit = qint64(size) * 4 + (1 << 20);
    for (const QString &f : dir.entryList(QDir::Files))
        if (QFileInfo(dir.filePath(f)).size() > limit)
            std::abort();
    return 0;
}
