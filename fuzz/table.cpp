// A table with its memo and index files from the input, used as the program uses it: opened
// (again without its index when the index is refused), walked in every order both ways, with
// and without the records marked deleted, within scopes, sought, read field by field, appended
// to with texts, numbers, logicals, dates, text, binary and array memos, a record deleted, a new
// order built over whatever the records hold, and opened read-only, where every change must be
// refused. Damage must end in a refusal, never in a crash, a hang or a file grown far beyond the
// input.
#include "tablefiles.h"

#include "platform/xbase/dbserver.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QString folder()
{
    // In memory where the system offers it: the files are rewritten for every input.
    static QTemporaryDir dir(QFileInfo::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm/lumetra-fuzz-XXXXXX")
                                                                       : QDir::tempPath() + QStringLiteral("/lumetra-fuzz-XXXXXX"));
    return dir.path();
}

void readFields(xbase::DbServer &db, const xbase::DbStructure &fields)
{
    for (const xbase::DbField &field : fields) {
        db.FIELDGET(field.name);
        if (field.type == QLatin1Char('M'))
            db.fieldGetBytes(field.name);
    }
}

// Walks end at the end of the records or at the first move that fails; the bound only keeps a
// damaged order that leads in a circle from running for ever.
void walk(xbase::DbServer &db, const xbase::DbStructure &fields, long steps)
{
    const long limit = std::min(long(db.RecCount()) + 2, steps);
    long i = 0;
    for (bool moved = db.GoTop(); moved && !db.EoF() && i < limit; moved = db.Skip(1), ++i)
        readFields(db, fields);
    i = 0;
    for (bool moved = db.GoBottom(); moved && !db.BoF() && !db.EoF() && i < limit; moved = db.Skip(-1))
        ++i;
}

void walkEveryOrder(xbase::DbServer &db, const xbase::DbStructure &fields)
{
    for (int order = 0; order <= db.OrderCount(); ++order) {
        if (!db.SetOrder(order))
            continue;
        walk(db, fields, 2000);
        db.Seek(rt::Value(QStringLiteral("A")), true);
        db.Seek(rt::Value(QStringLiteral("")), false);
        if (order == 0)
            continue;
        // Scoped as the archive walks a media code or a folder: both ends on one prefix.
        for (const char *prefix : {"1", "A", "1VOL"}) {
            db.OrderScope(xbase::DbServer::BottomScope, QString::fromLatin1(prefix));
            db.OrderScope(xbase::DbServer::TopScope, QString::fromLatin1(prefix));
            walk(db, fields, 2000);
        }
        db.OrderScope(xbase::DbServer::BottomScope);
        db.OrderScope(xbase::DbServer::TopScope);
    }
}

// One value of each kind the program stores; the memo fields take text, bytes and arrays in turn.
bool writeFields(xbase::DbServer &db, const xbase::DbStructure &fields)
{
    int memo = 0;
    bool ok = true;
    for (const xbase::DbField &field : fields) {
        switch (field.type.toLatin1()) {
        case 'C': ok = db.FIELDPUT(field.name, QStringLiteral("fuzz")) && ok; break;
        case 'N': ok = db.FIELDPUT(field.name, 42) && ok; break;
        case 'L': ok = db.FIELDPUT(field.name, true) && ok; break;
        case 'D': ok = db.FIELDPUT(field.name, QDate(2024, 2, 29)) && ok; break;
        case 'M':
            switch (memo++ % 3) {
            case 0: ok = db.FIELDPUT(field.name, QStringLiteral("a memo written by the fuzzer")) && ok; break;
            case 1: ok = db.fieldPutBytes(field.name, QByteArray("\xFF\xD8\xFF\xE0 thumbnail", 15)) && ok; break;
            default: ok = db.FIELDPUT(field.name, rt::Value::array({QStringLiteral("sea"), 7})) && ok; break;
            }
            break;
        default: break;
        }
    }
    return ok;
}

QString firstCharacterField(const xbase::DbStructure &fields)
{
    for (const xbase::DbField &field : fields)
        if (field.type == QLatin1Char('C'))
            return field.name;
    return {};
}

void useForWriting(const QString &table)
{
    auto db = std::make_unique<xbase::DbServer>(table, false, false);
    if (!db->isOpen() && db->indexFailed()) {
        // The index holds only derived keys: the program goes on without it, and so does this.
        QString cdx = table;
        cdx.chop(4);
        QFile::remove(cdx + QStringLiteral(".cdx"));
        db = std::make_unique<xbase::DbServer>(table, false, false);
    }
    if (!db->isOpen())
        return;
    const xbase::DbStructure fields = db->DbStruct();
    for (bool hide : {false, true}) {
        db->setDeletedHidden(hide);
        walkEveryOrder(*db, fields);
    }
    db->SetOrder(0);
    if (db->Append()) {
        (void)writeFields(*db, fields);
        (void)db->Commit();
    }
    if (db->GoTop() && !db->EoF() && db->Delete())
        (void)db->Commit();
    walkEveryOrder(*db, fields);
    // A new order over whatever the damaged records hold.
    const QString field = firstCharacterField(fields);
    if (!field.isEmpty()) {
        const bool built = db->OrderCount() > 0 ? db->CreateOrder(QStringLiteral("FUZZ"), QString(), field)
                                                : db->CreateIndex(QString(), field);
        if (built)
            walkEveryOrder(*db, fields);
    }
    (void)db->Close();
}

// A read-only open reads what it can and changes nothing.
void useForReading(const QString &table)
{
    xbase::DbServer db(table, true, true);
    if (!db.isOpen())
        return;
    const xbase::DbStructure fields = db.DbStruct();
    walkEveryOrder(db, fields);
    if (db.GoTop() && !db.EoF())
        for (const xbase::DbField &field : fields)
            if (db.FIELDPUT(field.name, rt::Value()))
                std::abort();
    if (db.Append() || db.Delete())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzztable::TableFiles files;
    if (!fuzztable::split(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), files))
        return 0;
    const QString table = fuzztable::write(folder(), QStringLiteral("t"), files);
    useForWriting(table);
    useForReading(table);
    // A commit adds one record and one memo, an order one tag: the files grow by little,
    // whatever a damaged header claims about free space.
    const qint64 limit = qint64(size) * 4 + (1 << 20);
    for (const char *ext : {".dbf", ".fpt", ".cdx"}) {
        QString path = table;
        path.chop(4);
        if (QFileInfo(path + QLatin1String(ext)).size() > limit)
            std::abort();
    }
    return 0;
}
