// A compaction stopped on the way: the files a kill leaves after each of the six renames (and
// while the copy is made) open again with every live record, and what was done is told; a
// compaction that fails for want of room gives its reason and leaves no copy to ask about.
#include "archivefixture.h"
#include "generatedarchive.h"

#include "archives/repairarch.h"
#include "common/fulldisk.h"
#include "common/testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace archivefixture;

namespace {

const char *const exts[] = {".dbf", ".cdx", ".fpt"};

class InterruptedCompactionTest : public ArchiveTest {
protected:
    // An archive of five records of which two are removed; its live file names.
    QStringList makeArchive(const QString &name)
    {
        ArchServerPtr db = CREATENEWARCHIVE(nullptr, name);
        EXPECT_TRUE(db);
        if (!db)
            return {};
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(db->Append());
            EXPECT_TRUE(db->FIELDPUT("MEDIA", "1") && db->FIELDPUT("VLABEL", "VOL") && db->FIELDPUT("PATH", "\\f\\")
                        && db->FIELDPUT("FILENAME", QString("%1.jpg").arg(i))
                        && db->FIELDPUT("FULLPATH", QString("\\f\\%1.jpg").arg(i))
                        && db->FIELDPUT("KEYS", rt::Value::array({QString("k%1").arg(i)}))
                        && db->fieldPutBytes("RGB", generatedarchive::jpegBytes(20, 10, i)));
        }
        EXPECT_TRUE(db->Commit());
        for (int r : {2, 4})
            EXPECT_TRUE(db->GoTo(uint32_t(r)) && db->Delete());
        EXPECT_TRUE(db->Commit());
        return {"0.jpg", "2.jpg", "4.jpg"};
    }

    static QStringList liveNames(ARCHSERVER &db)
    {
        QStringList names;
        for (db.GoTop(); !db.EoF(); db.Skip(1))
            names << db.FIELDGET("FILENAME").toString().trimmed();
        names.sort();
        return names;
    }

    bool exists(const QString &name) const { return QFileInfo::exists(name); }
};

// The six renames of a compaction, in their order.
std::vector<std::pair<QString, QString>> renamesOf(const QString &name)
{
    std::vector<std::pair<QString, QString>> renames;
    for (const char *ext : exts)
        renames.push_back({name + ext, name + "$" + ext});
    for (const char *ext : exts)
        renames.push_back({name + "_" + ext, name + ext});
    return renames;
}

