// A table with its memo and index files from the input: opened, walked in every order both
// ways, sought, read field by field, appended to and committed. Damage must end in a refusal,
// never in a crash, a hang or a file grown far beyond the input.
#include "tablefiles.h"

#include "platform/xbase/dbserver.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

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

void walk(xbase::DbServer &db, long steps)
{
    const uint32_t count = db.RecCount();
    const long limit = long(count) + 2;
    db.GoTop();
    for (long i = 0; i < limit && i < steps && !db.EoF(); ++i) {
        for (int f = 0; f < db.FCount(); ++f)
            db.FIELDGET(db.DbStruct().at(f).name);
        db.Skip(1);
    }
    db.GoBottom();
    for (long i = 0; i < limit && i < steps && !db.BoF(); ++i)
        db.Skip(-1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzztable::TableFiles files;
    if (!fuzztable::split(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), files))
        return 0;
    const QString table = fuzztable::write(folder(), QStringLiteral("t"), files);
    {
        xbase::DbServer db(table, false, false);
        if (db.isOpen()) {
            const xbase::DbStructure fields = db.DbStruct();
            for (int order = 0; order <= db.OrderCount(); ++order) {
                if (!db.SetOrder(order))
                    continue;
                walk(db, 2000);
                db.Seek(rt::Value(QStringLiteral("A")), true);
                db.Seek(rt::Value(QStringLiteral("")), false);
            }
            db.SetOrder(0);
            if (db.Append()) {
                for (const xbase::DbField &field : fields) {
                    switch (field.type.toLatin1()) {
                    case 'C': (void)db.FIELDPUT(field.name, QStringLiteral("fuzz")); break;
                    case 'N': (void)db.FIELDPUT(field.name, 42); break;
                    case 'L': (void)db.FIELDPUT(field.name, true); break;
                    case 'M': (void)db.FIELDPUT(field.name, QStringLiteral("a memo written by the fuzzer")); break;
                    default: break;
                    }
                }
                (void)db.Commit();
            }
            db.Close();
        }
    }
    // A commit adds one record and one memo: the files grow by little, whatever a damaged
    // header claims about free space.
    const qint64 limit = qint64(size) * 4 + (1 << 20);
    for (const char *ext : {".dbf", ".fpt", ".cdx"}) {
        QString path = table;
        path.chop(4);
        if (QFileInfo(path + QLatin1String(ext)).size() > limit)
            std::abort();
    }
    return 0;
}
