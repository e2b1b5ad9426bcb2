// Damaged table, memo and index files give errors, never crashes (the sanitizers watch).
#include "tablefixture.h"

#include "common/testutil.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

using namespace xbasetest;
using xbase::DbServer;

namespace {
// SetUp builds a sound table of 300 records afresh for each test and keeps its three files in
// memory. A damage round calls restore, spoils one file on disk and calls exercise, so no damage
// carries over into the next round.
class DamagedTest : public TableTest {
protected:
    void SetUp() override
    {
        auto db = createArchive();
        for (int i = 0; i < 300; ++i)
            addRecord(*db, "1", QString("L%1").arg(i % 5), "\\d\\", QString("f%1").arg(i), QByteArray(200, char(i)));
        ASSERT_TRUE(db->Commit());
        // The server is closed before its files are copied, so the copies are those of a table at
        // rest.
        db.reset();
        for (const char *ext : {".dbf", ".fpt", ".cdx"})
            good_[ext] = testutil::readFile(path(QString("arch") + ext));
    }
    void restore()
    {
        // All three files go back, not just the damaged one, since opening a table may itself
        // rewrite the index.
        for (auto it = good_.begin(); it != good_.end(); ++it)
            testutil::writeFile(path("arch" + it.key()), it.value());
    }
    // Opens the table and reads everything it can; returns whether it opened.
    bool exercise(QString *error)
    {
        DbServer db(path("arch.dbf"));
        *error = db.lastError();
        // The caller has the error of the open by now. What goes wrong in the reads below is not
        // reported: they are there to run the code over damaged data.
        if (!db.isOpen())
            return false;
        // Order 0 is plain record order, so the loop runs up to and including OrderCount.
        for (int order = 0; order <= db.OrderCount(); ++order) {
            db.SetOrder(order);
            // A damaged index could lead the walk in a circle; 1000 steps leave room for the 300
            // records and still come to an end.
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

// One damage, done by cutting or by overwriting. With truncateTo at 0 or more, offset and bytes
// play no part; with -1 the bytes replace as many old ones, so the file keeps its length.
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
    // Example: "header length huge" puts ff ff at bytes 8 and 9, where the header length stands
    // low byte first, so the table claims a header of 65535 bytes.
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
        // A memo file shorter than its header says, or whose first memo is no memo, is refused
        // on open, as a damaged table or index is.
        {"memo blocks cut", ".fpt", 0, 4000, {}, false},
        {"memo length huge", ".fpt", 512 + 4, -1, QByteArray("\x7f\xff\xff\xff", 4), false},
        {"next free block far beyond the file", ".fpt", 0, -1, QByteArray("\x10\x00\x00\x00", 4), false},
        {"next free block inside the header", ".fpt", 0, -1, QByteArray("\x00\x00\x00\x02", 4), false},
        {"first memo of an unknown type", ".fpt", 512, -1, QByteArray("\x00\x00\x01\x07", 4), false},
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

TEST_F(DamagedTest, AMemoFileOfRandomBytesIsRefused)
{
    QRandomGenerator rng(11);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        restore();
        // As long as the sound memo file, so the refusal has to come from the contents and not
        // from the length.
        QByteArray data(good_[".fpt"].size(), '\0');
        for (qsizetype i = 0; i < data.size(); ++i)
            data[i] = char(rng.bounded(256));
        ASSERT_TRUE(testutil::writeFile(path("arch.fpt"), data));
        QString error;
        EXPECT_FALSE(exercise(&error));
        EXPECT_TRUE(error.contains("arch.fpt")) << error.toStdString();
    }
}

TEST_F(DamagedTest, AMemoWriteNeverGrowsTheFilePastItsDamagedHeader)
{
    // Opened while sound, then the header is damaged behind the server's back: the next memo
    // write must refuse instead of writing gigabytes away.
    DbServer db(path("arch.dbf"));
    // The open must come before the damage: with these same bytes in place, a new open is refused,
    // as the case table above shows.
    ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
    const qint64 before = QFileInfo(path("arch.fpt")).size();
    {
        QFile f(path("arch.fpt"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(QByteArray("\x10\x00\x00\x00", 4));
    }
    ASSERT_TRUE(db.GoTop());
    // 5000 characters need new blocks, and their place comes from the damaged header. The put
    // itself still succeeds; the refusal comes from Commit.
    ASSERT_TRUE(db.FIELDPUT("KEYS", QString(5000, QLatin1Char('k'))));
    EXPECT_FALSE(db.Commit());
    EXPECT_TRUE(db.lastError().contains("arch.fpt")) << db.lastError().toStdString();
    EXPECT_EQ(QFileInfo(path("arch.fpt")).size(), before);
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
        // The result is not checked, since eight random bytes may or may not hit something that
        // matters. Surviving the open and the walks is the test.
        exercise(&error);
    }
    // The sound files must still open, which shows that the refusals in these tests come from the
    // damage and not from the fixture.
    restore();
    QString error;
    EXPECT_TRUE(exercise(&error)) << error.toStdString();
}

} // namespace
