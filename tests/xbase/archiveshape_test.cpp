// The image archives' use of the engine: the twelve-field table with its three orders, look-ups
// by an exact record key through a scope, whole JPEG files in a memo, and compaction by copying
// the live records into a new set of files that then takes the old one's names.
#include "tablefixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

using namespace xbasetest;
using xbase::DbServer;

namespace {

constexpr int labelWidth = 11, folderWidth = 50, fileWidth = 25;

QString fitted(const QString &text, int width)
{
    return text.left(width).leftJustified(width);
}

struct ArchiveFile {
    QString media, label, fullPath;
    QString folder() const { return fullPath.left(fullPath.lastIndexOf('\\') + 1); }
    QString file() const { return fullPath.mid(fullPath.lastIndexOf('\\') + 1); }
};

// The look-up the archives make: both ends of the first order's scope on the whole record key,
// then the first record of that key whose FULLPATH is the given one.
bool locate(DbServer &db, const ArchiveFile &f)
{
    const QString key = f.media + fitted(f.label, labelWidth) + fitted(f.folder(), folderWidth)
                        + fitted(f.file(), fileWidth);
    EXPECT_TRUE(db.SetOrder(1));
    EXPECT_TRUE(db.OrderScope(DbServer::BottomScope, key));
    EXPECT_TRUE(db.OrderScope(DbServer::TopScope, key));
    uint32_t match = 0;
    for (db.GoTop(); !db.EoF(); db.Skip(1))
        if (db.FIELDGET("FULLPATH").toString() == f.fullPath) {
            match = db.RecNo();
            break;
        }
    EXPECT_TRUE(db.OrderScope(DbServer::BottomScope));
    EXPECT_TRUE(db.OrderScope(DbServer::TopScope));
    return match != 0 && db.GoTo(match);
}

QByteArray jpegFile(int seed)
{
    QImage image(80, 60, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 3 + seed) & 255, (y * 4 + seed * 7) & 255, (x * y + seed) & 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPG", 100));
    return bytes;
}

QStringList walkKeys(DbServer &db)
{
    QStringList keys;
    for (db.GoTop(); !db.EoF(); db.Skip(1))
        keys << db.FIELDGET("FULLPATH").toString();
    return keys;
}

class ArchiveShapeTest : public TableTest {
protected:
    void TearDown() override { DbServer::SetDeleted(false); }
    static void addFile(DbServer &db, const ArchiveFile &f, const QByteArray &rgb = {})
    {
        addRecord(db, f.media, f.label, f.folder(), f.file(), rgb);
    }
};

TEST_F(ArchiveShapeTest, TwelveFieldsAndThreeOrders)
{
    auto db = createArchive();
    const xbase::DbStructure found = db->DbStruct();
    ASSERT_EQ(found.size(), 12);
    const xbase::DbStructure wanted = archiveStructure();
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(found[i].name, wanted[i].name);
        EXPECT_EQ(found[i].type, wanted[i].type);
        if (wanted[i].length > 0) {
            EXPECT_EQ(found[i].length, wanted[i].length) << wanted[i].name.toStdString();
        }
    }
    ASSERT_EQ(db->OrderCount(), 3);
    EXPECT_EQ(db->OrderKey(1), QString("MEDIA + VLABEL + PATH + FILENAME"));
    EXPECT_EQ(db->OrderName(2), QString("VOLUME"));
    EXPECT_EQ(db->OrderKey(2), QString("VLABEL"));
    EXPECT_EQ(db->OrderName(3), QString("MEDIA"));
    EXPECT_EQ(db->OrderKey(3), QString("MEDIA"));
    db.reset();

    // Opening the table alone brings its index and memo file with it.
    DbServer again(path("arch.dbf"), true, false, "DBFCDX");
    ASSERT_TRUE(again.isOpen()) << again.lastError().toStdString();
    EXPECT_EQ(again.OrderCount(), 3);
    EXPECT_TRUE(again.EoF());
}

