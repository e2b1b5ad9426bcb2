// Damaged archives: each refusal names the file and the reason, a damaged index alone is built
// again (and said once), a header that counts too few records never lets an add write over the
// records past the count, and a date field of another width is refused.
#include "archivefixture.h"

#include "archives/repairarch.h"
#include "common/testutil.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <functional>

using namespace archivefixture;

namespace {

// Overwrites bytes in place and leaves the rest of the file as it was: ReadWrite opens without
// truncating, where WriteOnly alone would empty the file. A failed ASSERT returns from this helper
// only, so the calling test goes on after it.
void patch(const QString &file, qint64 at, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(at));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Lays the value out low byte first by shifting, so the result doesn't depend on the byte order of
// the machine: 258 gives 02 01 00 00.
QByteArray le32(uint32_t v)
{
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 255));
    return out;
}

class DamagedArchiveTest : public ArchiveTest {
protected:
    // Five records, the second removed.
    void makeArchive()
    {
        // The server is held only by this local pointer, so it is released on return and the tests
        // damage files that no server from here still has open.
        ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
        ASSERT_TRUE(db);
        // Record numbers start at 1 while i starts at 0, so record r holds the name (r-1).jpg and
        // the comment "comment (r-1)". The tests rely on this offset.
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(db->Append());
            ASSERT_TRUE(db->FIELDPUT("MEDIA", "1") && db->FIELDPUT("VLABEL", "VOL") && db->FIELDPUT("PATH", "\\f\\")
                        && db->FIELDPUT("FILENAME", QString("%1.jpg").arg(i))
                        && db->FIELDPUT("FULLPATH", QString("\\f\\%1.jpg").arg(i))
                        && db->FIELDPUT("COMMENTS", QString("comment %1").arg(i)));
        }
        // Record 2 is 1.jpg, which is why the expected name lists below go from 0.jpg to 2.jpg.
        // The removed record still takes up its place in the table and in RecCount().
        ASSERT_TRUE(db->GoTo(2) && db->Delete() && db->Commit());
    }
    QString file(const char *ext) const { return archiveName() + ext; }
    // Walks the server in its current order and leaves it at the end, so a caller has to position
    // it again before reading fields. Removed records don't show up in the walk.
    QStringList names(ARCHSERVER &db)
    {
        QStringList out;
        for (db.GoTop(); !db.EoF(); db.Skip(1))
            out << db.FIELDGET("FILENAME").toString().trimmed();
        return out;
    }
};

