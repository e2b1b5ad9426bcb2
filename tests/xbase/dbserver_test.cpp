/*
 * Checks the table server by writing small archives and reading them back, through the same
 * server, a second one, or a new one after closing. A put goes to the current record, so the tests
 * first append or move, then put, then Commit where the files or the orders must be up to date.
 * Positions are checked by record number, which shows which of several equal keys was reached. The
 * deleted setting belongs to the class and not to one server, so a test that turns it on must turn
 * it off again.
 */
#include "tablefixture.h"

#include <QDate>
#include <QFile>

using namespace xbasetest;
using xbase::DbServer;

namespace {
class DbServerTest : public TableTest {};

// One put and what the field must read afterwards. When ok is false, expected is the value an
// earlier row left there, so the rows depend on their order.
struct FieldCase {
    const char *name;
    rt::Value put;
    bool ok;
    rt::Value expected;
};

TEST_F(DbServerTest, FieldsRoundTripAndRefuseWhatDoesNotFit)
{
    auto db = createArchive();
    ASSERT_TRUE(db->Append());
    const QString longFolder = QString(60, 'p');
    // Text that is too long is cut, but a number that is too long is refused: 60 letters become 50
    // in PATH, while -1234 fits WIDTH with five characters and -12345 with six does not. Character
    // fields read back padded to their width, memo text as it was put. Five umlauts take 10 bytes
    // of VLABEL's 11, hence the single blank.
    const FieldCase cases[] = {
        {"VLABEL", "DISK", true, "DISK       "},
        {"VLABEL", "ÄÖÜÄÖÜ", true, "ÄÖÜÄÖ "}, // 11 bytes would split the sixth Ü: cut before it
        {"PATH", longFolder, true, QString(50, 'p')},
        {"SIZE", 123456789, true, 123456789},
        {"SIZE", 1234567890, false, 123456789}, // ten digits do not fit: refused, old value stays
        {"WIDTH", -1234, true, -1234},
        {"WIDTH", -12345, false, -1234},
        {"MODDATE", QDate(2024, 2, 29), true, QDate(2024, 2, 29)},
        {"SIZE", "text", false, 123456789},
        {"COMMENTS", "line one\r\nline two", true, "line one\r\nline two"},
        {"KEYS", rt::Value::array({"a", "b", rt::Value::array({1, 2.5, true})}), true,
         rt::Value::array({"a", "b", rt::Value::array({1, 2.5, true})})},
        {"KEYS", 5, false, rt::Value::array({"a", "b", rt::Value::array({1, 2.5, true})})},
    };
    for (const FieldCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(db->FIELDPUT(c.name, c.put), c.ok) << db->lastError().toStdString();
        EXPECT_EQ(db->FIELDGET(c.name), c.expected) << db->FIELDGET(c.name).debugText().toStdString();
    }
    QByteArray jpeg(5000, '\0');
    // Steps of 7 run through all 256 byte values, zero included, so a memo treated as text
    // somewhere on the way would not come back the same.
    for (int i = 0; i < jpeg.size(); ++i)
        jpeg[i] = char(i * 7);
    ASSERT_TRUE(db->fieldPutBytes("RGB", jpeg));
    ASSERT_TRUE(db->Commit());
    db.reset();

    DbServer again(path("arch.dbf"));
    ASSERT_TRUE(again.isOpen()) << again.lastError().toStdString();
    EXPECT_EQ(again.RecCount(), 1u);
    EXPECT_EQ(again.fieldGetBytes("RGB"), jpeg);
    EXPECT_EQ(again.FIELDGET("COMMENTS"), rt::Value("line one\r\nline two"));
    EXPECT_EQ(again.FIELDGET("KEYS").size(), 3);
    EXPECT_EQ(again.FIELDGET("SIZE"), rt::Value(123456789));
    EXPECT_FALSE(again.FIELDPUT("NOSUCH", 1));
}

TEST_F(DbServerTest, MemosThatGrowMoveAndOthersStay)
{
    auto db = createArchive();
    addRecord(*db, "1", "A", "\\x\\", "a.jpg");
    ASSERT_TRUE(db->FIELDPUT("COMMENTS", "short"));
    addRecord(*db, "1", "A", "\\x\\", "b.jpg");
    ASSERT_TRUE(db->FIELDPUT("COMMENTS", "second"));
    ASSERT_TRUE(db->GoTo(1));
    // The long text cannot stay where "short" was. Nothing is committed between the puts and the
    // moves, so GoTo must not lose a pending change either.
    ASSERT_TRUE(db->FIELDPUT("COMMENTS", QString(3000, 'z')));
    ASSERT_TRUE(db->GoTo(2));
    EXPECT_EQ(db->FIELDGET("COMMENTS"), rt::Value("second"));
    ASSERT_TRUE(db->GoTo(1));
    EXPECT_EQ(db->FIELDGET("COMMENTS"), rt::Value(QString(3000, 'z')));
    ASSERT_TRUE(db->FIELDPUT("COMMENTS", ""));
    ASSERT_TRUE(db->Commit());
    EXPECT_EQ(db->FIELDGET("COMMENTS"), rt::Value(""));
}

// Two servers on one table take turns, as two programs do: each keeps what it knows of the
// files between its locks, so each must still find what the other wrote since (records, memos
// at the end of the memo file, a memo rewritten in its old blocks) and never write over it.
TEST_F(DbServerTest, TwoServersTakingTurnsSeeAndKeepEachOthersRecordsAndMemos)
{
    // The creating server is closed at once, leaving just the two under test on the files.
    createArchive().reset();
    DbServer first(path("arch.dbf")), second(path("arch.dbf"));
    ASSERT_TRUE(first.isOpen() && second.isOpen()) << first.lastError().toStdString();
    DbServer *servers[] = {&first, &second};
    // Length and letter follow from n alone, so the final check can work them out again: n = 1
    // gives 38 times 'b', n = 27 gives 100 times 'b'.
    auto memoOf = [](int n) { return QByteArray(1 + (n * 37) % 300, char('a' + n % 26)); };
    const int records = 40;
    for (int n = 0; n < records; ++n) {
        DbServer &db = *servers[n % 2];
        SCOPED_TRACE(n);
        // The last append was the other server's, so a count kept from this server's own last turn
        // would be one short.
        EXPECT_EQ(db.RecCount(), uint32_t(n));
        addRecord(db, "1", n % 2 ? "SECOND" : "FIRST", "\\f\\", QString("%1.jpg").arg(n), memoOf(n));
        ASSERT_TRUE(db.FIELDPUT("COMMENTS", QString("by %1").arg(n % 2)));
        ASSERT_TRUE(db.Commit()) << db.lastError().toStdString();
        EXPECT_EQ(db.RecNo(), uint32_t(n + 1));
        // At n = 4 the first server wrote the record and the second changes its memo; this happens
        // for 8 of the 40 records.
        if (n % 5 == 4) {
            // The other one rewrites the memo of this record in its old blocks (shorter).
            DbServer &other = *servers[(n + 1) % 2];
            ASSERT_TRUE(other.GoTo(uint32_t(n + 1)));
            ASSERT_TRUE(other.FIELDPUT("COMMENTS", QString("changed")));
            ASSERT_TRUE(other.Commit()) << other.lastError().toStdString();
        }
    }
    for (DbServer *db : servers) {
        ASSERT_EQ(db->RecCount(), uint32_t(records));
        for (int n = 0; n < records; ++n) {
            SCOPED_TRACE(n);
            ASSERT_TRUE(db->GoTo(uint32_t(n + 1)));
            EXPECT_EQ(db->FIELDGET("FILENAME").toString().trimmed(), QString("%1.jpg").arg(n));
            EXPECT_EQ(db->fieldGetBytes("RGB"), memoOf(n));
            EXPECT_EQ(db->FIELDGET("COMMENTS"), rt::Value(n % 5 == 4 ? QString("changed") : QString("by %1").arg(n % 2)));
        }
        ASSERT_TRUE(db->SetOrder(2));
        // The bound stops an endless walk but lets the count reach 41, so a surplus entry still
        // shows up.
        int walked = 0;
        for (db->GoTop(); !db->EoF() && walked <= records; db->Skip(1))
            ++walked;
        EXPECT_EQ(walked, records);
    }
    // Every append stamps the table with today's date.
    QFile table(path("arch.dbf"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QByteArray header = table.read(4);
    const QDate today = QDate::currentDate();
    // The year is stored less 1900, so 2024 stands in the header as 124.
    EXPECT_EQ(QDate(1900 + uchar(header[1]), uchar(header[2]), uchar(header[3])), today);
}

TEST_F(DbServerTest, OrdersSeekScopeAndDeletedRecords)
{
    auto db = createArchive();
    addRecord(*db, "1", "ZULU", "\\b\\", "x.jpg");
    addRecord(*db, "1", "ALPHA", "\\a\\", "y.jpg");
    addRecord(*db, "3", "CD", "\\", "z.jpg");
    addRecord(*db, "1", "ALPHA", "\\a\\", "w.jpg");
    ASSERT_TRUE(db->Commit());
    EXPECT_EQ(db->OrderCount(), 3);
    EXPECT_EQ(db->OrderName(2), QString("VOLUME"));

    // Follows whatever order, scope and deleted setting are in force when it is called.
    auto walk = [&]() {
        QList<uint32_t> order;
        for (db->GoTop(); !db->EoF(); db->Skip(1))
            order << db->RecNo();
        return order;
    };
    ASSERT_TRUE(db->SetOrder(1));
    // Records 2 and 4 agree up to the file name, and "w.jpg" sorts before "y.jpg". In the VOLUME
    // order below, their keys are equal and the lower record number comes first.
    EXPECT_EQ(walk(), (QList<uint32_t>{4, 2, 1, 3}));
    ASSERT_TRUE(db->SetOrder("volume"));
    EXPECT_EQ(walk(), (QList<uint32_t>{2, 4, 3, 1}));
    ASSERT_TRUE(db->SetOrder(0));
    EXPECT_EQ(walk(), (QList<uint32_t>{1, 2, 3, 4}));
    EXPECT_FALSE(db->SetOrder(4));

    ASSERT_TRUE(db->SetOrder(1));
    // Each part is padded to its field width, 1 + 11 + 50 characters, or it would not line up with
    // the stored key. The file name is left out, so as both bounds this prefix takes in records 2
    // and 4.
    const QString key = QString("1") + QString("ALPHA").leftJustified(11) + QString("\\a\\").leftJustified(50);
    ASSERT_TRUE(db->OrderScope(DbServer::BottomScope, key));
    ASSERT_TRUE(db->OrderScope(DbServer::TopScope, key));
    EXPECT_EQ(walk(), (QList<uint32_t>{4, 2}));
    ASSERT_TRUE(db->GoBottom());
    EXPECT_EQ(db->RecNo(), 2u);
    // A call without a value lifts that bound.
    ASSERT_TRUE(db->OrderScope(DbServer::BottomScope));
    ASSERT_TRUE(db->OrderScope(DbServer::TopScope));
    EXPECT_EQ(walk().size(), 4);

    EXPECT_TRUE(db->Seek("1ZULU"));
    EXPECT_EQ(db->RecNo(), 1u);
    EXPECT_FALSE(db->Seek("2"));
    EXPECT_TRUE(db->EoF());
    EXPECT_FALSE(db->Seek("2", true));
    EXPECT_EQ(db->RecNo(), 3u); // soft seek stops on the next key
    EXPECT_FALSE(db->Seek("9", true));
    EXPECT_TRUE(db->EoF());

    // Skipping back from the first record leaves the server on it with BoF.
    ASSERT_TRUE(db->GoTop());
    ASSERT_TRUE(db->Skip(-1));
    EXPECT_TRUE(db->BoF());
    EXPECT_EQ(db->RecNo(), 4u);

    // Record 4 is the first match for key. Once deleted records are hidden, Seek must pass over it
    // to record 2, while RecCount goes on counting it.
    ASSERT_TRUE(db->GoTo(4));
    ASSERT_TRUE(db->Delete());
    DbServer::SetDeleted(true);
    EXPECT_EQ(walk(), (QList<uint32_t>{2, 1, 3}));
    EXPECT_TRUE(db->Seek(key));
    EXPECT_EQ(db->RecNo(), 2u);
    DbServer::SetDeleted(false);
    EXPECT_EQ(walk().size(), 4);
    EXPECT_EQ(db->RecCount(), 4u);

    // Changing a key field moves the record within every order.
    ASSERT_TRUE(db->GoTo(1));
    // "0" sorts before the other media, so record 1 moves from third place to first.
    ASSERT_TRUE(db->FIELDPUT("MEDIA", "0"));
    ASSERT_TRUE(db->Commit());
    ASSERT_TRUE(db->SetOrder("MEDIA"));
    EXPECT_EQ(walk().first(), 1u);
}

TEST_F(DbServerTest, CreatingRemovesStaleIndexAndMemo)
{
    auto db = createArchive();
    addRecord(*db, "1", "A", "\\", "a.jpg", "bytes");
    EXPECT_TRUE(db->Commit());
    db.reset();
    // Creating over an old table must take its index away too, or the new, empty table would open
    // with orders that point at records it does not have.
    ASSERT_TRUE(DbServer::create(path("arch.dbf"), archiveStructure()));
    EXPECT_FALSE(QFile::exists(path("arch.cdx")));
    DbServer fresh(path("arch.dbf"));
    ASSERT_TRUE(fresh.isOpen());
    EXPECT_EQ(fresh.RecCount(), 0u);
    EXPECT_EQ(fresh.OrderCount(), 0);
    EXPECT_TRUE(fresh.EoF());
    EXPECT_TRUE(fresh.BoF());
}

TEST_F(DbServerTest, IndexOutOfStepWithItsTableIsRebuilt)
{
    auto db = createArchive();
    addRecord(*db, "1", "B", "\\", "b.jpg");
    EXPECT_TRUE(db->Commit());
    db.reset();
    QFile cdx(path("arch.cdx"));
    ASSERT_TRUE(cdx.open(QIODevice::ReadOnly));
    const QByteArray indexOfOne = cdx.readAll();
    cdx.close();
    {
        // The inner scope closes this server before the old index is put back, so it cannot write
        // to the file afterwards.
        DbServer more(path("arch.dbf"));
        addRecord(more, "1", "A", "\\", "a.jpg");
        EXPECT_TRUE(more.Commit());
    }
    // Put back the index of one record: it no longer matches the table of two.
    ASSERT_TRUE(cdx.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cdx.write(indexOfOne);
    cdx.close();
    DbServer again(path("arch.dbf"));
    ASSERT_TRUE(again.isOpen()) << again.lastError().toStdString();
    ASSERT_TRUE(again.SetOrder(1));
    ASSERT_TRUE(again.GoTop());
    // The old index knows record 1 alone. Reaching record 2 first, as "A" sorts before "B", shows
    // that the order was built again from the table.
    EXPECT_EQ(again.RecNo(), 2u);
    ASSERT_TRUE(again.Skip(1));
    EXPECT_EQ(again.RecNo(), 1u);
}

} // namespace