TEST_F(ArchiveShapeTest, LookUpsByRecordKeyAndFullPath)
{
    const QString longFolder = "\\" + QString(60, 'f') + "\\";
    const ArchiveFile files[] = {
        {"1", "PHOTOS", "\\photos\\beach.jpg"},
        {"1", "PHOTOS", longFolder + "a.jpg"},
        {"1", "PHOTOS", longFolder + "b.jpg"}, // shares the cut folder with the one before
        {"1", "PHOTOS", "\\x\\" + QString(25, 'n') + "1.jpg"},
        {"1", "PHOTOS", "\\x\\" + QString(25, 'n') + "2.jpg"}, // the same first 25 characters
        {"1", "PHOTOS", "\\Photos\\beach.jpg"}, // letter case makes another folder
        {"3", "PHOTOS", "\\photos\\beach.jpg"}, // another medium
        {"1", "LABEL OF 12X", "\\photos\\beach.jpg"},
        {"4", "USB", "root.jpg"}, // no folder at all
    };
    auto db = createArchive();
    for (const ArchiveFile &f : files)
        addFile(*db, f);
    ASSERT_TRUE(db->Commit());

    for (uint32_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(files[i].fullPath.toStdString());
        ASSERT_TRUE(locate(*db, files[i]));
        EXPECT_EQ(db->RecNo(), i + 1);
        EXPECT_EQ(db->FIELDGET("FULLPATH").toString(), files[i].fullPath);
    }
    // A label longer than the field is looked up by its first eleven characters.
    ASSERT_TRUE(locate(*db, {"1", "LABEL OF 12XYZ", "\\photos\\beach.jpg"}));
    EXPECT_EQ(db->RecNo(), 8u);

    const ArchiveFile absent[] = {
        {"1", "PHOTOS", "\\photos\\BEACH.jpg"},
        {"2", "PHOTOS", "\\photos\\beach.jpg"},
        {"1", "PHOTOS", longFolder + "c.jpg"},
        {"1", "PHOTO", "\\photos\\beach.jpg"},
    };
    for (const ArchiveFile &f : absent)
        EXPECT_FALSE(locate(*db, f)) << f.fullPath.toStdString();

    // The scope is gone afterwards: the first order walks every record again.
    EXPECT_EQ(walkKeys(*db).size(), int(std::size(files)));

    // Deleted records are left out of the look-up once they are hidden.
    ASSERT_TRUE(locate(*db, files[2]));
    ASSERT_TRUE(db->Delete());
    ASSERT_TRUE(db->Commit());
    DbServer::SetDeleted(true);
    EXPECT_FALSE(locate(*db, files[2]));
    EXPECT_TRUE(locate(*db, files[1]));
    EXPECT_EQ(db->RecCount(), uint32_t(std::size(files)));
}

TEST_F(ArchiveShapeTest, ScopesByKeyPrefix)
{
    auto db = createArchive();
    for (const ArchiveFile &f : {ArchiveFile{"1", "B", "\\b.jpg"}, ArchiveFile{"3", "CD1", "\\c.jpg"},
                                 ArchiveFile{"1", "A", "\\a\\x.jpg"}, ArchiveFile{"1", "A", "\\a\\y.jpg"},
                                 ArchiveFile{"1", "AB", "\\z.jpg"}})
        addFile(*db, f);
    ASSERT_TRUE(db->Commit());
    ASSERT_TRUE(db->SetOrder(1));

    struct Case { QString prefix; QStringList paths; } cases[] = {
        {"1", {"\\a\\x.jpg", "\\a\\y.jpg", "\\z.jpg", "\\b.jpg"}},
        {"1" + fitted("A", labelWidth), {"\\a\\x.jpg", "\\a\\y.jpg"}},
        {"1A", {"\\a\\x.jpg", "\\a\\y.jpg", "\\z.jpg"}},
        {"3", {"\\c.jpg"}},
        {"2", {}},
        {"9", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prefix.toStdString());
        ASSERT_TRUE(db->OrderScope(DbServer::BottomScope, c.prefix));
        ASSERT_TRUE(db->OrderScope(DbServer::TopScope, c.prefix));
        EXPECT_EQ(walkKeys(*db), c.paths);
        ASSERT_TRUE(db->GoBottom());
        EXPECT_EQ(db->EoF(), c.paths.isEmpty());
        if (!c.paths.isEmpty()) {
            EXPECT_EQ(db->FIELDGET("FULLPATH").toString(), c.paths.last());
        }
    }
    ASSERT_TRUE(db->OrderScope(DbServer::BottomScope));
    ASSERT_TRUE(db->OrderScope(DbServer::TopScope));
    EXPECT_EQ(walkKeys(*db).size(), 5);
}

