// Appending to a table on a disk that fills up: the append that fails leaves no record, blank
// or otherwise, and the table with its orders stays as it was after the last good commit.
#include "tablefixture.h"

#include "common/fulldisk.h"

using namespace xbasetest;
using testutil::FullDisk;
using xbase::DbServer;

namespace {

TEST(FullDiskAppend, TheFailedAppendLeavesNoRecord)
{
    FullDisk disk(256);
    LUMETRA_NEED_FULL_DISK(disk);
    const QString table = disk.path("arch.dbf");
    QString error;
    ASSERT_TRUE(DbServer::create(table, archiveStructure(), &error)) << error.toStdString();
    uint32_t committed = 0;
    {
        DbServer db(table);
        ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
        ASSERT_TRUE(db.CreateIndex(disk.path("arch.cdx"), "MEDIA + VLABEL + PATH + FILENAME"));
        ASSERT_TRUE(db.CreateOrder("VOLUME", disk.path("arch.cdx"), "VLABEL"));
        ASSERT_TRUE(db.CreateOrder("MEDIA", disk.path("arch.cdx"), "MEDIA"));
        ASSERT_TRUE(disk.fill());
        disk.empty(); // room again, then taken by the table itself
        // Records with a thumbnail-sized memo until the disk is full: the last one must fail.
        bool failed = false;
        for (int i = 0; i < 10000 && !failed; ++i) {
            ASSERT_TRUE(db.Append());
            // Writes into the full disk may fail here already; the commit below is what must tell.
            (void)db.FIELDPUT("MEDIA", "1");
            (void)db.FIELDPUT("VLABEL", QString("L%1").arg(i % 9));
            (void)db.FIELDPUT("PATH", "\\photos\\");
            (void)db.FIELDPUT("FILENAME", QString("f%1").arg(i));
            (void)db.fieldPutBytes("RGB", QByteArray(3000 + i % 700, char(i)));
            if (db.Commit())
                ++committed;
            else
                failed = true;
        }
        ASSERT_TRUE(failed) << "the disk never filled";
        EXPECT_FALSE(db.lastError().isEmpty());
        EXPECT_EQ(db.RecCount(), committed);
    }
    DbServer db(table);
    ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
    EXPECT_EQ(db.RecCount(), committed);
    for (uint32_t r = 1; r <= db.RecCount(); ++r) {
        ASSERT_TRUE(db.GoTo(r));
        EXPECT_EQ(db.FIELDGET("FILENAME").toString().trimmed(), QString("f%1").arg(r - 1));
        EXPECT_EQ(db.fieldGetBytes("RGB").size(), 3000 + int(r - 1) % 700);
    }
    for (int order = 1; order <= 3; ++order) {
        db.SetOrder(order);
        uint32_t walked = 0;
        for (db.GoTop(); !db.EoF(); db.Skip(1))
            ++walked;
        EXPECT_EQ(walked, committed) << db.OrderName(order).toStdString();
    }
}

} // namespace
