// Compacting an archive: live records kept whole, the old files saved, the archive intact on failure.
#include "archivefixture.h"

#include "archives/repairarch.h"
#include "common/testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace archivefixture;

namespace {

// These tests run REPAIRARCH on archives built in the fixture's folder and compare file bytes and
// record values from before and after. makeArchive writes numbered records and deletes some, and
// live reads back what a reader of the archive sees, so a successful run must leave live's result
// unchanged. The replaced table, index and memo must then sit beside the archive under names
// ending in $. On failure the files in the folder must be the same, by name and content, as just
// before the call.
class RepairArchTest : public ArchiveTest {
protected:
    // An archive of n records whose listed records are deleted; each has its own thumbnail bytes.
    void makeArchive(int n, const QList<int> &deleted)
    {
        ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
        ASSERT_TRUE(db);
        for (int i = 1; i <= n; ++i) {
            ASSERT_TRUE(db->Append());
            EXPECT_TRUE(db->FIELDPUT("VLABEL", QString("VOL")));
            EXPECT_TRUE(db->FIELDPUT("MEDIA", QString("1")));
            EXPECT_TRUE(db->FIELDPUT("PATH", QString("/f/")));
            EXPECT_TRUE(db->FIELDPUT("FILENAME", QString("%1.jpg").arg(i)));
            EXPECT_TRUE(db->FIELDPUT("FULLPATH", QString("/f/%1.jpg").arg(i)));
            EXPECT_TRUE(db->FIELDPUT("MODDATE", QDate(2003, 4, i)));
            EXPECT_TRUE(db->FIELDPUT("SIZE", 1000 + i));
            EXPECT_TRUE(db->FIELDPUT("WIDTH", 80));
            EXPECT_TRUE(db->FIELDPUT("HEIGHT", 60));
            EXPECT_TRUE(db->FIELDPUT("KEYS", rt::Value::array({"k", QString::number(i)})));
            EXPECT_TRUE(db->FIELDPUT("COMMENTS", QString("comment %1").arg(i)));
            // Lengths and fill bytes differ per record, so swapped or cut thumbnails show up:
            // record 2 gets 202 bytes of value 2 plus the three-byte tail, 205 in all. The tail
            // begins with a zero byte, so its length is passed explicitly; otherwise the literal
            // would end there.
            EXPECT_TRUE(db->FIELDPUT("RGB", QByteArray(200 + i, char(i)) + QByteArray("\0\xFF\xD8", 3)));
        }
        // Deletion waits until all records are appended, so each listed number still matches the i
        // used in that record's texts.
        for (int d : deleted) {
            ASSERT_TRUE(db->GoTo(uint32_t(d)));
            ASSERT_TRUE(db->Delete());
        }
        ASSERT_TRUE(db->Commit());
    }
    // Every field of every live record, in record order.
    std::vector<std::vector<rt::Value>> live(const QString &name)
    {
        std::vector<std::vector<rt::Value>> rows;
        ArchServerPtr db = OPENARCHIVE(nullptr, name);
        // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is
        // recorded here and an empty list goes back.
        EXPECT_TRUE(db);
        if (!db)
            return rows;
        db->SetOrder(0);
        for (db->GoTop(); !db->EoF(); db->Skip(1)) {
            std::vector<rt::Value> row;
            for (const xbase::DbField &f : archiveStructure())
                row.push_back(db->FIELDGET(f.name));
            rows.push_back(row);
        }
        return rows;
    }
    QByteArray bytesOf(const QString &ext) { return testutil::readFile(archiveName() + ext); }
};

const QString successText(const QString &name)
{
    // The test compares this text exactly, so the order of \n\r and the sequence dbf, cdx, fpt
    // both matter.
    return "Compact ended with success.\n\rOld files saved as:\n\r" + name + "$.dbf\n\r" + name + "$.cdx\n\r" + name
           + "$.fpt";
}

TEST_F(RepairArchTest, KeepsTheLiveRecordsAndSavesTheOldFiles)
{
    // The cases cover some, all and none of the records deleted, which should leave 4, 0 and 4.
    struct Case { int records; QList<int> deleted; } cases[] = {{6, {2, 5}}, {3, {1, 2, 3}}, {4, {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.records);
        // The previous case leaves its archive and its $ files behind; they must go before the
        // same names are used again.
        for (const QString &f : QDir(dir_.path()).entryList(QDir::Files))
            QFile::remove(path(f));
        makeArchive(c.records, c.deleted);
        const auto before = live(archiveName());
        // The raw bytes have to be read now, because after compaction these names belong to the
        // new files.
        const QByteArray oldTable = bytesOf(".dbf"), oldMemo = bytesOf(".fpt");
        answers_.clear();
        ASSERT_TRUE(REPAIRARCH(nullptr, archiveName()));
        EXPECT_EQ(messageTexts(answers_), QStringList{successText(archiveName())});
        EXPECT_EQ(answers_.messages[0].caption, QString("Info"));
        const auto after = live(archiveName());
        ASSERT_EQ(after.size(), size_t(c.records - c.deleted.size()));
        EXPECT_EQ(after, before);
        for (size_t r = 0; r < after.size(); ++r)
            EXPECT_EQ(after[r][11].toBytes(), before[r][11].toBytes());
        ArchServerPtr db = OPENARCHIVE(nullptr, archiveName());
        ASSERT_TRUE(db);
        // The count shows that deleted records are physically gone and not merely hidden: 6
        // records with 2 deleted must give 4.
        EXPECT_EQ(db->RecCount(), uint32_t(after.size()));
        EXPECT_EQ(db->OrderCount(), 3);
        // With every record deleted, after is empty and back() would be undefined, so the lookup
        // is skipped.
        if (!after.empty()) {
            EXPECT_TRUE(db->LOCATEREC("1", "VOL", after.back()[4].toString()));
        }
        db.reset();
        // The saved table must match byte for byte, deleted records included.
        EXPECT_EQ(testutil::readFile(archiveName() + "$.dbf"), oldTable);
        EXPECT_EQ(testutil::readFile(archiveName() + "$.fpt"), oldMemo);
        EXPECT_TRUE(QFileInfo::exists(archiveName() + "$.cdx"));
        // The names ending in _ belong to the working copy, which must not outlive a successful
        // run.
        for (const char *ext : {"_.dbf", "_.cdx", "_.fpt"})
            EXPECT_FALSE(QFileInfo::exists(archiveName() + ext));
    }
}

TEST_F(RepairArchTest, SecondCompactionReplacesTheSavedSet)
{
    makeArchive(3, {1});
    ASSERT_TRUE(REPAIRARCH(nullptr, archiveName()));
    // This is read between the two runs: the second run should save this two-record table under
    // the $ name, replacing the three-record original.
    const QByteArray firstCompacted = bytesOf(".dbf");
    ASSERT_TRUE(REPAIRARCH(nullptr, archiveName()));
    EXPECT_EQ(testutil::readFile(archiveName() + "$.dbf"), firstCompacted);
    EXPECT_EQ(live(archiveName()).size(), 2u);
}

TEST_F(RepairArchTest, FailuresLeaveTheArchiveAsItWas)
{
    enum Setup { Missing, NotAnArchive, LeftoverCopyDeclined, SavedSetBlocked };
    struct Case { Setup setup; QStringList messages; } cases[] = {
        {Missing, {"An error occured during this proccess"}},
        {NotAnArchive, {"Not a valid archive database\n\r%1.dbf", "An error occured during this proccess"}},
        {LeftoverCopyDeclined, {"File: %1_.dbf exist. Overwrite ?", "An error occured during this proccess"}},
        {SavedSetBlocked, {"An error occured during this proccess\n\rCannot remove %1$.dbf"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.setup));
        // Removing the whole tree also clears subfolders, which a loop over QDir::Files would
        // miss.
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
        if (c.setup == NotAnArchive) {
            // This is a valid table, but its single NAME column is not the archive structure.
            ASSERT_TRUE(xbase::DbServer::create(archiveName() + ".dbf", {{"NAME", 'C', 10, 0}}));
        } else if (c.setup != Missing) {
            // One deleted record gives compaction something to change, so an unwanted rewrite
            // would alter the bytes.
            makeArchive(4, {2});
        }
        if (c.setup == LeftoverCopyDeclined) {
            ASSERT_TRUE(xbase::DbServer::create(archiveName() + "_.dbf", archiveStructure()));
            answers_.messageAnswers.push_back(gui::IdNo);
        }
        if (c.setup == SavedSetBlocked) {
            // A folder in place of the saved table cannot be erased nor renamed over.
            ASSERT_TRUE(QDir().mkpath(archiveName() + "$.dbf/inside"));
        }
        QMap<QString, QByteArray> files;
        for (const QString &f : QDir(dir_.path()).entryList(QDir::Files))
            files[f] = testutil::readFile(path(f));
        // Only the recorded messages are cleared; the No queued above must still be there when
        // REPAIRARCH asks.
        answers_.messages.clear();
        EXPECT_FALSE(REPAIRARCH(nullptr, archiveName()));
        QStringList want;
        // Only texts with a %1 take the archive name, since QString::arg warns when there is no
        // place marker.
        for (const QString &m : c.messages)
            want << (m.contains("%1") ? m.arg(archiveName()) : m);
        EXPECT_EQ(messageTexts(answers_), want);
        QMap<QString, QByteArray> now;
        for (const QString &f : QDir(dir_.path()).entryList(QDir::Files))
            now[f] = testutil::readFile(path(f));
        // Comparing whole maps catches added and missing files as well as changed contents.
        EXPECT_EQ(now, files);
        answers_.clear();
    }
}

} // namespace