TEST_F(ArchiveShapeTest, WholeJpegFilesInTheMemo)
{
    auto db = createArchive();
    std::vector<QByteArray> jpegs;
    for (int i = 0; i < 20; ++i) {
        jpegs.push_back(jpegFile(i));
        addFile(*db, {"1", "PICS", QString("\\p\\%1.jpg").arg(i)}, jpegs.back());
        ASSERT_TRUE(db->FIELDPUT("KEYS", rt::Value::array({"sea", QString("k%1").arg(i)})));
    }
    ASSERT_TRUE(db->Commit());
    // A thumbnail refreshed with a larger one gets room of its own; its neighbours stay whole.
    const QByteArray larger = jpegFile(99) + jpegFile(98);
    ASSERT_TRUE(db->GoTo(5));
    ASSERT_TRUE(db->fieldPutBytes("RGB", larger));
    jpegs[4] = larger;
    ASSERT_TRUE(db->Commit());
    db.reset();

    DbServer again(path("arch.dbf"));
    ASSERT_TRUE(again.isOpen()) << again.lastError().toStdString();
    for (uint32_t r = 1; r <= 20; ++r) {
        SCOPED_TRACE(r);
        ASSERT_TRUE(again.GoTo(r));
        const QByteArray bytes = again.fieldGetBytes("RGB");
        EXPECT_EQ(bytes, jpegs[r - 1]);
        EXPECT_EQ(again.FIELDGET("RGB").toBytes(), jpegs[r - 1]);
        EXPECT_FALSE(QImage::fromData(bytes, "JPG").isNull());
        EXPECT_EQ(again.FIELDGET("KEYS"), rt::Value::array({"sea", QString("k%1").arg(r - 1)}));
    }
}

// Copies the live records of the open archive, every field by name, into a new archive. A plain
// FIELDPUT(FIELDGET()) must keep the stored thumbnail binary.
void compactInto(DbServer &from, DbServer &to)
{
    for (from.GoTop(); !from.EoF(); from.Skip(1)) {
        ASSERT_TRUE(to.Append()) << to.lastError().toStdString();
        for (const xbase::DbField &field : from.DbStruct())
            ASSERT_TRUE(to.FIELDPUT(field.name, from.FIELDGET(field.name))) << field.name.toStdString();
    }
    ASSERT_TRUE(to.Commit());
}

