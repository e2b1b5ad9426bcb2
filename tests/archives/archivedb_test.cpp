// Creating, opening and looking up archives.
#include "archivefixture.h"

#include <QFile>
#include <QFileInfo>

using namespace archivefixture;

namespace {

// Creates archives through CREATENEWARCHIVE, fills them with addRecord and checks what
// OPENARCHIVE, LOCATEREC and SEEK2REC make of them. The recurring subject is the fixed width of
// the stored fields: labels, folders and names are cut in UTF-8 bytes, so different files can
// share the same stored text and must still be told apart. The FieldText tests check the cutting
// and the label comparison alone, without a table. Records must be committed before the tests
// reopen or search the archive.
class ArchiveDbTest : public ArchiveTest {};

void addRecord(ARCHSERVER &db, const QString &media, const QString &label, const QString &fullPath)
{
    const qsizetype cut = fullPath.lastIndexOf('\\');
    ASSERT_TRUE(db.Append());
    EXPECT_TRUE(db.FIELDPUT("VLABEL", label));
    EXPECT_TRUE(db.FIELDPUT("MEDIA", media));
    EXPECT_TRUE(db.FIELDPUT("PATH", fullPath.left(cut + 1)));
    EXPECT_TRUE(db.FIELDPUT("FILENAME", fullPath.mid(cut + 1)));
    EXPECT_TRUE(db.FIELDPUT("FULLPATH", fullPath));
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
    // One letter per field, in the order of names above. In lengths, -1 marks a field whose length
    // is not compared.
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
    // The key runs from medium to file name, so walking this order keeps the files of one folder
    // together, sorted by name.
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
        // The inner block drops this pointer before the cases below create and open the same files
        // again.
        ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
        ASSERT_TRUE(db);
        addRecord(*db, "1", "VOL", "\\a\\b.jpg");
        ASSERT_TRUE(db->Commit());
    }
    // The order of the cases matters: No must leave the one record in place, and only then may Yes
    // replace the table with an empty one.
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
        // Lets go of the new archive before it is opened by name; after No the pointer is already
        // empty and this does nothing.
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
    // Same fields, but the first two change places, so a check by position has to refuse the
    // table.
    std::swap(reordered[0], reordered[1]);
    xbase::DbStructure wider = archiveStructure();
    // The third field is PATH, 50 wide in a new archive. A table with a wider one still opens.
    wider[2].length = 80;
    xbase::DbStructure shorter = archiveStructure();
    shorter.removeLast();
    ASSERT_TRUE(xbase::DbServer::create(archiveName("reordered") + ".dbf", reordered));
    ASSERT_TRUE(xbase::DbServer::create(archiveName("wider") + ".dbf", wider));
    ASSERT_TRUE(xbase::DbServer::create(archiveName("shorter") + ".dbf", shorter));
    ASSERT_TRUE(xbase::DbServer::create(archiveName("other") + ".dbf", {{"NAME", 'C', 10, 0}}));

    // A missing file is not opened and gives no message, while a table that exists with the wrong
    // structure is refused with one.
    struct Case { QString name; bool opens; bool told; } cases[] = {
        {"good", true, false},    {"wider", true, false},   {"missing", false, false},
        {"reordered", false, true}, {"shorter", false, true}, {"other", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        answers_.clear();
        ArchServerPtr db = OPENARCHIVE(nullptr, archiveName(c.name));
        EXPECT_EQ(bool(db), c.opens);
        const QStringList told{"Not a valid archive database\n\r" + archiveName(c.name) + ".dbf"};
        EXPECT_EQ(messageTexts(answers_), c.told ? told : QStringList{});
    }
    // A refused table is closed again: it can be replaced at once.
    answers_.messageAnswers.push_back(gui::IdYes);
    EXPECT_TRUE(CREATENEWARCHIVE(nullptr, archiveName("other")));
}

TEST_F(ArchiveDbTest, LookUpsFindTheirOwnRecord)
{
    // With its backslashes this folder takes 62 bytes, more than the 50 of PATH, so its files
    // share a cut PATH. Likewise 25 letters n fill FILENAME completely, and the 1 or 2 after them
    // survives only in FULLPATH.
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
        // Letters beyond ASCII take more than one byte in the stored fields.
        {"1", "Ürlaub", "\\Ürlaub\\café.jpg"},
        {"1", "Ürlaub", "\\写真\\旅行\\café.jpg"},
        {"1", "ÄÄÄÄÄÄ", "\\a.jpg"},                               // 12 bytes: stored as five letters
        {"1", "写真写真", "\\" + QString(49, 'f') + "é\\a.jpg"},     // PATH cut inside the é
        {"1", "写真写真", "\\x\\" + QString(24, 'n') + "é1.jpg"},    // FILENAME cut inside the é
        {"1", "写真写真", "\\x\\" + QString(24, 'n') + "é2.jpg"},
        {"3", "CD", "\\日本の写真\\富士山の夜明けの写真です.jpg"},     // FILENAME cut after eight letters
        {"3", "CD", "\\日本の写真\\富士山の夜明けの写真でした.jpg"},
    };
    ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
    ASSERT_TRUE(db);
    // Records are appended in array order, so file i has record number i + 1, which the loop below
    // relies on.
    for (const File &f : files)
        addRecord(*db, f.media, f.label, f.fullPath);
    ASSERT_TRUE(db->Commit());
    for (uint32_t i = 0; i < std::size(files); ++i) {
        const File &f = files[i];
        SCOPED_TRACE(f.fullPath.toStdString());
        ASSERT_TRUE(db->LOCATEREC(f.media, f.label, f.fullPath));
        EXPECT_EQ(db->RecNo(), i + 1);
        const qsizetype cut = f.fullPath.lastIndexOf('\\');
        // The same record must be found when folder and name are handed over separately, uncut,
        // along with the full path.
        ASSERT_TRUE(db->SEEK2REC(f.media, f.label, f.fullPath.left(cut + 1), f.fullPath.mid(cut + 1), f.fullPath));
        EXPECT_EQ(db->RecNo(), i + 1);
    }
    // Cut to 11 bytes this label becomes LABEL OF 12, the same as the stored form of LABEL OF 12X
    // in the seventh record.
    EXPECT_TRUE(db->LOCATEREC("1", "LABEL OF 12XYZ", "\\photos\\beach.jpg"));
    EXPECT_EQ(db->RecNo(), 7u);
    // Each miss differs from a stored record in one part: letter case, medium, file name, or a
    // letter without its accent.
    EXPECT_FALSE(db->LOCATEREC("1", "PHOTOS", "\\photos\\BEACH.jpg"));
    EXPECT_FALSE(db->LOCATEREC("2", "PHOTOS", "\\photos\\beach.jpg"));
    EXPECT_FALSE(db->LOCATEREC("1", "PHOTOS", longFolder + "c.jpg"));
    EXPECT_FALSE(db->LOCATEREC("1", "Urlaub", "\\Ürlaub\\café.jpg"));
    EXPECT_FALSE(db->LOCATEREC("1", "Ürlaub", "\\Ürlaub\\cafe.jpg"));
    // The scope is cleared after a miss: the first order walks every record.
    int count = 0;
    for (db->GoTop(); !db->EoF(); db->Skip(1))
        ++count;
    EXPECT_EQ(count, int(std::size(files)));
    EXPECT_EQ(db->IndexOrd(), 1);
}