TEST_F(InterruptedCompactionTest, AKillAfterAnyRenameOpensWithEveryRecord)
{
    const QString name = archiveName();
    const QString stopped = "The compaction of the archive " + name + " was stopped before it ended";
    const QString saved = "Old files saved as:\n\r" + name + "$.dbf\n\r" + name + "$.cdx\n\r" + name + "$.fpt";
    struct Case {
        const char *note;  // what the compaction had noted; nullptr: no note
        int renamesDone;   // of the six
        bool opens;
        QString message;
    } cases[] = {
        {"copy", 0, true, stopped + "; its unfinished copy has been removed and the archive is as it was."},
        {"swap", 0, true, stopped + "; it has now been finished.\n\r" + saved},
        {"swap", 1, true, stopped + "; it has now been finished.\n\r" + saved},
        {"swap", 2, true, stopped + "; it has now been finished.\n\r" + saved},
        {"swap", 3, true, stopped + "; it has now been finished.\n\r" + saved},
        {"swap", 4, true, stopped + "; it has now been finished.\n\r" + saved},
        {"swap", 5, true, stopped + "; it has now been finished.\n\r" + saved},
        {"swap", 6, true, stopped + "; it has now been finished.\n\r" + saved},
        // Left by a program that kept no note: nothing is moved, the user is told where to look.
        {nullptr, 2, false,
         "The archive table " + name + ".dbf is missing. The archive's records are in these files:\n\r" + name
             + ".fpt\n\r" + name + "$.dbf\n\r" + name + "$.cdx\n\r" + name + "_.dbf\n\r" + name + "_.cdx\n\r" + name
             + "_.fpt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.note ? c.note : "no note") + " after " + std::to_string(c.renamesDone));
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
        const QStringList live = makeArchive(name);
        // The files as they stand before the first rename: the archive, and its complete copy.
        ASSERT_TRUE(REPAIRARCH(nullptr, name));
        for (const char *ext : exts) {
            ASSERT_TRUE(QFile::rename(name + ext, name + "_" + ext));
            ASSERT_TRUE(QFile::rename(name + "$" + ext, name + ext));
        }
        const QByteArray original = testutil::readFile(name + ".dbf");
        const auto renames = renamesOf(name);
        for (int i = 0; i < c.renamesDone; ++i)
            ASSERT_TRUE(QFile::rename(renames[size_t(i)].first, renames[size_t(i)].second));
        if (c.note) {
            ASSERT_TRUE(testutil::writeFile(compactionNote(name), QByteArray(c.note) + "\n"));
        }
        answers_.clear();

        ArchServerPtr db = OPENARCHIVE(nullptr, name);
        EXPECT_EQ(messageTexts(answers_), QStringList{c.message});
        ASSERT_EQ(bool(db), c.opens);
        if (!db)
            continue;
        EXPECT_EQ(liveNames(*db), live);
        EXPECT_EQ(db->OrderCount(), 3);
        EXPECT_TRUE(db->LOCATEREC("1", "VOL", "\\f\\4.jpg"));
        EXPECT_EQ(db->FIELDGET("KEYS"), rt::Value::array({"k4"}));
        EXPECT_FALSE(exists(compactionNote(name)));
        for (const char *ext : exts)
            EXPECT_FALSE(exists(name + "_" + ext)) << ext;
        const bool swapped = QByteArray(c.note) == "swap";
        // Finished: only the live records are left and the old files are the saved set.
        EXPECT_EQ(db->RecCount(), swapped ? 3u : 5u);
        if (swapped) {
            EXPECT_EQ(testutil::readFile(name + "$.dbf"), original);
        }
        db.reset();
        // And the next compaction asks nothing about a copy.
        answers_.clear();
        EXPECT_TRUE(REPAIRARCH(nullptr, name));
        ASSERT_EQ(answers_.messages.size(), 1u);
        EXPECT_TRUE(answers_.messages[0].text.startsWith("Compact ended with success."));
    }
}

TEST_F(InterruptedCompactionTest, ACompactionWithoutRoomGivesItsReasonAndLeavesNoCopy)
{
    testutil::FullDisk disk(1024);
    if (!disk.ok())
        GTEST_SKIP() << disk.reason();
    const QString name = disk.path("arch");
    {
        ArchServerPtr db = CREATENEWARCHIVE(nullptr, name);
        ASSERT_TRUE(db);
        // Thumbnails that leave room for the archive but not for a second copy of it.
        for (int i = 0; i < 14; ++i) {
            ASSERT_TRUE(db->Append());
            ASSERT_TRUE(db->FIELDPUT("MEDIA", "1") && db->FIELDPUT("VLABEL", "VOL")
                        && db->FIELDPUT("FILENAME", QString("%1.jpg").arg(i))
                        && db->FIELDPUT("FULLPATH", QString("\\f\\%1.jpg").arg(i))
                        && db->fieldPutBytes("RGB", QByteArray(40000, char('a' + i))));
        }
        ASSERT_TRUE(db->Commit()) << db->lastError().toStdString();
    }
    QMap<QString, QByteArray> before;
    for (const QString &f : QDir(disk.root()).entryList(QDir::Files))
        before[f] = testutil::readFile(disk.path(f));

    EXPECT_FALSE(REPAIRARCH(nullptr, name));
    const QStringList told = messageTexts(answers_);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("An error occured during this proccess\n\r")) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("the disk is full")) << told[0].toStdString();
    QMap<QString, QByteArray> after;
    for (const QString &f : QDir(disk.root()).entryList(QDir::Files))
        after[f] = testutil::readFile(disk.path(f));
    EXPECT_EQ(after, before);
}

} // namespace
