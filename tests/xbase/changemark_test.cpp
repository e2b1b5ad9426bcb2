// An index change its writer never finished (the writer was killed between the record and its
// index pages) is noticed from the mark in the index header, by a new opener and by a server
// that has the table open already, and the index is built again from the table.
#include "tablefixture.h"

#include "common/testutil.h"

#include <QFile>

#include <algorithm>

using namespace xbasetest;
using xbase::DbServer;

namespace {

class ChangeMark : public TableTest {
protected:
    void SetUp() override
    {
        auto db = createArchive();
        for (int i = 0; i < 400; ++i)
            addRecord(*db, "1", QString("L%1").arg(i % 7), "\\d\\", QString("f%1").arg(i, 4, 10, QChar('0')));
        ASSERT_TRUE(db->Commit());
    }
    // What a writer killed after its record but before its index pages leaves: the record has
    // a new label, the index still the old key, and the mark is set.
    void relabelBehindTheIndex(uint32_t recno, const QByteArray &label)
    {
        QFile table(path("arch.dbf"));
        ASSERT_TRUE(table.open(QIODevice::ReadWrite));
        const QByteArray head = table.read(12);
        const int headerLength = uchar(head[8]) | (uchar(head[9]) << 8);
        const int recordLength = uchar(head[10]) | (uchar(head[11]) << 8);
        ASSERT_TRUE(table.seek(headerLength + qint64(recno - 1) * recordLength + 1));
        table.write(label.leftJustified(11, ' '));
        table.close();
        setMark();
    }
    void setMark()
    {
        QFile index(path("arch.cdx"));
        ASSERT_TRUE(index.open(QIODevice::ReadWrite));
        ASSERT_TRUE(index.seek(16));
        index.write(QByteArray("\x01\x00\x00\x00", 4));
    }
    QByteArray markWord() const { return testutil::readFile(path("arch.cdx")).mid(16, 4); }
    // The labels of the VOLUME order, walked in key order.
    static QStringList volumeWalk(DbServer &db)
    {
        QStringList labels;
        db.SetOrder("VOLUME");
        for (db.GoTop(); !db.EoF(); db.Skip(1))
            labels << db.FIELDGET("VLABEL").toString().trimmed();
        return labels;
    }
};

TEST_F(ChangeMark, ANewOpenerRebuildsTheOrders)
{
    relabelBehindTheIndex(5, "ZZZ");
    DbServer db(path("arch.dbf"));
    ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
    EXPECT_EQ(markWord(), QByteArray(4, '\0'));
    db.SetOrder("VOLUME");
    ASSERT_TRUE(db.Seek("ZZZ"));
    EXPECT_EQ(db.RecNo(), 5u);
    const QStringList labels = volumeWalk(db);
    ASSERT_EQ(labels.size(), 400);
    EXPECT_EQ(labels.last(), "ZZZ");
    EXPECT_TRUE(std::is_sorted(labels.begin(), labels.end()));
}

TEST_F(ChangeMark, ARebuiltIndexTakesNewRecordsInEachOrderOnce)
{
    relabelBehindTheIndex(7, "NEW");
    {
        DbServer db(path("arch.dbf"));
        ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
        addRecord(db, "2", "ADDED", "\\e\\", "g0001");
        ASSERT_TRUE(db.Commit()) << db.lastError().toStdString();
    }
    DbServer db(path("arch.dbf"));
    ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
    ASSERT_EQ(db.OrderCount(), 3);
    for (int order = 1; order <= db.OrderCount(); ++order) {
        ASSERT_TRUE(db.SetOrder(order));
        uint32_t walked = 0;
        for (db.GoTop(); !db.EoF(); db.Skip(1))
            ++walked;
        EXPECT_EQ(walked, 401u) << "order " << order;
    }
}

TEST_F(ChangeMark, AServerThatHasTheTableOpenRebuildsOnItsNextLock)
{
    DbServer db(path("arch.dbf"));
    ASSERT_TRUE(db.isOpen());
    ASSERT_EQ(volumeWalk(db).size(), 400);
    relabelBehindTheIndex(9, "AAA");
    EXPECT_EQ(db.RecCount(), 400u);
    db.SetOrder("VOLUME");
    ASSERT_TRUE(db.Seek("AAA")) << db.lastError().toStdString();
    EXPECT_EQ(db.RecNo(), 9u);
    EXPECT_EQ(markWord(), QByteArray(4, '\0'));
    // It goes on working with the rebuilt index.
    addRecord(db, "2", "MMM", "\\e\\", "new");
    ASSERT_TRUE(db.Commit()) << db.lastError().toStdString();
    const QStringList labels = volumeWalk(db);
    EXPECT_EQ(labels.size(), 401);
    EXPECT_TRUE(std::is_sorted(labels.begin(), labels.end()));
}

TEST_F(ChangeMark, ReadOnlyIsRefusedWithTheReason)
{
    setMark();
    DbServer db(path("arch.dbf"), true, true);
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(db.indexFailed());
    EXPECT_TRUE(db.lastError().contains("half-changed")) << db.lastError().toStdString();
    EXPECT_EQ(markWord(), QByteArray("\x01\x00\x00\x00", 4)) << "a read-only open changes nothing";
}

TEST_F(ChangeMark, EveryFinishedChangeClearsTheMark)
{
    DbServer db(path("arch.dbf"));
    ASSERT_TRUE(db.isOpen());
    addRecord(db, "3", "K", "\\f\\", "x");
    ASSERT_TRUE(db.Commit());
    EXPECT_EQ(markWord(), QByteArray(4, '\0'));
    ASSERT_TRUE(db.GoTo(3));
    ASSERT_TRUE(db.FIELDPUT("VLABEL", "CHANGED"));
    ASSERT_TRUE(db.Commit());
    EXPECT_EQ(markWord(), QByteArray(4, '\0'));
    ASSERT_TRUE(db.Delete());
    EXPECT_EQ(markWord(), QByteArray(4, '\0'));
}

} // namespace
