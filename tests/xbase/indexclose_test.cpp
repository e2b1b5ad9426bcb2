// The index's pages and its closing header are written when the table lock is let go; when that
// fails (here: the index lies past the largest file offset the writer may write), the change is
// not reported as done: Commit and Close answer false with the index's reason, and the next
// opener finds the change mark and builds the index again from the table.
#include "tablefixture.h"

#include <QFile>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace xbasetest;
using xbase::DbServer;

namespace {

class IndexClose : public TableTest {
protected:
    // The archive table with three records, committed and closed.
    void makeTable()
    {
        auto db = createArchive();
        for (int i = 0; i < 3; ++i)
            addRecord(*db, "1", "VOL", "\\d\\", QString("f%1").arg(i));
        ASSERT_TRUE(db->Commit());
    }
};

// What the writer saw, as its exit code.
enum Outcome { CommitFailedAndCloseFailed = 0, CommitSucceeded = 1, CloseSucceeded = 2, NotOpen = 3 };

TEST_F(IndexClose, AnIndexThatCannotBeClosedFailsCommitAndClose)
{
    ASSERT_NO_FATAL_FAILURE(makeTable());
    const QString table = path("arch.dbf");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The table's records and the index's header page lie below 1 KiB, its tag pages above.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        DbServer db(table);
        if (!db.isOpen())
            _exit(NotOpen);
        const bool committed = db.GoTo(1) && db.FIELDPUT("VLABEL", QString("ZZZ")) && db.Commit();
        if (committed || !db.lastError().startsWith("Cannot write index file"))
            _exit(CommitSucceeded);
        const bool closed = db.GoTo(2) && db.FIELDPUT("VLABEL", QString("YYY")) && db.Close();
        _exit(closed || !db.lastError().startsWith("Cannot write index file") ? CloseSucceeded
                                                                             : CommitFailedAndCloseFailed);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), CommitFailedAndCloseFailed);

    DbServer db(table);
    ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
    EXPECT_EQ(db.notices(), QStringList{"Index " + path("arch.cdx") + " was rebuilt: a program stopped while changing it"});
    ASSERT_TRUE(db.SetOrder(2));
    EXPECT_TRUE(db.Seek(QString("ZZZ")));
    EXPECT_EQ(db.RecNo(), 1u);
}

// Counting the records takes the lock too, and with it may build again an index another program
// left half-changed; when that cannot be written (from its first tag on: while the lock is taken;
// from its first tree page on: when it is let go) the count says so instead of passing for one.
TEST_F(IndexClose, ACountWhoseIndexCannotBeBuiltAgainSaysSo)
{
    for (const rlim_t limit : {rlim_t(1024), rlim_t(2048)}) {
        SCOPED_TRACE(limit);
        ASSERT_NO_FATAL_FAILURE(makeTable());
        const QString table = path("arch.dbf");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            DbServer db(table);
            if (!db.isOpen())
                _exit(NotOpen);
            bool ok = false;
            if (db.RecCount(&ok) != 3 || !ok)
                _exit(10);
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit fileSize{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
            // Another program stopped half-way through a change: its mark is in the index.
            QFile index(path("arch.cdx"));
            const char one[4] = {1, 0, 0, 0};
            if (!index.open(QIODevice::ReadWrite) || !index.seek(16) || index.write(one, 4) != 4)
                _exit(11);
            index.close();
            (void)db.RecCount(&ok);
            _exit(!ok && db.lastError().startsWith("Cannot write index file") ? 0 : 12);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

} // namespace
