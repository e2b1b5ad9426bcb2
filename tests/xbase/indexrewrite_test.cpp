// Writing an index file anew (a rebuild on open or at a lock, a new index, a tag added or
// replaced) that fails part-way, on a full disk or in a killed process, leaves the old index
// byte for byte and nothing else behind; the next plain open finds every key. A rebuild that
// succeeds gives the file a fresh build gives, and a server that has the table open goes on with
// the new file.
#include "tablefixture.h"

#include "common/fulldisk.h"
#include "common/testutil.h"

#include "platform/system/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace xbasetest;
using testutil::FullDisk;
using xbase::DbServer;

namespace {

QString label(int i) { return QStringLiteral("L%1").arg(i % 13); }
QString folder(int i) { return QStringLiteral("\\d%1\\").arg(i % 5); }
QString fileName(int i) { return QStringLiteral("f%1").arg(i, 5, 10, QChar('0')); }
QString media(int i) { return QString::number(i % 4); }
// The key of the first order of record i, as Seek takes it.
QString recordKey(int i)
{
    return media(i) + label(i).leftJustified(11, ' ') + folder(i).leftJustified(50, ' ') + fileName(i);
}
QString indexOf(const QString &table) { return table.left(table.size() - 4) + QStringLiteral(".cdx"); }

void appendRecords(DbServer &db, int from, int to)
{
    for (int i = from; i < to; ++i) {
        ASSERT_TRUE(db.Append()) << db.lastError().toStdString();
        ASSERT_TRUE(db.FIELDPUT("MEDIA", media(i)));
        ASSERT_TRUE(db.FIELDPUT("VLABEL", label(i)));
        ASSERT_TRUE(db.FIELDPUT("PATH", folder(i)));
        ASSERT_TRUE(db.FIELDPUT("FILENAME", fileName(i)));
    }
    ASSERT_TRUE(db.Commit()) << db.lastError().toStdString();
}

void createOrders(DbServer &db, const QString &index)
{
    ASSERT_TRUE(db.CreateIndex(index, "MEDIA + VLABEL + PATH + FILENAME")) << db.lastError().toStdString();
    ASSERT_TRUE(db.CreateOrder("VOLUME", index, "VLABEL")) << db.lastError().toStdString();
    ASSERT_TRUE(db.CreateOrder("MEDIA", index, "MEDIA")) << db.lastError().toStdString();
}

// The archive table with count records, its three orders built over them, closed.
void makeArchive(const QString &table, int count)
{
    QString error;
    ASSERT_TRUE(DbServer::create(table, archiveStructure(), &error)) << error.toStdString();
    DbServer db(table);
    ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
    ASSERT_NO_FATAL_FAILURE(appendRecords(db, 0, count));
    ASSERT_NO_FATAL_FAILURE(createOrders(db, indexOf(table)));
    ASSERT_TRUE(db.Close()) << db.lastError().toStdString();
}

// What a writer stopped half-way through an index change leaves in the header.
void setChangeMark(const QString &table)
{
    QFile index(indexOf(table));
    ASSERT_TRUE(index.open(QIODevice::ReadWrite));
    ASSERT_TRUE(index.seek(16));
    ASSERT_EQ(index.write(QByteArray("\x01\x00\x00\x00", 4)), 4);
}

void writeWhole(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Opens the table as the next user would: it opens, and every order finds every record.
void expectEveryKeyFound(const QString &table, int count)
{
    DbServer db(table);
    ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
    ASSERT_EQ(db.OrderCount(), 3);
    ASSERT_EQ(db.RecCount(), uint32_t(count));
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(db.SetOrder(1));
        ASSERT_TRUE(db.Seek(recordKey(i))) << recordKey(i).toStdString() << ": " << db.lastError().toStdString();
        EXPECT_EQ(db.FIELDGET("FILENAME").toString().trimmed(), fileName(i));
        ASSERT_TRUE(db.SetOrder("VOLUME"));
        EXPECT_TRUE(db.Seek(label(i))) << label(i).toStdString();
        ASSERT_TRUE(db.SetOrder("MEDIA"));
        EXPECT_TRUE(db.Seek(media(i))) << media(i).toStdString();
    }
    for (int order = 1; order <= 3; ++order) {
        ASSERT_TRUE(db.SetOrder(order));
        int walked = 0;
        for (db.GoTop(); !db.EoF() && walked <= count; db.Skip(1))
            ++walked;
        EXPECT_EQ(walked, count) << db.OrderName(order).toStdString();
    }
}

// ---- A full disk

constexpr int records = 300;

struct FullDiskCase {
    const char *name;
    bool serverOpen; // a server has the table open before the disk fills, and runs the rewrite
    int added;       // records the preparation adds behind the index's back
    // Brings the files to the state the rewrite starts from, while the disk still has room.
    void (*prepare)(const QString &table);
    // The rewrite on the full disk (db is the open server or null); false with the reason.
    bool (*run)(DbServer *db, const QString &table, QString *error);
};

bool openTable(DbServer *, const QString &table, QString *error)
{
    DbServer db(table);
    *error = db.lastError();
    EXPECT_TRUE(db.isOpen() || db.indexFailed()) << "the failure is the index's";
    return db.isOpen();
}

void noPreparation(const QString &) {}

// The index as it was before a few records were added: its orders count too few.
void addBehindTheIndex(const QString &table)
{
    const QByteArray old = testutil::readFile(indexOf(table));
    {
        DbServer db(table);
        ASSERT_TRUE(db.isOpen());
        ASSERT_NO_FATAL_FAILURE(appendRecords(db, records, records + 5));
    }
    writeWhole(indexOf(table), old);
}

const FullDiskCase fullDiskCases[] = {
    {"RebuildOnOpenAfterAStoppedChange", false, 0, setChangeMark, openTable},
    {"RebuildOnOpenOfOrdersBehindTheTable", false, 5, addBehindTheIndex, openTable},
    {"RebuildAtTheLockOfAnOpenServer", true, 0, setChangeMark,
     [](DbServer *db, const QString &, QString *error) {
         bool ok = false;
         db->RecCount(&ok);
         *error = db->lastError();
         return ok;
     }},
    {"CreateIndexOverTheIndex", true, 0, noPreparation,
     [](DbServer *db, const QString &table, QString *error) {
         const bool ok = db->CreateIndex(indexOf(table), "FILENAME");
         *error = db->lastError();
         return ok;
     }},
    {"CreateOrderAddingATag", true, 0, noPreparation,
     [](DbServer *db, const QString &table, QString *error) {
         const bool ok = db->CreateOrder("NAMES", indexOf(table), "FILENAME");
         *error = db->lastError();
         return ok;
     }},
    {"CreateOrderReplacingATag", true, 0, noPreparation,
     [](DbServer *db, const QString &table, QString *error) {
         const bool ok = db->CreateOrder("VOLUME", indexOf(table), "VLABEL + MEDIA");
         *error = db->lastError();
         return ok;
     }},
};

void PrintTo(const FullDiskCase &c, std::ostream *os) { *os << c.name; }

class FullDiskRewrite : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDiskRewrite, LeavesTheOldIndexWholeAndSaysTheDiskIsFull)
{
    const FullDiskCase &c = GetParam();
    FullDisk disk(1024);
    LUMETRA_NEED_FULL_DISK(disk);
    const QString table = disk.path("arch.dbf");
    ASSERT_NO_FATAL_FAILURE(makeArchive(table, records));
    std::unique_ptr<DbServer> db;
    if (c.serverOpen) {
        db = std::make_unique<DbServer>(table);
        ASSERT_TRUE(db->isOpen()) << db->lastError().toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(c.prepare(table));
    const QByteArray before = testutil::readFile(indexOf(table));
    const QStringList names = disk.names();
    ASSERT_TRUE(disk.fill());

    QString error;
    EXPECT_FALSE(c.run(db.get(), table, &error));
    EXPECT_TRUE(error.contains(indexOf(table)) && error.contains("the disk is full")) << error.toStdString();
    EXPECT_TRUE(testutil::readFile(indexOf(table)) == before) << "the old index was changed";
    EXPECT_EQ(disk.names(), names) << "the failed rewrite left a file behind";
    if (db && !c.added) {
        // A rewrite that was asked for fails alone: the server goes on with the old orders. One
        // that had to replace a broken index keeps failing rather than reading it.
        const bool broken = testutil::readFile(indexOf(table)).mid(16, 4) != QByteArray(4, '\0');
        EXPECT_EQ(db->OrderCount(), 3);
        EXPECT_TRUE(db->SetOrder(1));
        EXPECT_EQ(db->Seek(recordKey(7)), !broken) << db->lastError().toStdString();
        db.reset();
    }

    disk.empty();
    expectEveryKeyFound(table, records + c.added);
}

INSTANTIATE_TEST_SUITE_P(Cases, FullDiskRewrite, ::testing::ValuesIn(fullDiskCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- A killed process

struct KilledCase {
    const char *name;
    bool unnamedTemporaries; // false: as on a file system that names every temporary file
    bool markFirst;          // the index carries a stopped change, so opening rebuilds it
    // What the child does after it said it starts; true when it got through.
    bool (*run)(const QString &table);
};

const KilledCase killedCases[] = {
    {"RebuildOnOpen", true, true, [](const QString &table) { return DbServer(table).isOpen(); }},
    {"RebuildOnOpenWithNamedTemporaries", false, true,
     [](const QString &table) { return DbServer(table).isOpen(); }},
    {"CreateOrderReplacingATag", true, false,
     [](const QString &table) {
         DbServer db(table);
         return db.isOpen() && db.CreateOrder("VOLUME", indexOf(table), "VLABEL + MEDIA");
     }},
};

void PrintTo(const KilledCase &c, std::ostream *os) { *os << c.name; }

class KilledRewrite : public TableTest, public ::testing::WithParamInterface<KilledCase> {
protected:
    void TearDown() override { sys::setUnnamedTemporariesForTests(true); }

    // Runs the case in a child; kills it delayUs after it said it starts, or lets it end when
    // delayUs is negative. True when the child got through before it was killed.
    bool runChild(const QString &table, int delayUs)
    {
        int pipeFds[2];
        EXPECT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        EXPECT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            const bool through = ::write(pipeFds[1], "s", 1) == 1 && GetParam().run(table);
            _exit(through && ::write(pipeFds[1], "d", 1) == 1 ? 0 : 7);
        }
        ::close(pipeFds[1]);
        char word = 0;
        EXPECT_EQ(::read(pipeFds[0], &word, 1), 1);
        if (delayUs >= 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        const bool done = ::read(pipeFds[0], &word, 1) == 1 && word == 'd';
        ::close(pipeFds[0]);
        if (delayUs < 0) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed on its own";
        }
        return done;
    }
    QStringList names() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

TEST_P(KilledRewrite, LeavesTheOldIndexWholeWhereverItIsKilled)
{
    const KilledCase &c = GetParam();
    sys::setUnnamedTemporariesForTests(c.unnamedTemporaries);
    const int count = 4000;
    const QString table = path("arch.dbf");
    ASSERT_NO_FATAL_FAILURE(makeArchive(table, count));
    if (c.markFirst) {
        ASSERT_NO_FATAL_FAILURE(setChangeMark(table));
    }
    const QByteArray original = testutil::readFile(indexOf(table));
    const QStringList files = names();

    // How long the whole run takes, so the kills fall all over it.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(runChild(table, -1));
    const int spanUs = int(std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now() - start).count());
    const QByteArray rewritten = testutil::readFile(indexOf(table));
    ASSERT_NE(rewritten, original);

    QRandomGenerator rng(20261228);
    int killedMidway = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(writeWhole(indexOf(table), original));
        const bool done = runChild(table, int(rng.bounded(quint32(spanUs))));
        const QByteArray now = testutil::readFile(indexOf(table));
        // Killed after the new file was in place, or not at all: the new file is whole.
        if (done || now == rewritten) {
            EXPECT_TRUE(now == rewritten) << "the finished rewrite gave another file";
            continue;
        }
        ++killedMidway;
        EXPECT_TRUE(now == original) << "the killed rewrite changed the old index";
        // At most the writer's own temporary file, hidden beside the index (killed while it had
        // a name: from its start when the file system names every temporary file, else only
        // for the moment of the rename).
        for (const QString &name : names()) {
            EXPECT_TRUE(files.contains(name) || name.startsWith(".~arch.cdx."))
                << name.toStdString() << " was left behind";
        }
        if (HasFailure())
            break;
    }
    EXPECT_GE(killedMidway, 5) << "too few kills fell inside the rewrite to tell";

    // The next user opens the old index (a stopped change is rebuilt then) and finds every key.
    ASSERT_NO_FATAL_FAILURE(writeWhole(indexOf(table), original));
    expectEveryKeyFound(table, count);
    // The next rewrite removes what killed writers left, but for a temporary file only just
    // made, still empty, which is left a few seconds to a writer that may still be starting.
    {
        DbServer db(table);
        ASSERT_TRUE(db.CreateOrder("VOLUME", indexOf(table), "VLABEL")) << db.lastError().toStdString();
    }
    for (const QString &name : names()) {
        EXPECT_TRUE(files.contains(name) || (!c.unnamedTemporaries && QFileInfo(dir_.filePath(name)).size() == 0))
            << name.toStdString() << " was left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, KilledRewrite, ::testing::ValuesIn(killedCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- A rewrite that succeeds

class IndexRewrite : public TableTest {};

// A rebuild writes what building the orders on the table writes: other xBase tools read both
// alike. Only the change counter, which every change raises, differs.
TEST_F(IndexRewrite, ARebuildGivesTheFileAFreshBuildGives)
{
    const QString table = path("arch.dbf");
    ASSERT_NO_FATAL_FAILURE(makeArchive(table, 700));
    QByteArray fresh = testutil::readFile(indexOf(table));
    ASSERT_NO_FATAL_FAILURE(setChangeMark(table));
    {
        DbServer db(table);
        ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
        EXPECT_EQ(db.notices().size(), 1);
    }
    QByteArray rebuilt = testutil::readFile(indexOf(table));
    ASSERT_EQ(rebuilt.size(), fresh.size());
    EXPECT_NE(rebuilt.mid(8, 4), fresh.mid(8, 4)) << "the change counter was not raised";
    EXPECT_TRUE(rebuilt.replace(8, 4, "....") == fresh.replace(8, 4, "...."));
    expectEveryKeyFound(table, 700);
}

// Another server of the table follows the new file at its next operation: its changes reach the
// orders that file holds, and an order that is gone is no longer used.
TEST_F(IndexRewrite, AServerThatHasTheTableOpenGoesOnWithTheNewFile)
{
    const QString table = path("arch.dbf");
    ASSERT_NO_FATAL_FAILURE(makeArchive(table, 200));
    DbServer reader(table), writer(table);
    ASSERT_TRUE(reader.isOpen() && writer.isOpen());
    ASSERT_TRUE(reader.SetOrder(3));

    ASSERT_TRUE(writer.CreateOrder("NAMES", indexOf(table), "FILENAME")) << writer.lastError().toStdString();
    ASSERT_NO_FATAL_FAILURE(appendRecords(reader, 200, 201));
    EXPECT_EQ(reader.OrderCount(), 4);
    ASSERT_TRUE(reader.SetOrder("NAMES"));
    EXPECT_TRUE(reader.Seek(fileName(200))) << reader.lastError().toStdString();
    {
        DbServer next(table);
        ASSERT_TRUE(next.isOpen()) << next.lastError().toStdString();
        EXPECT_EQ(next.notices(), QStringList()) << "the index did not match its table";
        ASSERT_TRUE(next.SetOrder("NAMES"));
        EXPECT_TRUE(next.Seek(fileName(200)));
    }

    // The orders are replaced by one: the selected fourth is gone.
    ASSERT_TRUE(writer.CreateIndex(indexOf(table), "FILENAME")) << writer.lastError().toStdString();
    EXPECT_TRUE(reader.GoTop()) << reader.lastError().toStdString();
    EXPECT_EQ(reader.IndexOrd(), 0);
    ASSERT_NO_FATAL_FAILURE(appendRecords(reader, 201, 202));
    DbServer next(table);
    ASSERT_TRUE(next.isOpen()) << next.lastError().toStdString();
    EXPECT_EQ(next.notices(), QStringList()) << "the index did not match its table";
    ASSERT_EQ(next.OrderCount(), 1);
    ASSERT_TRUE(next.SetOrder(1));
    EXPECT_TRUE(next.Seek(fileName(201)));
}

// The same with the other server in another process, working while the index is replaced again
// and again: it waits for each replacement under the table lock, then works on the new file, so
// every record it adds is in every order of the index the next user opens.
TEST_F(IndexRewrite, AnotherProcessWorkingMeanwhileWritesIntoTheNewFile)
{
    const QString table = path("arch.dbf");
    ASSERT_NO_FATAL_FAILURE(makeArchive(table, 200));
    int toChild[2], fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(toChild[1]);
        ::close(fromChild[0]);
        DbServer db(table);
        if (!db.isOpen() || ::write(fromChild[1], "r", 1) != 1)
            _exit(3);
        // Adds records and finds each again until the parent is done, then a few more.
        int after = -1;
        for (int i = 200; after != 0; ++i) {
            pollfd p{toChild[0], POLLIN, 0};
            if (after < 0 && ::poll(&p, 1, 0) == 1)
                after = 5;
            else if (after > 0)
                --after;
            if (!db.Append() || !db.FIELDPUT("MEDIA", media(i)) || !db.FIELDPUT("VLABEL", label(i))
                || !db.FIELDPUT("PATH", folder(i)) || !db.FIELDPUT("FILENAME", fileName(i)) || !db.Commit()
                || !db.SetOrder(1) || !db.Seek(recordKey(i)))
                _exit(4);
        }
        _exit(::write(fromChild[1], "d", 1) == 1 ? 0 : 5);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    char word = 0;
    ASSERT_EQ(::read(fromChild[0], &word, 1), 1);
    {
        DbServer db(table);
        ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
        for (int round = 0; round < 20; ++round)
            ASSERT_TRUE(db.CreateOrder("VOLUME", indexOf(table), round % 2 ? "VLABEL" : "VLABEL + MEDIA"))
                << db.lastError().toStdString();
        ASSERT_TRUE(db.CreateOrder("VOLUME", indexOf(table), "VLABEL")) << db.lastError().toStdString();
    }
    ASSERT_EQ(::write(toChild[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(toChild[1]);
    ::close(fromChild[0]);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process failed with " << status;

    DbServer db(table);
    ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
    EXPECT_EQ(db.notices(), QStringList()) << "the index did not match its table";
    const int count = int(db.RecCount());
    EXPECT_GT(count, 205);
    db.Close();
    expectEveryKeyFound(table, count);
}

} // namespace
