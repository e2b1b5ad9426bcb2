// Two programs on one archive, for real: the second is this test program started again in a
// child role. A compaction beside another program's open is refused and changes nothing, two
// programs adding one folder at once add each file once, and a search whose next record is
// locked by the other program ends after one wait instead of retrying the same record.
#include "archivefixture.h"
#include "childprocess.h"
#include "generatedarchive.h"

#include "archives/addimages.h"
#include "archives/archivesearch.h"
#include "archives/repairarch.h"
#include "common/testutil.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QPushButton>
#include <QSet>

#include <chrono>

using namespace archivefixture;
using childprocess::Channel;
using childprocess::Child;

namespace {

bool appendRecord(ARCHSERVER &db, const QString &media, const QString &label, const QString &fullPath)
{
    const int cut = int(fullPath.lastIndexOf('\\'));
    return db.Append() && db.FIELDPUT("MEDIA", media) && db.FIELDPUT("VLABEL", label)
           && db.FIELDPUT("PATH", fullPath.left(cut + 1)) && db.FIELDPUT("FILENAME", fullPath.mid(cut + 1))
           && db.FIELDPUT("FULLPATH", fullPath) && db.FIELDPUT("KEYS", rt::Value::array()) && db.Commit();
}

// A failed file would open the error list; it is closed, the errors being counted anyway.
void closeErrorList()
{
    onNextModal("SHOWERRORSWIN", [](QWidget *w) { w->findChild<QPushButton *>("PBCLOSE")->click(); });
}

// Keeps the archive open (args: table file) and on the parent's word adds a record ("add NAME")
// or holds the table lock ("lock") until it is told to quit.
const bool holderRole = childprocess::role("holder", [](const QStringList &args, Channel &parent) {
    ARCHSERVER db(args.value(0));
    parent.say(db.isOpen() ? "open" : "failed " + db.lastError().toUtf8());
    for (;;) {
        const QByteArray word = parent.listen();
        if (word.startsWith("add ")) {
            const bool added = appendRecord(db, "1", "OTHER", "\\other\\" + QString::fromUtf8(word.mid(4)));
            parent.say(added ? "added" : "failed " + db.lastError().toUtf8());
        } else if (word == "lock") {
            parent.say(db.lockTable() ? "locked" : "failed " + db.lastError().toUtf8());
        } else {
            return 0;
        }
    }
});

// Adds files to an archive (args: archive name, drive root, files...) once the parent says go.
const bool adderRole = childprocess::role("adder", [](const QStringList &args, Channel &parent) {
    INITARCHIVESTRUCTURE();
    xbase::DbServer::SetDeleted(true);
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scoped(&answers);
    FakeDrives drives;
    drives.add(args.value(1), "PHOTOS");
    ArchServerPtr db = OPENARCHIVE(nullptr, args.value(0));
    parent.say(db ? "ready" : "failed");
    if (!db || parent.listen() != "go")
        return 1;
    closeErrorList();
    const AddImagesOutcome out = addImagesToEnd(nullptr, *db, args.mid(2), false, {});
    parent.say("done " + QByteArray::number(out.added) + ' ' + QByteArray::number(out.skipped) + ' '
               + QByteArray::number(out.errors.size()));
    return 0;
});

class SharedArchiveTest : public ArchiveTest {
protected:
    QMap<QString, QByteArray> folderFiles()
    {
        QMap<QString, QByteArray> files;
        for (const QString &f : QDir(dir_.path()).entryList(QDir::Files))
            files[f] = testutil::readFile(path(f));
        return files;
    }
};

TEST_F(SharedArchiveTest, CompactionBesideAnotherProgramIsRefusedAndChangesNothing)
{
    {
        ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
        ASSERT_TRUE(db);
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(appendRecord(*db, "1", "VOL", QString("\\f\\%1.jpg").arg(i)));
        ASSERT_TRUE(db->GoTo(2) && db->Delete() && db->Commit());
    }
    Child writer("holder", {archiveName() + ".dbf"});
    ASSERT_EQ(writer.listen(), "open");
    writer.say("add before.jpg");
    ASSERT_EQ(writer.listen(), "added");
    const QMap<QString, QByteArray> before = folderFiles();

    EXPECT_FALSE(REPAIRARCH(nullptr, archiveName()));
    ASSERT_EQ(answers_.messages.size(), 2u);
    EXPECT_EQ(answers_.messages[0].text, "The archive " + archiveName()
                                             + ".dbf is open in another program. Close it there and try again; "
                                               "nothing has been changed.");
    EXPECT_EQ(answers_.messages[1].text, QString("An error occured during this proccess"));
    EXPECT_EQ(folderFiles(), before);

    // The other program goes on adding to the same files, and nothing of it is lost.
    writer.say("add after.jpg");
    EXPECT_EQ(writer.listen(), "added");
    writer.say("quit");
    EXPECT_EQ(writer.finish(), 0);
    ArchServerPtr db = OPENARCHIVE(nullptr, archiveName());
    ASSERT_TRUE(db);
    QStringList names;
    for (db->GoTop(); !db->EoF(); db->Skip(1))
        names << db->FIELDGET("FILENAME").toString().trimmed();
    names.sort();
    EXPECT_EQ(names, QStringList({"0.jpg", "2.jpg", "3.jpg", "after.jpg", "before.jpg"}));
    db.reset();
    // Once the other program is gone the compaction goes ahead.
    answers_.clear();
    EXPECT_TRUE(REPAIRARCH(nullptr, archiveName()));
}

TEST_F(SharedArchiveTest, TwoProgramsAddingOneFolderAddEachFileOnce)
{
    const QString root = path("drive") + QDir::separator();
    ASSERT_TRUE(QDir().mkpath(root + "photos"));
    FakeDrives drives;
    drives.add(root, "PHOTOS");
    QStringList files;
    for (int i = 0; i < 60; ++i) {
        files << root + QString("photos/p%1.jpg").arg(i, 3, 10, QChar('0'));
        ASSERT_TRUE(writeImage(files.last(), 24, 16, i));
    }
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        answers_.clear();
        ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
        ASSERT_TRUE(db);
        Child other("adder", QStringList{archiveName(), root} + files);
        ASSERT_EQ(other.listen(), "ready");
        other.say("go");
        closeErrorList();
        const AddImagesOutcome mine = addImagesToEnd(nullptr, *db, files, false, {});
        const QList<QByteArray> theirs = other.listen().split(' ');
        ASSERT_EQ(theirs.size(), 4);
        EXPECT_EQ(theirs[0], "done");
        EXPECT_EQ(other.finish(), 0);
        EXPECT_TRUE(mine.errors.isEmpty()) << mine.errors.join('\n').toStdString();
        EXPECT_EQ(theirs[3], "0");
        // Between them every file was added once and skipped once.
        EXPECT_EQ(mine.added + theirs[1].toInt(), int(files.size()));
        EXPECT_EQ(mine.skipped + theirs[2].toInt(), int(files.size()));

        QMap<QString, int> seen;
        db->SetOrder(0);
        for (db->GoTop(); !db->EoF(); db->Skip(1))
            ++seen[db->FIELDGET("FULLPATH").toString()];
        EXPECT_EQ(seen.size(), files.size());
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            EXPECT_EQ(it.value(), 1) << it.key().toStdString() << " is in the archive " << it.value() << " times";
        db.reset();
        for (const char *ext : {".dbf", ".cdx", ".fpt"})
            QFile::remove(archiveName() + ext);
    }
}

