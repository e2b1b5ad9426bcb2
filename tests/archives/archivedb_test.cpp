// Creating, opening and looking up archives.
#include "archtest1.h"

#include <QFile>
#include <QFileInfo>

using namespace archtest1;

namespace {

class ArchiveDbTest : public ArchiveTest {};

void addRecord(ARCHSERVER &db, const QString &media, const QString &label, const QString &fullPath)
{
    const qsizetype cut = fullPath.lastIndexOf('\\');
    ASSERT_TRUE(db.Append());
    db.FIELDPUT("VLABEL", label);
    db.FIELDPUT("MEDIA", media);
    db.FIELDPUT("PATH", fullPath.left(cut + 1));
    db.FIELDPUT("FILENAME", fullPath.mid(cut + 1));
    db.FIELDPUT("FULLPATH", fullPath);
}

TEST_F(ArchiveDbTest, CreatesTheFilesWithStructureAndOrders)
{
    ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
    ASSERT_TRUE(db);
    for (const char *ext : {".dbf", ".cdx", ".fpt"})
        EXPECT_TRUE(QFileInfo::exists(archiveName() + ext)) << ext;
    const xbase::DbStructure fields = db->DbStruct();
    ASSERT_EQ(fields.size(), 12);
    const QStringList names = {"VLABEL", "MEDIA", "PATH", "FILENAME", "FULLPATH", "MODDATE",
                               "SIZE", "WIDTH", "HEIGHT", "KEYS", "COMMENTS", "RGB"};
    const char types[] = "CCCCMDNNNMMM";
    const int lengths[] = {11, 1, 50, 25, -1, -1, 9, 5, 5, -1, -1, -1};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(fields[i].name, names[i]);
        EXPECT_EQ(fields[i].type, QChar(types[i]));
        if (lengths[i] > 0) {
            EXPECT_EQ(fields[i].length, lengths[i]) << i;
        }
    }
    ASSERT_EQ(db->OrderCount(), 3);
    EXPECT_EQ(db->OrderKey(1), QString("MEDIA + VLABEL + PATH + FILENAME"));
    EXPECT_EQ(db->OrderName(2), QString("VOLUME"));
    EXPECT_EQ(db->OrderKey(2), QString("VLABEL"));
    EXPECT_EQ(db->OrderName(3), QString("MEDIA"));
    EXPECT_EQ(db->OrderKey(3), QString("MEDIA"));
    EXPECT_EQ(db->RecCount(), 0u);
    EXPECT_TRUE(answers_.messages.empty());
}

TEST_F(ArchiveDbTest, AsksBeforeReplacingAnExistingArchive)
{
    {
        ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
        ASSERT_TRUE(db);
        addRecord(*db, "1", "VOL", "\\a\\b.jpg");
        ASSERT_TRUE(db->Commit());
    }
    struct Case { int answer; bool created; uint32_t records; } cases[] = {
        {gui::IdNo, false, 1},
        {gui::IdYes, true, 0},
    };
    for (const Case &c : cases) {
        answers_.clear();
        answers_.messageAnswers.push_back(c.answer);
        ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
        ASSERT_EQ(answers_.messages.size(), 1u);
        EXPECT_EQ(answers_.messages[0].caption, QString("Warning!"));
        EXPECT_EQ(answers_.messages[0].buttons, gui::MsgButtons::YesNo);
        EXPECT_EQ(answers_.messages[0].text, "File: " + archiveName() + ".dbf exist. Overwrite ?");
        EXPECT_EQ(bool(db), c.created);
        db.reset();
        ArchServerPtr opened = OPENARCHIVE(nullptr, archiveName());
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->RecCount(), c.records);
        EXPECT_EQ(opened->OrderCount(), 3);
    }
}

