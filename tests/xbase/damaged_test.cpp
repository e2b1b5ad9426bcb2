// Damaged table, memo and index files give errors, never crashes (the sanitizers watch).
#include "tablefixture.h"

#include "common/testutil.h"

#include <QFile>
#include <QRandomGenerator>

using namespace xbasetest;
using xbase::DbServer;

namespace {
class DamagedTest : public TableTest {
protected:
    void SetUp() override
    {
        auto db = createArchive();
        for (int i = 0; i < 300; ++i)
            addRecord(*db, "1", QString("L%1").arg(i % 5), "\\d\\", QString("f%1").arg(i), QByteArray(200, char(i)));
        ASSERT_TRUE(db->Commit());
        db.reset();
        for (const char *ext : {".dbf", ".fpt", ".cdx"})
            good_[ext] = testutil::readFile(path(QString("arch") + ext));
    }
    void restore()
    {
        for (auto it = good_.begin(); it != good_.end(); ++it)
            testutil::writeFile(path("arch" + it.key()), it.value());
    }
    // Opens the table and reads everything it can; returns whether it opened.
    bool exercise(QString *error)
    {
        DbServer db(path("arch.dbf"));
        *error = db.lastError();
        if (!db.isOpen())
            return false;
        for (int order = 0; order <= db.OrderCount(); ++order) {
            db.SetOrder(order);
            int guard = 0;
            for (db.GoTop(); !db.EoF() && guard < 1000; db.Skip(1), ++guard) {
                db.FIELDGET("VLABEL");
                db.FIELDGET("KEYS");
                db.fieldGetBytes("RGB");
            }
            db.Seek("1L3");
        }
        return true;
    }
    QMap<QString, QByteArray> good_;
};

struct DamageCase {
    const char *name;
    const char *ext;
    int offset;         // where to damage; negative counts from the end
    int truncateTo;     // >= 0: cut the file to this length instead
    QByteArray bytes;   // written at offset
    bool opens;
};

TEST_F(DamagedTest, TableOfDamagedFiles)
{
    const DamageCase cases[] = {
        {"empty table", ".dbf", 0, 0, {}, false},
        {"table header cut", ".dbf", 0, 20, {}, false},
        {"field list cut", ".dbf", 0, 100, {}, false},
        {"records cut", ".dbf", 0, 2000, {}, false},
        {"unknown table type", ".dbf", 0, -1, QByteArray(1, '\x42'), false},
        {"record count too large", ".dbf", 4, -1, QByteArray("\xff\xff\xff\x0f", 4), false},
        {"field width zero", ".dbf", 32 + 16, -1, QByteArray(1, '\0'), false},
        {"header length huge", ".dbf", 8, -1, QByteArray("\xff\xff", 2), false},
        {"memo file cut to nothing", ".fpt", 0, 0, {}, false},
        {"memo blocks cut", ".fpt", 0, 4000, {}, true},
        {"memo length huge", ".fpt", 512 + 4, -1, QByteArray("\x7f\xff\xff\xff", 4), true},
        {"memo block size zero", ".fpt", 6, -1, QByteArray(2, '\0'), false},
        {"index cut to nothing", ".cdx", 0, 0, {}, false},
        {"index cut inside a tag", ".cdx", 0, 3000, {}, false},
        {"index root outside", ".cdx", 0, -1, QByteArray("\x00\x00\x00\x7f", 4), false},
        {"leaf layout garbage", ".cdx", 1024 + 20, -1, QByteArray("\x40\x40\x40\x09", 4), false},
    };
    for (const DamageCase &c : cases) {
        SCOPED_TRACE(c.name);
        restore();
        const QString file = path(QString("arch") + c.ext);
        QByteArray data = good_[c.ext];
        if (c.truncateTo >= 0) {
            data.truncate(c.truncateTo);
        } else {
            const int at = c.offset < 0 ? int(data.size()) + c.offset : c.offset;
            data.replace(at, c.bytes.size(), c.bytes);
        }
        ASSERT_TRUE(testutil::writeFile(file, data));
        QString error;
        EXPECT_EQ(exercise(&error), c.opens) << error.toStdString();
        if (!c.opens) {
            EXPECT_FALSE(error.isEmpty());
        }
    }
}

TEST_F(DamagedTest, RandomBytesInTheIndexNeverCrash)
{
    QRandomGenerator rng(7);
    for (int round = 0; round < 60; ++round) {
        restore();
        QByteArray data = good_[".cdx"];
        for (int i = 0; i < 8; ++i)
            data[int(rng.bounded(int(data.size())))] = char(rng.bounded(256));
        ASSERT_TRUE(testutil::writeFile(path("arch.cdx"), data));
        QString error;
        exercise(&error);
    }
    restore();
    QString error;
    EXPECT_TRUE(exercise(&error)) << error.toStdString();
}

} // namespace