TEST_F(DamagedArchiveTest, EachRefusalNamesTheFileAndTheReason)
{
    struct Case {
        const char *what;
        // Runs on the closed files and gets the archive name without an extension, so each damage
        // adds the extension of the file it spoils.
        std::function<void(const QString &name)> damage;
        QString message; // %1: the archive name
    } cases[] = {
        // The superuser too: the program refuses a read-only file for every user.
        {"read-only table",
         [](const QString &name) {
             QFile::setPermissions(name + ".dbf", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         },
         "Cannot open table file %1.dbf: the file is read-only"},
        {"records cut off",
         [](const QString &name) {
             // The header still counts five records, but the last 200 bytes of what it promises
             // are gone.
             QFile f(name + ".dbf");
             ASSERT_TRUE(f.resize(f.size() - 200));
         },
         "Damaged table file %1.dbf: records truncated"},
        {"memo header points outside the file",
         [](const QString &name) { patch(name + ".fpt", 0, QByteArray("\x00\x10\x00\x00", 4)); },
         "Damaged memo file %1.fpt: next free block outside the file"},
        {"date field 10 bytes wide",
         [](const QString &name) {
             // MODDATE is the sixth field; the record grows by the two bytes so the sizes agree.
             patch(name + ".dbf", 32 + 5 * 32 + 16, QByteArray(1, char(10)));
             // The patch above lands at 32 + 160 + 16 = 208: past the 32-byte table header and
             // five 32-byte field descriptors, on the length byte of the sixth. The record length
             // sits in header bytes 10 and 11, low byte first. The uint8_t casts matter because a
             // plain char of 128 or more may be negative and would spoil the sum.
             const QByteArray header = testutil::readFile(name + ".dbf").left(12);
             const int length = uint8_t(header[10]) | (uint8_t(header[11]) << 8);
             // Only the two low bytes are written back, since the record length is a 16-bit value
             // and the bytes after it must stay.
             patch(name + ".dbf", 10, le32(uint32_t(length + 2)).left(2));
         },
         "Damaged table file %1.dbf: date field MODDATE is 10 bytes wide instead of 8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *ext : {".dbf", ".cdx", ".fpt"}) {
            // The first case leaves a read-only table behind, which some platforms refuse to
            // delete, so write permission comes back first. On the first pass there are no files
            // yet and both calls simply fail.
            QFile::setPermissions(file(ext), QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(file(ext));
        }
        makeArchive();
        c.damage(archiveName());
        // Taken after the damage, so the last check of the loop proves that a refused open leaves
        // the damaged table exactly as it found it.
        const QByteArray table = testutil::readFile(file(".dbf"));
        answers_.clear();
        EXPECT_FALSE(OPENARCHIVE(nullptr, archiveName()));
        EXPECT_EQ(messageTexts(answers_), QStringList{c.message.arg(archiveName())});
        EXPECT_EQ(testutil::readFile(file(".dbf")), table);
    }
}

TEST_F(DamagedArchiveTest, ADamagedIndexAloneIsBuiltAgainAndSaidOnce)
{
    makeArchive();
    // The tag pages are gone: only the header and the tag directory are left.
    QFile index(file(".cdx"));
    ASSERT_TRUE(index.resize(1024));
    {
        // The inner scope releases this server before the second open below, which therefore has
        // to read the rebuilt index from disk.
        ArchServerPtr db = OPENARCHIVE(nullptr, archiveName());
        ASSERT_TRUE(db);
        const QStringList told = messageTexts(answers_);
        ASSERT_EQ(told.size(), 1);
        // Only the start and the end of the message are fixed; the reason between them is left
        // open.
        EXPECT_TRUE(told[0].startsWith("Damaged index file " + file(".cdx") + ": ")) << told[0].toStdString();
        EXPECT_TRUE(told[0].endsWith("\n\rThe index file " + file(".cdx") + " has been built again."))
            << told[0].toStdString();
        EXPECT_EQ(answers_.messages[0].caption, QString("Warning"));
        EXPECT_EQ(db->OrderCount(), 3);
        EXPECT_EQ(names(*db), QStringList({"0.jpg", "2.jpg", "3.jpg", "4.jpg"}));
        // A successful search also positions the server, so the COMMENTS read next belongs to
        // 3.jpg. It shows that the rebuilt index leads to the right record.
        EXPECT_TRUE(db->LOCATEREC("1", "VOL", "\\f\\3.jpg"));
        EXPECT_EQ(db->FIELDGET("COMMENTS").toString(), QString("comment 3"));
    }
    // Without this the warning of the first open would still be in the list and hide whether the
    // second open was silent.
    answers_.clear();
    EXPECT_TRUE(OPENARCHIVE(nullptr, archiveName()));
    EXPECT_EQ(messageTexts(answers_), QStringList{});
}

TEST_F(DamagedArchiveTest, AHeaderCountingTooFewRecordsNeverLetsAnAddOverwriteThem)
{
    makeArchive();
    // Bytes 4 to 7 of the table header hold the record count. Records 3 to 5 stay in the file but
    // lie past the new count of 2.
    patch(file(".dbf"), 4, le32(2));
    ArchServerPtr db = OPENARCHIVE(nullptr, archiveName());
    ASSERT_TRUE(db);
    EXPECT_EQ(messageTexts(answers_),
              QStringList{"Repaired table file " + file(".dbf")
                          + ": its header counts 2 records but it holds 5; the count has been set to 5"});
    // The count includes the removed record, so it is 5 while the walk below finds four names.
    EXPECT_EQ(db->RecCount(), 5u);
    EXPECT_EQ(names(*db), QStringList({"0.jpg", "2.jpg", "3.jpg", "4.jpg"}));
    ASSERT_TRUE(db->Append());
    ASSERT_TRUE(db->FIELDPUT("MEDIA", "1") && db->FIELDPUT("VLABEL", "VOL") && db->FIELDPUT("FILENAME", "new.jpg")
                && db->FIELDPUT("FULLPATH", "\\f\\new.jpg") && db->Commit());
    // Had the count of 2 been believed, the new record would have become number 3 and replaced
    // 2.jpg.
    EXPECT_EQ(db->RecNo(), 6u);
    for (uint32_t r = 3; r <= 5; ++r) {
        ASSERT_TRUE(db->GoTo(r));
        EXPECT_EQ(db->FIELDGET("FILENAME").toString().trimmed(), QString("%1.jpg").arg(r - 1));
        EXPECT_EQ(db->FIELDGET("COMMENTS").toString(), QString("comment %1").arg(r - 1));
    }
    // Released before the reopening, so the silent second open shows that the corrected count
    // reached the disk.
    db.reset();
    answers_.clear();
    db = OPENARCHIVE(nullptr, archiveName());
    ASSERT_TRUE(db);
    EXPECT_EQ(messageTexts(answers_), QStringList{});
    // Four live records from makeArchive() plus new.jpg.
    EXPECT_EQ(names(*db).size(), 5);
}

TEST_F(DamagedArchiveTest, ACompactionStopsAtARecordItCannotReadWhole)
{
    makeArchive();
    // The comment of the third record points far past the end of the memo file.
    const QByteArray header = testutil::readFile(file(".dbf")).left(12);
    // Header bytes 8 and 9 give the offset of the first record, bytes 10 and 11 the length of one
    // record, both low byte first.
    const int headerLength = uint8_t(header[8]) | (uint8_t(header[9]) << 8);
    const int recordLength = uint8_t(header[10]) | (uint8_t(header[11]) << 8);
    // Two record lengths past the first record is the start of record 3. The block number is
    // stored as text, right-aligned in ten characters, so the patch must keep that width.
    patch(file(".dbf"), headerLength + 2 * recordLength + 135, QByteArray("    999999"));
    QMap<QString, QByteArray> before;
    for (const char *ext : {".dbf", ".cdx", ".fpt"})
        before[ext] = testutil::readFile(file(ext));
    EXPECT_FALSE(REPAIRARCH(nullptr, archiveName()));
    EXPECT_EQ(messageTexts(answers_), QStringList{"An error occured during this proccess\n\rDamaged memo file "
                                                  + file(".fpt") + ": memo block outside the file"});
    for (const char *ext : {".dbf", ".cdx", ".fpt"}) {
        EXPECT_EQ(testutil::readFile(file(ext)), before[ext]) << ext;
        // The compaction builds its copy under the archive name plus "_"; a failed run must leave
        // none of those three files.
        EXPECT_FALSE(QFileInfo::exists(archiveName() + "_" + ext)) << ext;
    }
}

TEST_F(DamagedArchiveTest, AReadOnlyArchiveIsNotReplacedEvenAfterYes)
{
    makeArchive();
    QMap<QString, QByteArray> before;
    for (const char *ext : {".dbf", ".cdx", ".fpt"})
        before[ext] = testutil::readFile(file(ext));
    ASSERT_TRUE(QFile::setPermissions(file(".dbf"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Queued in advance as the answer to a question about replacing the archive, so the refusal
    // can't be put down to a No.
    answers_.messageAnswers.push_back(gui::IdYes);
    QString reason;
    EXPECT_FALSE(CREATENEWARCHIVE(nullptr, archiveName(), &reason));
    // Creation hands its reason back through the optional third argument.
    EXPECT_EQ(reason, "Cannot write " + file(".dbf") + ": the file is read-only");
    for (const char *ext : {".dbf", ".cdx", ".fpt"})
        EXPECT_EQ(testutil::readFile(file(ext)), before[ext]) << ext;
}

} // namespace
