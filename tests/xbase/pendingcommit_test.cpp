// A commit split in two: the changes reach the files on the server's thread, and what makes them
// durable runs later on another thread, also after the table has been closed.
#include "tablefixture.h"

#include <thread>

using namespace xbasetest;
using xbase::DbServer;
using xbase::PendingCommit;

namespace {
class PendingCommitTest : public TableTest {};

TEST_F(PendingCommitTest, ChangesAreInTheFilesAtOnceAndTheSyncRunsOnAnotherThreadAfterClosing)
{
    auto db = createArchive();
    addRecord(*db, "f", "DISK", "\\photos\\", "a.jpg", QByteArray(3000, 'x'));
    PendingCommit pending;
    ASSERT_TRUE(db->beginCommit(pending)) << db->lastError().toStdString();
    {
        // Another reader sees the record and its memo before the sync has run.
        DbServer reader(path("arch.dbf"));
        ASSERT_TRUE(reader.isOpen()) << reader.lastError().toStdString();
        EXPECT_EQ(reader.RecCount(), 1u);
        EXPECT_EQ(reader.fieldGetBytes("RGB"), QByteArray(3000, 'x'));
    }
    ASSERT_TRUE(db->Close());
    db.reset();
    // The closed table's descriptors may be given to other files by now: the sync has its own.
    DbServer other(path("arch.dbf"));
    ASSERT_TRUE(other.isOpen());
    bool ok = false;
    std::thread([&] { ok = pending.run(); }).join();
    EXPECT_TRUE(ok) << pending.error().toStdString();
    EXPECT_TRUE(pending.error().isEmpty());
}

TEST_F(PendingCommitTest, AClosedTableIsRefusedAndAReadOnlyOneHasNothingToSync)
{
    auto db = createArchive();
    addRecord(*db, "f", "DISK", "\\photos\\", "a.jpg");
    ASSERT_TRUE(db->Commit());
    ASSERT_TRUE(db->Close());
    PendingCommit pending;
    EXPECT_FALSE(db->beginCommit(pending));
    EXPECT_FALSE(db->lastError().isEmpty());

    DbServer reader(path("arch.dbf"), true, true);
    ASSERT_TRUE(reader.isOpen()) << reader.lastError().toStdString();
    ASSERT_TRUE(reader.beginCommit(pending));
    EXPECT_TRUE(pending.run());
}

} // namespace