TEST_F(SharedArchiveTest, ALockHeldMidWalkEndsTheSearchAfterOneWait)
{
    generatedarchive::Archive archive;
    for (int i = 0; i < 6; ++i)
        archive.add({"1", "VOL", QString("\\f\\img%1.jpg").arg(i), QDate(2020, 1, 1), 1000, {}, "", 0, 0});
    Child holder("holder", {archive.path() + ".dbf"});
    ASSERT_EQ(holder.listen(), "open");

    const int before = xbase::DbServer::lockWaitMs();
    xbase::DbServer::setLockWaitMs(300);
    archives::SearchCriteria criteria;
    criteria.mediaTypes = {"1", "2", "3", "4"};
    criteria.imageTypes = {"JPG"};
    QStringList visited, failures;
    std::chrono::steady_clock::time_point lockedAt;
    archives::SearchCallbacks callbacks;
    callbacks.examining = [&](const archives::SearchRecord &r, int) {
        visited << r.fullPath;
        if (visited.size() == 2) {
            holder.say("lock");
            EXPECT_EQ(holder.listen(), "locked");
            lockedAt = std::chrono::steady_clock::now();
        }
    };
    callbacks.failed = [&](const QString &reason) { failures << reason; };
    const int found = archives::runArchiveSearch(archive.server(), criteria, callbacks);
    const auto waited = std::chrono::steady_clock::now() - lockedAt;
    xbase::DbServer::setLockWaitMs(before);
    holder.say("quit");
    EXPECT_EQ(holder.finish(), 0);

    EXPECT_EQ(visited, QStringList({"\\f\\img0.jpg", "\\f\\img1.jpg"}));
    EXPECT_EQ(found, 2);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("Cannot lock table")) << failures[0].toStdString();
    // One wait of 300 ms, not one per retry of the same record.
    EXPECT_LT(waited, std::chrono::milliseconds(3000));
    EXPECT_TRUE(archive.server().EoF());
}

TEST_F(SharedArchiveTest, AnArchiveAnotherProgramKeepsLockedIsRefusedWithTheReason)
{
    ASSERT_TRUE(CREATENEWARCHIVE(nullptr, archiveName()));
    Child holder("holder", {archiveName() + ".dbf"});
    ASSERT_EQ(holder.listen(), "open");
    holder.say("lock");
    ASSERT_EQ(holder.listen(), "locked");
    const int before = xbase::DbServer::lockWaitMs();
    xbase::DbServer::setLockWaitMs(300);
    EXPECT_FALSE(OPENARCHIVE(nullptr, archiveName()));
    xbase::DbServer::setLockWaitMs(before);
    EXPECT_EQ(messageTexts(answers_), QStringList{"Cannot lock table " + archiveName()
                                                  + ".dbf: another program has held it for more than 1 seconds"});
    holder.say("quit");
    EXPECT_EQ(holder.finish(), 0);
    answers_.clear();
    EXPECT_TRUE(OPENARCHIVE(nullptr, archiveName()));
    EXPECT_EQ(messageTexts(answers_), QStringList{});
}

} // namespace
