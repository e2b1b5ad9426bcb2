/*
 * Exercises a small settings database kept in a table, an index and a memo file. Its first record,
 * with key XXXXXX, holds the counter that new six-digit keys are drawn from; the other records are
 * filters, batch settings and web settings told apart by category. Many tests create the database
 * through the server, close it by leaving a scope, alter the files directly, and then open a new
 * server to see how it recovers or refuses. Others fork a second process to check locking, failed
 * writes and keys drawn at the same time.
 */
#include "foundation/lumetrasysserver.h"

#include "common/testutil.h"
#include "platform/system/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <functional>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SysServerTest : public ::testing::Test {
protected:
    // Sends a server built without a folder to this test's own directory. It has to be set before
    // the first server is created.
    void SetUp() override { sys::setWritableProgramFolderOverride(dir_.path()); }
    void TearDown() override { sys::setWritableProgramFolderOverride(QString()); }
    QString file(const char *name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(SysServerTest, FirstStartCreatesTheDatabaseWithItsSystemRecord)
{
    LUMETRASYSSERVER db;
    ASSERT_TRUE(db.ISVALID()) << db.LASTERRORMESSAGE().toStdString();
    EXPECT_TRUE(QFile::exists(file("lumetsys.dbf")));
    EXPECT_TRUE(QFile::exists(file("lumetsys.cdx")));
    EXPECT_TRUE(QFile::exists(file("lumetsys.fpt")));
    EXPECT_EQ(db.GETDESC("XXXXXX"), QString("System Record"));
    // The counter starts at 0, the number of the last key given out, so the first key will be
    // 000001.
    EXPECT_EQ(db.GETINFO("XXXXXX"), rt::Value::array({0}));
    // The system record has its own category and does not show up among the filters.
    EXPECT_EQ(db.GETALLFILTERDESC(), rt::Value::array());

    // A second, direct opening of the table while the server still holds it, to see what has
    // really been written.
    xbase::DbServer raw(file("lumetsys.dbf"));
    ASSERT_TRUE(raw.isOpen()) << raw.lastError().toStdString();
    EXPECT_EQ(raw.RecCount(), 1u);
    EXPECT_EQ(raw.FIELDGET("RECID"), rt::Value("XXXXXX"));
    EXPECT_EQ(raw.FIELDGET("DESC").toString().trimmed(), QString("System Record"));
    EXPECT_EQ(raw.FIELDGET("CATEGORY"), rt::Value("0"));
    ASSERT_EQ(raw.OrderCount(), 1);
    EXPECT_EQ(raw.OrderKey(1), QString("RECID"));
}

TEST_F(SysServerTest, ADatabaseThatCannotBeOpenedLeavesTheServerNotValid)
{
    // prepare sets up the damage and returns the folder to open. An empty message means that the
    // wording is not fixed, only that there is one.
    struct Case { const char *name; std::function<QString()> prepare; QString message; } cases[] = {
        {"folder is a file",
         [&] {
             testutil::writeFile(file("plain file"), "x");
             return file("plain file");
         },
         "Fail to create system database"},
        {"damaged table",
         [&] {
             testutil::writeFile(file("lumetsys.dbf"), "not a table at all");
             return dir_.path();
         },
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // prepare runs as the constructor's argument, so the damage is in place just before the
        // server looks at the folder.
        LUMETRASYSSERVER db(c.prepare());
        EXPECT_FALSE(db.ISVALID());
        if (c.message.isEmpty()) {
            EXPECT_FALSE(db.LASTERRORMESSAGE().isEmpty());
            // A table that cannot be read must be reported differently from a readable one with
            // the wrong fields.
            EXPECT_NE(db.LASTERRORMESSAGE(), QString("Unrecognized system database format"));
        } else {
            EXPECT_EQ(db.LASTERRORMESSAGE(), c.message);
        }
        // Every member answers its failure value.
        EXPECT_EQ(db.CREATENEWKEY(), QString());
        EXPECT_FALSE(db.APPENDNEWFILTER("a", rt::Value::array()));
        EXPECT_FALSE(db.APPENDNEWCFILTER("a", rt::Value::array()));
        EXPECT_FALSE(db.APPENDNEWBATCHEDIT("a", rt::Value::array()));
        EXPECT_FALSE(db.APPENDNEWHTML("a", rt::Value::array()));
        EXPECT_FALSE(db.UPDATEFILTER("XXXXXX", "a", rt::Value::array()));
        EXPECT_FALSE(db.REMOVEFILTER("XXXXXX"));
        EXPECT_EQ(db.GETINFO("XXXXXX"), rt::Value::array());
        EXPECT_EQ(db.GETDESC("XXXXXX"), QString());
        for (const rt::Value &all : {db.GETALLFILTERDESC(), db.GETALLCFILTERDESC(), db.GETALLBATCHDESC(),
                                     db.GETALLHTMLDESC()})
            EXPECT_EQ(all, rt::Value::array());
        EXPECT_FALSE(db.LASTERRORMESSAGE().isEmpty());
    }
    // Neither opening nor the failed changes may overwrite a damaged table with a fresh one.
    EXPECT_EQ(testutil::readFile(file("lumetsys.dbf")), QByteArray("not a table at all"));
}

TEST_F(SysServerTest, InfoThatIsNoArrayReadsAsAnEmptyArray)
{
    {
        // The inner scope closes the server before the table is changed behind its back.
        LUMETRASYSSERVER db;
        ASSERT_TRUE(db.APPENDNEWFILTER("Text info", rt::Value::array({1})));
    }
    {
        xbase::DbServer raw(file("lumetsys.dbf"));
        // Record 1 is the system record, so the first filter is record 2.
        ASSERT_TRUE(raw.GoTo(2));
        ASSERT_TRUE(raw.FIELDPUT("INFO", "just a text"));
        ASSERT_TRUE(raw.Commit());
    }
    LUMETRASYSSERVER db;
    EXPECT_EQ(db.GETINFO("000001"), rt::Value::array());
    // Unusable info does not take the description with it.
    EXPECT_EQ(db.GETDESC("000001"), QString("Text info"));
}

TEST_F(SysServerTest, ACounterBehindItsRowsNeverDuplicatesAKey)
{
    {
        LUMETRASYSSERVER db;
        ASSERT_TRUE(db.APPENDNEWFILTER("First", rt::Value::array({1}))) << db.LASTERRORMESSAGE().toStdString();
    }
    {
        xbase::DbServer raw(file("lumetsys.dbf"));
        ASSERT_TRUE(raw.GoTo(1));
        // Puts the counter back to 0 while key 000001 is in use, so counting on from it would give
        // 000001 a second time.
        ASSERT_TRUE(raw.FIELDPUT("INFO", rt::Value::array({0})));
        ASSERT_TRUE(raw.Commit());
    }
    // The reset counter starts again above the highest key: the first save after it works.
    LUMETRASYSSERVER db;
    EXPECT_TRUE(db.APPENDNEWFILTER("Second", rt::Value::array({2}))) << db.LASTERRORMESSAGE().toStdString();
    // The first filter still owns its key and its info.
    EXPECT_EQ(db.GETINFO("000001"), rt::Value::array({1}));
    EXPECT_TRUE(db.APPENDNEWFILTER("Third", rt::Value::array({3})));
    EXPECT_EQ(db.GETALLFILTERDESC(), rt::Value::array({rt::Value::array({"First", "000001"}),
                                                       rt::Value::array({"Second", "000002"}),
                                                       rt::Value::array({"Third", "000003"})}));
}

TEST_F(SysServerTest, ADamagedCounterRecoversFromTheHighestKey)
{
    {
        LUMETRASYSSERVER db;
        // Uses up keys 000001 to 000005.
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(db.APPENDNEWHTML(QString("web %1").arg(i), rt::Value::array({i})));
        ASSERT_TRUE(db.REMOVEFILTER("000005")); // a deleted key is never handed out again
    }
    // Four kinds of damage: no array, an empty array, a negative number, and a plausible number
    // that lies below the highest key.
    const rt::Value damaged[] = {rt::Value("not an array"), rt::Value::array(), rt::Value::array({-7}),
                                 rt::Value::array({2})};
    for (const rt::Value &counter : damaged) {
        SCOPED_TRACE(counter.toString().toStdString());
        {
            xbase::DbServer raw(file("lumetsys.dbf"));
            ASSERT_TRUE(raw.GoTo(1));
            ASSERT_TRUE(raw.FIELDPUT("INFO", counter));
            ASSERT_TRUE(raw.Commit());
        }
        LUMETRASYSSERVER db;
        const QString key = db.CREATENEWKEY();
        EXPECT_FALSE(key.isEmpty()) << db.LASTERRORMESSAGE().toStdString();
        // Must pass 5 although 000005 has been removed. No exact key is expected, because each
        // round adds a row and raises the highest one.
        EXPECT_GT(key.toInt(), 5);
        EXPECT_TRUE(db.APPENDNEWFILTER("after", rt::Value::array({9}))) << db.LASTERRORMESSAGE().toStdString();
    }
}

TEST_F(SysServerTest, ATableHeldByAnotherProgramGivesAnErrorInsteadOfAHang)
{
    {
        LUMETRASYSSERVER db;
        // The table has to exist before the fork, so that the child has something to lock.
        ASSERT_TRUE(db.ISVALID());
    }
    // Another program in the middle of a change: it holds the table's operation lock, and says
    // so through a pipe once it does.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    // The child keeps the lock until it is killed. It leaves through _exit so that it never
    // returns into the test runner, where the fixture would delete the folder the parent is still
    // using.
    if (holder == 0) {
        ::close(ready[0]);
        xbase::DbServer other(file("lumetsys.dbf"));
        const char held = other.lockTable() ? 'L' : 'F';
        if (::write(ready[1], &held, 1) != 1)
            _exit(1);
        ::pause();
        _exit(0);
    }
    ::close(ready[1]);
    char held = 0;
    // Blocks until the child has reported. The parent has closed its own write end, so a child
    // that dies early ends the read with 0 bytes instead of a hang.
    const bool told = ::read(ready[0], &held, 1) == 1;
    ::close(ready[0]);
    // The child is killed and reaped first, because FAIL returns from the test.
    if (!told || held != 'L') {
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        FAIL() << "the other process could not take the lock";
    }
    const int before = xbase::DbServer::lockWaitMs();
    // The wait limit is shared by the whole process, so it is shortened for this one opening and
    // restored before anything is checked.
    xbase::DbServer::setLockWaitMs(400);
    const auto start = std::chrono::steady_clock::now();
    // Opening needs the table lock itself, so the wait happens inside the constructor.
    LUMETRASYSSERVER db;
    const auto waited = std::chrono::steady_clock::now() - start;
    xbase::DbServer::setLockWaitMs(before);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_FALSE(db.ISVALID());
    EXPECT_TRUE(db.LASTERRORMESSAGE().contains("Cannot lock table")) << db.LASTERRORMESSAGE().toStdString();
    // Far above the 400 ms limit to allow for a slow machine, yet enough to tell a limited wait
    // from an endless one.
    EXPECT_LT(waited, std::chrono::seconds(5));
    // Once the other program is gone the database opens again.
    LUMETRASYSSERVER again;
    // The killed process never unlocked the table; its end alone must free the lock.
    EXPECT_TRUE(again.ISVALID()) << again.LASTERRORMESSAGE().toStdString();
}

// A save whose index cannot be written is no save. A program stopped half-way through a change
// of the index left its mark; the next change builds the index again, and that cannot be written
// (the index lies past the largest file offset this writer may write: from its first tag, or
// from its first tree page on, which is only written when the table lock is let go). Every
// changing member answers false and tells the index file and the reason.
TEST_F(SysServerTest, AnIndexThatCannotBeWrittenFailsTheChangeWithTheReason)
{
    {
        LUMETRASYSSERVER db;
        ASSERT_TRUE(db.ISVALID()) << db.LASTERRORMESSAGE().toStdString();
        ASSERT_TRUE(db.APPENDNEWFILTER("one", rt::Value::array({1})));
    }
    const QString index = file("lumetsys.cdx");
    for (const rlim_t limit : {rlim_t(1024), rlim_t(2048)}) {
        SCOPED_TRACE(limit);
        QFile told(file("told.txt"));
        // Removed so that the second round cannot pass on messages left by the first.
        told.remove();
        // The size limit applies to a whole process and a lowered hard limit cannot normally be
        // raised again, so it is set in a child.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Opened before the limit is set, so the failure comes from the change and not from
            // the opening.
            LUMETRASYSSERVER db;
            if (!db.ISVALID())
                _exit(10);
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit fileSize{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
            const std::function<bool()> members[] = {
                [&] { return db.UPDATEFILTER("000001", "changed", rt::Value::array({2})); },
                [&] { return db.REMOVEFILTER("000001"); },
                [&] { return db.APPENDNEWFILTER("two", rt::Value::array({3})); },
                [&] { return !db.CREATENEWKEY().isEmpty(); },
            };
            QFile out(file("told.txt"));
            if (!out.open(QIODevice::WriteOnly))
                _exit(11);
            // The step number doubles as exit code: 1 to 4 name the member that wrongly reported
            // success, while 10 to 12 mean that the preparation failed.
            int step = 0;
            for (const auto &member : members) {
                ++step;
                // Sets the mark again for each member, so that all four meet an index that must be
                // rebuilt. These 4 bytes end at offset 20, well below both limits, so this write
                // still works.
                QFile mark(index);
                const char one[4] = {1, 0, 0, 0};
                if (!mark.open(QIODevice::ReadWrite) || !mark.seek(16) || mark.write(one, 4) != 4)
                    _exit(12);
                // Closing flushes the buffered bytes, so the mark is in the file before the member
                // runs.
                mark.close();
                if (member())
                    _exit(step); // the change was told as done
                out.write(db.LASTERRORMESSAGE().toUtf8() + "\n");
            }
            // _exit does not flush the QFile buffer, so without this close the parent could find
            // the messages missing.
            out.close();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child ended by a signal has no exit code and fails here.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "member " << WEXITSTATUS(status) << " said it saved";
        const QStringList reasons = QString::fromUtf8(testutil::readFile(file("told.txt"))).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(reasons.size(), 4);
        for (const QString &reason : reasons)
            EXPECT_TRUE(reason.startsWith("Cannot write index file " + index)) << reason.toStdString();
    }
    // The next start builds the index again, and saves work.
    LUMETRASYSSERVER again;
    ASSERT_TRUE(again.ISVALID()) << again.LASTERRORMESSAGE().toStdString();
    EXPECT_TRUE(again.APPENDNEWFILTER("three", rt::Value::array({4}))) << again.LASTERRORMESSAGE().toStdString();
}

TEST_F(SysServerTest, KeysRiseAndAreNeverReused)
{
    LUMETRASYSSERVER db;
    // Nested arrays and mixed types, to show that the info comes back unchanged.
    const rt::Value matrix = rt::Value::array({"m", rt::Value::array({1, 2, 3}), true, 2.5});
    ASSERT_TRUE(db.APPENDNEWFILTER("Sharpen", matrix));
    ASSERT_TRUE(db.APPENDNEWCFILTER("Emboss", rt::Value::array({1})));
    // Key 000002 is free from here on, yet the next filter gets 000003.
    ASSERT_TRUE(db.REMOVEFILTER("000002"));
    // The description field is 30 characters wide, so 35 are cut to 30.
    ASSERT_TRUE(db.APPENDNEWFILTER(QString(35, 'd'), rt::Value::array()));
    // Trailing blanks are lost, because the field is padded with blanks and trimmed on reading.
    ASSERT_TRUE(db.APPENDNEWBATCHEDIT("Batch  ", rt::Value::array({"b"})));
    ASSERT_TRUE(db.APPENDNEWHTML("Web", rt::Value::array({"h"})));
    // Five saves used 000001 to 000005. This call uses up 000006 although no record is stored
    // under it.
    EXPECT_EQ(db.CREATENEWKEY(), QString("000006"));

    EXPECT_EQ(db.GETALLFILTERDESC(),
              rt::Value::array({rt::Value::array({"Sharpen", "000001"}), rt::Value::array({QString(30, 'd'), "000003"})}));
    EXPECT_EQ(db.GETALLCFILTERDESC(), rt::Value::array());
    EXPECT_EQ(db.GETALLBATCHDESC(), rt::Value::array({rt::Value::array({"Batch", "000004"})}));
    EXPECT_EQ(db.GETALLHTMLDESC(), rt::Value::array({rt::Value::array({"Web", "000005"})}));
    EXPECT_EQ(db.GETINFO("000001"), matrix);
    EXPECT_EQ(db.GETDESC("000003"), QString(30, 'd'));

    EXPECT_TRUE(db.UPDATEFILTER("000001", "Sharper", rt::Value::array({9})));
    EXPECT_EQ(db.GETDESC("000001"), QString("Sharper"));
    EXPECT_EQ(db.GETINFO("000001"), rt::Value::array({9}));

    // Not found: failure values. A batch setting is removed by the same member.
    EXPECT_FALSE(db.UPDATEFILTER("000002", "x", rt::Value::array()));
    EXPECT_FALSE(db.REMOVEFILTER("999999"));
    EXPECT_EQ(db.GETINFO("000002"), rt::Value::array());
    EXPECT_EQ(db.GETDESC("000002"), QString());
    EXPECT_TRUE(db.REMOVEFILTER("000004"));
    EXPECT_EQ(db.GETALLBATCHDESC(), rt::Value::array());
}

TEST_F(SysServerTest, ForeignStructureIsRefusedAndLeftAlone)
{
    // The first shape has the four expected fields and one too many; the second has the right
    // number but another name for the key field.
    const xbase::DbStructure shapes[] = {
        {{"RECID", 'C', 6, 0}, {"DESC", 'C', 30, 0}, {"CATEGORY", 'C', 1, 0}, {"INFO", 'M', 0, 0}, {"X", 'C', 1, 0}},
        {{"KEY", 'C', 6, 0}, {"DESC", 'C', 30, 0}, {"CATEGORY", 'C', 1, 0}, {"INFO", 'M', 0, 0}},
    };
    for (const xbase::DbStructure &shape : shapes) {
        ASSERT_TRUE(xbase::DbServer::create(file("lumetsys.dbf"), shape));
        // Taken after the table is made and before the server sees it, so the last check covers
        // the opening and the refused save.
        const QByteArray before = testutil::readFile(file("lumetsys.dbf"));
        LUMETRASYSSERVER db;
        EXPECT_FALSE(db.ISVALID());
        EXPECT_EQ(db.LASTERRORMESSAGE(), QString("Unrecognized system database format"));
        EXPECT_FALSE(db.APPENDNEWFILTER("x", rt::Value::array()));
        EXPECT_EQ(db.CREATENEWKEY(), QString());
        EXPECT_EQ(db.GETINFO("000001"), rt::Value::array());
        EXPECT_EQ(db.GETALLFILTERDESC(), rt::Value::array());
        EXPECT_EQ(testutil::readFile(file("lumetsys.dbf")), before);
    }
}

TEST_F(SysServerTest, MissingOrDamagedIndexIsRebuilt)
{
    {
        LUMETRASYSSERVER db;
        ASSERT_TRUE(db.APPENDNEWFILTER("One", rt::Value::array({1})));
    }
    // The empty entry stands for a missing index file, the other for an unreadable one.
    for (const QByteArray &index : {QByteArray(), QByteArray("garbage")}) {
        QFile::remove(file("lumetsys.cdx"));
        if (!index.isEmpty())
            testutil::writeFile(file("lumetsys.cdx"), index);
        LUMETRASYSSERVER db;
        ASSERT_TRUE(db.ISVALID()) << db.LASTERRORMESSAGE().toStdString();
        // The table is the source and the index can be derived from it, so losing the index loses
        // no record.
        EXPECT_EQ(db.GETDESC("000001"), QString("One"));
        EXPECT_TRUE(db.APPENDNEWHTML("Two", rt::Value::array()));
    }
}

TEST_F(SysServerTest, NoKeyPastSixDigits)
{
    {
        LUMETRASYSSERVER db;
        ASSERT_TRUE(db.ISVALID());
    }
    {
        xbase::DbServer raw(file("lumetsys.dbf"));
        // No GoTo is needed: the system record is the only one in the table, and a newly opened
        // table stands on it.
        ASSERT_TRUE(raw.FIELDPUT("INFO", rt::Value::array({999998})));
        ASSERT_TRUE(raw.Commit());
    }
    LUMETRASYSSERVER db;
    // 999998 + 1 is the last number that fits six digits. The next would need seven, so the key
    // comes back empty and a save fails with a message.
    EXPECT_EQ(db.CREATENEWKEY(), QString("999999"));
    EXPECT_EQ(db.CREATENEWKEY(), QString());
    EXPECT_FALSE(db.APPENDNEWFILTER("late", rt::Value::array()));
    EXPECT_FALSE(db.LASTERRORMESSAGE().isEmpty());
}

TEST_F(SysServerTest, TwoProcessesNeverShareAKey)
{
    {
        // Creates the database up front, so the two processes compete for keys and not over making
        // the files.
        LUMETRASYSSERVER db;
        ASSERT_TRUE(db.ISVALID());
    }
    const int each = 40;
    // Forked while no server is open: parent and child each open their own, and share no file
    // handle or lock.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LUMETRASYSSERVER db(dir_.path());
        bool ok = db.ISVALID();
        // The save stands before "&& ok", so it is tried in every round even after an earlier one
        // failed.
        for (int i = 0; i < each; ++i)
            ok = db.APPENDNEWBATCHEDIT(QString("child %1").arg(i), rt::Value::array({i})) && ok;
        _exit(ok ? 0 : 1);
    }
    LUMETRASYSSERVER db;
    for (int i = 0; i < each; ++i)
        EXPECT_TRUE(db.APPENDNEWHTML(QString("parent %1").arg(i), rt::Value::array({i})));
    int status = 0;
    // Waits for the child's last save before the lists are read.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const rt::Value batch = db.GETALLBATCHDESC(), html = db.GETALLHTMLDESC();
    EXPECT_EQ(batch.size(), each);
    EXPECT_EQ(html.size(), each);
    // The set merges equal keys, so 80 entries mean that none of the 2 * 40 keys was given out
    // twice.
    QSet<QString> keys;
    for (const rt::Value &list : {batch, html})
        for (const rt::Value &row : list.elements())
            keys.insert(row.at(1).toString());
    EXPECT_EQ(keys.size(), 2 * each);
    // 2 * 40 + 1 gives 000081: the counter took in the draws of both processes and skipped no
    // number.
    EXPECT_EQ(db.CREATENEWKEY(), QString("%1").arg(2 * each + 1, 6, 10, QChar('0')));
}

} // namespace