TEST_F(ArchiveDbTest, OpensOnlyArchiveTables)
{
    ASSERT_TRUE(CREATENEWARCHIVE(nullptr, archiveName("good")));
    xbase::DbStructure reordered = archiveStructure();
    std::swap(reordered[0], reordered[1]);
    xbase::DbStructure wider = archiveStructure();
    wider[2].length = 80;
    xbase::DbStructure shorter = archiveStructure();
    shorter.removeLast();
    ASSERT_TRUE(xbase::DbServer::create(archiveName("reordered") + ".dbf", reordered));
    ASSERT_TRUE(xbase::DbServer::create(archiveName("wider") + ".dbf", wider));
    ASSERT_TRUE(xbase::DbServer::create(archiveName("shorter") + ".dbf", shorter));
    ASSERT_TRUE(xbase::DbServer::create(archiveName("other") + ".dbf", {{"NAME", 'C', 10, 0}}));

    struct Case { QString name; bool opens; bool told; } cases[] = {
        {"good", true, false},    {"wider", true, false},   {"missing", false, false},
        {"reordered", false, true}, {"shorter", false, true}, {"other", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        answers_.clear();
        ArchServerPtr db = OPENARCHIVE(nullptr, archiveName(c.name));
        EXPECT_EQ(bool(db), c.opens);
        EXPECT_EQ(messageTexts(answers_), c.told ? QStringList{"Not a valid archive database"} : QStringList{});
    }
    // A refused table is closed again: it can be replaced at once.
    answers_.messageAnswers.push_back(gui::IdYes);
    EXPECT_TRUE(CREATENEWARCHIVE(nullptr, archiveName("other")));
}

TEST_F(ArchiveDbTest, LookUpsFindTheirOwnRecord)
{
    const QString longFolder = "\\" + QString(60, 'f') + "\\";
    struct File { QString media, label, fullPath; } files[] = {
        {"1", "PHOTOS", "\\photos\\beach.jpg"},
        {"1", "PHOTOS", longFolder + "a.jpg"},
        {"1", "PHOTOS", longFolder + "b.jpg"},
        {"1", "PHOTOS", "\\x\\" + QString(25, 'n') + "1.jpg"},
        {"1", "PHOTOS", "\\x\\" + QString(25, 'n') + "2.jpg"},
        {"1", "PHOTOS", "\\Photos\\beach.jpg"},
        {"1", "LABEL OF 12X", "\\photos\\beach.jpg"},
        {"4", "USB", "root.jpg"},
    };
    ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
    ASSERT_TRUE(db);
    for (const File &f : files)
        addRecord(*db, f.media, f.label, f.fullPath);
    ASSERT_TRUE(db->Commit());
    for (uint32_t i = 0; i < std::size(files); ++i) {
        const File &f = files[i];
        SCOPED_TRACE(f.fullPath.toStdString());
        ASSERT_TRUE(db->LOCATEREC(f.media, f.label, f.fullPath));
        EXPECT_EQ(db->RecNo(), i + 1);
        const qsizetype cut = f.fullPath.lastIndexOf('\\');
        ASSERT_TRUE(db->SEEK2REC(f.media, f.label, f.fullPath.left(cut + 1), f.fullPath.mid(cut + 1), f.fullPath));
        EXPECT_EQ(db->RecNo(), i + 1);
    }
    EXPECT_TRUE(db->LOCATEREC("1", "LABEL OF 12XYZ", "\\photos\\beach.jpg"));
    EXPECT_EQ(db->RecNo(), 7u);
    EXPECT_FALSE(db->LOCATEREC("1", "PHOTOS", "\\photos\\BEACH.jpg"));
    EXPECT_FALSE(db->LOCATEREC("2", "PHOTOS", "\\photos\\beach.jpg"));
    EXPECT_FALSE(db->LOCATEREC("1", "PHOTOS", longFolder + "c.jpg"));
    // The scope is cleared after a miss: the first order walks every record.
    int count = 0;
    for (db->GoTop(); !db->EoF(); db->Skip(1))
        ++count;
    EXPECT_EQ(count, int(std::size(files)));
    EXPECT_EQ(db->IndexOrd(), 1);
}

} // namespace