TEST_F(ArchiveShapeTest, CompactionCopiesTheLiveRecords)
{
    struct Case { int records; QList<int> deleted; } cases[] = {
        {6, {2, 5}},
        {3, {1, 2, 3}}, // no live record: the copy is an empty archive with its orders
        {4, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.records);
        DbServer::SetDeleted(false);
        for (const char *ext : {".dbf", ".cdx", ".fpt"}) {
            QFile::remove(path(QString("arch") + ext));
            QFile::remove(path(QString("arch_") + ext));
        }
        auto archive = createArchive("arch");
        std::vector<rt::Value> comments;
        for (int i = 1; i <= c.records; ++i) {
            // Added in reverse key order, so the copy's record numbers follow the first order.
            addFile(*archive, {"1", "VOL", QString("\\f\\%1.jpg").arg(char('z' - i))}, jpegFile(i));
            ASSERT_TRUE(archive->FIELDPUT("MODDATE", QDate(2001, 2, i)));
            ASSERT_TRUE(archive->FIELDPUT("SIZE", 1000 * i));
            ASSERT_TRUE(archive->FIELDPUT("WIDTH", 80));
            ASSERT_TRUE(archive->FIELDPUT("HEIGHT", 60));
            ASSERT_TRUE(archive->FIELDPUT("KEYS", rt::Value::array({"k", QString::number(i)})));
            ASSERT_TRUE(archive->FIELDPUT("COMMENTS", QString("comment %1 ÄÖ").arg(i)));
        }
        for (int d : c.deleted) {
            ASSERT_TRUE(archive->GoTo(uint32_t(d)));
            ASSERT_TRUE(archive->Delete());
        }
        ASSERT_TRUE(archive->Commit());
        DbServer::SetDeleted(true);
        ASSERT_TRUE(archive->SetOrder(1));

        auto copy = createArchive("arch_");
        compactInto(*archive, *copy);
        // What the copy must hold: every live record, in the first order, fields unchanged.
        std::vector<std::vector<rt::Value>> live;
        for (archive->GoTop(); !archive->EoF(); archive->Skip(1)) {
            std::vector<rt::Value> fields;
            for (const xbase::DbField &field : archiveStructure())
                fields.push_back(archive->FIELDGET(field.name));
            live.push_back(fields);
        }
        EXPECT_EQ(int(live.size()), c.records - int(c.deleted.size()));
        EXPECT_EQ(archive->RecCount(), uint32_t(c.records));
        copy.reset();
        archive.reset();

        // The copy takes the archive's names and opens with its own index and memo file.
        for (const char *ext : {".dbf", ".cdx", ".fpt"}) {
            ASSERT_TRUE(QFile::rename(path(QString("arch") + ext), path(QString("arch$") + ext)));
            ASSERT_TRUE(QFile::rename(path(QString("arch_") + ext), path(QString("arch") + ext)));
        }
        DbServer compacted(path("arch.dbf"));
        ASSERT_TRUE(compacted.isOpen()) << compacted.lastError().toStdString();
        EXPECT_EQ(compacted.RecCount(), uint32_t(live.size()));
        EXPECT_EQ(compacted.OrderCount(), 3);
        for (uint32_t r = 1; r <= live.size(); ++r) {
            ASSERT_TRUE(compacted.GoTo(r));
            EXPECT_FALSE(compacted.Deleted());
            for (int f = 0; f < 12; ++f)
                EXPECT_EQ(compacted.FIELDGET(archiveStructure()[f].name), live[r - 1][size_t(f)])
                    << archiveStructure()[f].name.toStdString() << " of record " << r;
            const QByteArray rgb = compacted.fieldGetBytes("RGB");
            EXPECT_EQ(rgb, live[r - 1][11].toBytes());
            EXPECT_FALSE(QImage::fromData(rgb, "JPG").isNull());
        }
        // Its orders were built as it was filled.
        ASSERT_TRUE(compacted.SetOrder(1));
        EXPECT_EQ(walkKeys(compacted).size(), int(live.size()));
        ASSERT_TRUE(compacted.SetOrder("VOLUME"));
        EXPECT_EQ(compacted.Seek("VOL"), !live.empty());
        compacted.Close();

        // The saved set still holds every record, the deleted ones included.
        DbServer saved(path("arch$.dbf"));
        ASSERT_TRUE(saved.isOpen()) << saved.lastError().toStdString();
        EXPECT_EQ(saved.RecCount(), uint32_t(c.records));
        saved.Close();
        for (const char *ext : {".dbf", ".cdx", ".fpt"})
            QFile::remove(path(QString("arch$") + ext));
    }
}

} // namespace