TEST(FieldText, CutsAndPadsInBytesWithoutSplittingALetter)
{
    // Widths count UTF-8 bytes. Ürlaub at 6 keeps Ürlau, as Ü takes two; 写真 at 5 keeps one letter
    // of three bytes and gets two blanks. Cutting stops at the first letter that does not fit: the
    // emoji needs four bytes, so at width 3 the a after it is not taken either.
    struct Case { QString text; int width; QString fitted; } cases[] = {
        {"abc", 5, "abc  "},       {"abcdef", 3, "abc"},    {"", 3, "   "},
        {"café", 5, "café"},       {"café", 4, "caf "},     {"café", 6, "café "},
        {"Ürlaub", 6, "Ürlau"},    {"写真", 6, "写真"},     {"写真", 5, "写  "},
        {"写真", 2, "  "},         {"😀a", 3, "   "},       {"😀a", 5, "😀a"},
        {"ÄÄÄÄÄÄ", 11, "ÄÄÄÄÄ "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + std::to_string(c.width));
        const QString fitted = fitFieldText(c.text, c.width);
        EXPECT_EQ(fitted, c.fitted);
        EXPECT_EQ(fitted.toUtf8().size(), c.width);
        EXPECT_EQ(fitToWidth(c.text, c.width), c.fitted);
    }
}

TEST(FieldText, MediumLabelMatchesItsStoredForm)
{
    // The medium's label is cut to the field width before comparing, the stored one is not: LABEL
    // OF 12X matches LABEL OF 12 but not itself uncut. Six Ä take 12 bytes, so five are stored. A
    // blank label matches nothing, not even a blank field.
    struct Case { QString medium, stored; bool matches; } cases[] = {
        {"PHOTOS", "PHOTOS     ", true},          {"PHOTOS", "PHOTOS", true},
        {"PHOTOS  ", "PHOTOS", true},             {"LABEL OF 12X", "LABEL OF 12", true},
        {"LABEL OF 12X", "LABEL OF 12X", false},  {"photos", "PHOTOS", false},
        {" PHOTOS", "PHOTOS", true},              {"PHOTO", "PHOTOS", false},
        // Labels are compared as the archive tree shows them: leading blanks on either side count for nothing.
        {"PHOTOS", "  PHOTOS   ", true},
        {"ÄÄÄÄÄÄ", "ÄÄÄÄÄ ", true},               {"ÄÄÄÄÄÄ", "ÄÄÄÄÄÄ", false},
        {"Ürlaub", "Ürlaub     ", true},          {"", "", false},
        {"   ", "           ", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(labelMatchesStored(c.medium, c.stored), c.matches)
            << c.medium.toStdString() << " / " << c.stored.toStdString();
}

TEST_F(ArchiveDbTest, LongLabelsMatchTheRecordsTheyWereStoredIn)
{
    ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
    ASSERT_TRUE(db);
    const QString labels[] = {"HOLIDAYS 2005 SPAIN", "ÄÄÄÄÄÄ", "富士山の夜明けの写真", "SHORT"};
    for (const QString &label : labels)
        addRecord(*db, "4", label, "\\a.jpg");
    ASSERT_TRUE(db->Commit());
    // Without an index order the walk follows record numbers, so i picks the label each record was
    // written with.
    db->SetOrder(0);
    int i = 0;
    for (db->GoTop(); !db->EoF(); db->Skip(1), ++i) {
        const QString stored = db->FIELDGET("VLABEL").toString();
        SCOPED_TRACE(stored.toStdString());
        // The field comes back padded: 富士山 fills 9 bytes, a fourth letter would need 12, so two
        // blanks follow.
        EXPECT_EQ(stored.toUtf8().size(), 11);
        EXPECT_TRUE(labelMatchesStored(labels[i], stored));
        // Compares with the next label, wrapping from the last to the first, so that a match
        // cannot come from accepting everything.
        EXPECT_FALSE(labelMatchesStored(labels[(i + 1) % 4], stored));
    }
    // Without this count a walk that met no records would pass.
    EXPECT_EQ(i, 4);
}

} // namespace
