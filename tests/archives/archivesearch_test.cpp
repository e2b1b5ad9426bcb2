// The archive search: which records each set of criteria finds, in which order, what the window
// shows while and after it searches, and the criteria it refuses.
#include "archivefixture.h"
#include "generatedarchive.h"

#include "archives/findinarchivewin.h"
#include "archives/searchpages.h"
#include "engine/previewft.h"
#include "explorer/datefield.h"
#include "platform/gui/listbox.h"
#include "platform/gui/listview.h"
#include "platform/gui/uiseam.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using generatedarchive::Record;

namespace {

std::vector<Record> sampleRecords()
{
    return {
        {"1", "PHOTOS", "\\photos\\img_0001.jpg", QDate(2020, 5, 10), 10240, {"Seaside", "Holiday"},
         "Sunset at the Beach", 80, 60},
        {"1", "PHOTOS", "\\photos\\img_0002.JPG", QDate(2021, 1, 1), 10239, {"mountain"}, "snow", 40, 80},
        {"2", "NET", "\\share\\scan.bmp", QDate(2019, 12, 31), 5000, {}, "", 0, 0},
        {"3", "CDROM", "\\disc\\cover.jpeg", QDate(2020, 5, 10), 3000, {"Seaside"}, "", 0, 0},
        {"4", "USB", "\\usb\\Jpfile.png", QDate(2022, 3, 3), 6000, {"sea", "Beach"}, "BEACH party", 0, 0},
        {"3", "CDROM", "\\disc\\photo.tif", QDate(2020, 5, 11), 20000, {"SEA"}, "sea", 0, 0},
        {"1", "A", "\\photos\\noext", QDate(2020, 5, 10), 100, {}, "", 0, 0},
        {"2", "NET", "\\share\\pic.jpg", QDate(2018, 7, 1), 1023, {}, "", 20, 20},
    };
}

// What a case sets on the pages; unset members keep the page defaults.
struct Criteria {
    // The media codes as the records store them; code n belongs to the nth check box in enter.
    QStringList media = {"1", "2", "3", "4"};
    QString include, exclude, greater, less;
    QDate after, before;
    QStringList formats = {"BMP", "EMF", "GIF", "JPG", "PCX", "PNG", "TGA", "TIF", "WMF"};
    QStringList keywords;
    bool all = false, exact = false, keywordCase = false;
    QString inComments, exComments;
    bool commentCase = false;
};

// Sets every control, also those a case leaves at its default, because the tests run several cases
// through one window and a value left over from the last case would narrow the next search.
void enter(FINDINARCHIVEWIN &w, const Criteria &c)
{
    GENERALFINDWIN *g = w.generalPage();
    const char *boxes[] = {"FIXEDDISKS", "NETWORKDISKS", "CD", "REMOVABLEDISKS"};
    // The order of the names carries the meaning: box i stands for media code i + 1, so FIXEDDISKS
    // is \"1\" and REMOVABLEDISKS is \"4\".
    for (int i = 0; i < 4; ++i)
        g->control<QCheckBox>(boxes[i])->setChecked(c.media.contains(QString::number(i + 1)));
    g->control<QLineEdit>("INCINFILE")->setText(c.include);
    g->control<QLineEdit>("EXCFROMFILE")->setText(c.exclude);
    g->control<QLineEdit>("SIZEGR")->setText(c.greater);
    g->control<QLineEdit>("SIZELESS")->setText(c.less);
    explorer::setDate(g->control<QLineEdit>("MODAFTER"), c.after);
    explorer::setDate(g->control<QLineEdit>("MODBEFORE"), c.before);
    for (const QString &f : FINDIMAGEFORMATWIN::formatNames())
        w.formatPage()->control<QCheckBox>(f)->setChecked(c.formats.contains(f));
    FINDKEYWORDSWIN *k = w.keywordsPage();
    // Entries are added one by one below, so the words of the previous case have to go first.
    k->keywordList()->clearEntries();
    for (const QString &word : c.keywords)
        k->keywordList()->addEntry(word);
    // Checks the wanted button of each pair instead of clearing the other one: a radio button in
    // an exclusive group is switched off by checking its neighbour.
    k->control<QRadioButton>(c.all ? "ALL" : "ONE")->setChecked(true);
    k->control<QRadioButton>(c.exact ? "EXACT" : "PARTIAL")->setChecked(true);
    k->control<QCheckBox>("CASESENSITIVE")->setChecked(c.keywordCase);
    w.commentsPage()->control<QLineEdit>("INCOMMENTS")->setText(c.inComments);
    w.commentsPage()->control<QLineEdit>("EXCOMMENTS")->setText(c.exComments);
    w.commentsPage()->control<QCheckBox>("CASESENSITIVE")->setChecked(c.commentCase);
}

// Reads the file column from top to bottom, so comparing the result also checks the order of the
// rows.
QStringList shownFiles(FINDINARCHIVEWIN &w)
{
    QStringList files;
    gui::ListView *list = w.results();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        files << list->topLevelItem(i)->text(3);
    return files;
}

class ArchiveSearch : public ::testing::Test {
protected:
    // The archive starts with the sample records for each test, since the fixture is built anew
    // every time; a test that adds its own record does not affect the others.
    void SetUp() override
    {
        ASSERT_TRUE(archive.isOpen());
        archive.add(sampleRecords());
    }
    generatedarchive::Archive archive;
    // Must be declared before scoped, which holds its address: members are destroyed in reverse
    // order, so the answerer outlives its registration.
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scoped{&answers};
};

TEST_F(ArchiveSearch, CriteriaFindExactlyTheirRecordsInMediaAndIndexOrder)
{
    // Six of the eight records: cover.jpeg is not taken for JPG and noext has no extension to
    // match, so the default formats leave both out. The cases below leave them out as well, even
    // where their date, size or keyword would fit.
    const QStringList everyImage = {"img_0001.jpg", "img_0002.JPG", "pic.jpg", "scan.bmp", "photo.tif", "Jpfile.png"};
    struct Case {
        const char *name;
        Criteria criteria;
        QStringList found;
    };
    // Starts from the page defaults, so a case names just what it changes and its result depends
    // on that alone.
    auto with = [](std::function<void(Criteria &)> change) {
        Criteria c;
        change(c);
        return c;
    };
    // Sizes compare in kilobytes, above the minimum and up to the maximum: 10240 bytes count as 11
    // and pass \"above 10\", 10239 count as 10 and pass \"at most 10\", so 10 to 10 finds nothing.
    // Dates include both ends. Name text is matched without the extension, which is why \"jp\"
    // finds Jpfile.png but no .jpg file. Blanks around a text are dropped, as \"  img \" and \"
    // SEA \" show.
    const Case cases[] = {
        {"defaults", {}, everyImage},
        {"one medium", with([](Criteria &c) { c.media = {"3"}; }), {"photo.tif"}},
        {"two media", with([](Criteria &c) { c.media = {"2", "4"}; }), {"pic.jpg", "scan.bmp", "Jpfile.png"}},
        {"name include any case", with([](Criteria &c) { c.include = "  img "; }), {"img_0001.jpg", "img_0002.JPG"}},
        {"name text only in the extension", with([](Criteria &c) { c.include = "jp"; }), {"Jpfile.png"}},
        {"name exclude", with([](Criteria &c) { c.exclude = "IMG"; }), {"pic.jpg", "scan.bmp", "photo.tif", "Jpfile.png"}},
        {"size above 10 k", with([](Criteria &c) { c.greater = "10"; }), {"img_0001.jpg", "photo.tif"}},
        {"size at most 10 k", with([](Criteria &c) { c.less = "10"; }),
         {"img_0002.JPG", "pic.jpg", "scan.bmp", "Jpfile.png"}},
        {"size 10 to 10", with([](Criteria &c) { c.greater = "10"; c.less = "10"; }), {}},
        {"size 0 means no limit", with([](Criteria &c) { c.greater = "0"; c.less = "0"; }), everyImage},
        {"same day both ends", with([](Criteria &c) { c.after = c.before = QDate(2020, 5, 10); }), {"img_0001.jpg"}},
        {"after", with([](Criteria &c) { c.after = QDate(2020, 5, 11); }), {"img_0002.JPG", "photo.tif", "Jpfile.png"}},
        {"before", with([](Criteria &c) { c.before = QDate(2019, 12, 31); }), {"pic.jpg", "scan.bmp"}},
        {"formats", with([](Criteria &c) { c.formats = {"PNG", "TIF"}; }), {"photo.tif", "Jpfile.png"}},
        {"keyword partial", with([](Criteria &c) { c.keywords = {"sea"}; }), {"img_0001.jpg", "photo.tif", "Jpfile.png"}},
        {"keyword partial case", with([](Criteria &c) { c.keywords = {"sea"}; c.keywordCase = true; }), {"Jpfile.png"}},
        {"keyword exact", with([](Criteria &c) { c.keywords = {"Sea"}; c.exact = true; }), {"photo.tif", "Jpfile.png"}},
        {"keyword exact case", with([](Criteria &c) { c.keywords = {"Sea"}; c.exact = true; c.keywordCase = true; }), {}},
        {"keywords all", with([](Criteria &c) { c.keywords = {"sea", "beach"}; c.all = true; }), {"Jpfile.png"}},
        {"keywords one of", with([](Criteria &c) { c.keywords = {"sea", "mountain"}; }),
         {"img_0001.jpg", "img_0002.JPG", "photo.tif", "Jpfile.png"}},
        {"comment include", with([](Criteria &c) { c.inComments = "beach"; }), {"img_0001.jpg", "Jpfile.png"}},
        {"comment include case", with([](Criteria &c) { c.inComments = "Beach"; c.commentCase = true; }), {"img_0001.jpg"}},
        {"comment exclude", with([](Criteria &c) { c.exComments = " SEA "; }),
         {"img_0001.jpg", "img_0002.JPG", "pic.jpg", "scan.bmp", "Jpfile.png"}},
        {"comment exclude case", with([](Criteria &c) { c.exComments = "SEA"; c.commentCase = true; }), everyImage},
        {"combined", with([](Criteria &c) {
             // Each criterion narrows the rest. Media 1 and 4 leave img_0001, img_0002 and Jpfile,
             // and the formats keep all three. The keyword then drops both img files, since
             // img_0001 has \"Beach\" in its comment but not among its keywords. The comment text
             // still fits Jpfile.
             c.media = {"1", "4"};
             c.formats = {"JPG", "PNG"};
             c.keywords = {"beach"};
             c.inComments = "party";
         }),
         {"Jpfile.png"}},
    };
    // One window serves all cases, so each search also has to replace the rows and the count of
    // the one before.
    FINDINARCHIVEWIN window(nullptr, &archive.server());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        enter(window, c.criteria);
        // The search has finished when this returns; the rows and texts can be read at once,
        // without running the event loop.
        window.PBFIND();
        EXPECT_TRUE(answers.messages.empty());
        EXPECT_EQ(shownFiles(window), c.found);
        // A search without a hit leaves the count blank instead of showing 0.
        EXPECT_EQ(window.text("FOUND")->text(), c.found.isEmpty() ? QString() : QString::number(c.found.size()));
        // The two progress texts are filled during the walk and have to be blank again after it.
        EXPECT_EQ(window.text("SEARCHED")->text(), QString());
        EXPECT_EQ(window.text("SEARCHIN")->text(), QString());
    }
}

TEST_F(ArchiveSearch, ResultRowsShowMediaVolumeFolderAndFile)
{
    FINDINARCHIVEWIN window(nullptr, &archive.server());
    Criteria c;
    // Fits scan.bmp alone, so the row checked below is known without relying on the sort order.
    c.include = "scan";
    enter(window, c);
    window.PBFIND();
    gui::ListView *list = window.results();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->headerItem()->text(0), "Media");
    EXPECT_EQ(list->headerItem()->text(1), "Volume");
    EXPECT_EQ(list->headerItem()->text(2), "Folder");
    EXPECT_EQ(list->headerItem()->text(3), "File");
    QTreeWidgetItem *row = list->topLevelItem(0);
    EXPECT_EQ(row->text(0), "Network Disk");
    EXPECT_EQ(row->text(1), "NET");
    EXPECT_EQ(row->text(2), "\\share\\");
    EXPECT_EQ(row->text(3), "scan.bmp");
    // The value behind the row holds the raw media code and the full path, where the columns show
    // a description and the bare file name. Code, label and full path are also what UPDATEPREVIEW
    // takes to find a record.
    EXPECT_EQ(list->rowValue(row).toStringList(), QStringList({"2", "NET", "\\share\\", "\\share\\scan.bmp"}));
    // The walk leaves no scope behind: the first order sees every record again.
    int records = 0;
    // Counts by walking the server itself: a filter or range left by the search would make this
    // fewer than the eight sample records.
    for (archive.server().GoTop(); !archive.server().EoF(); archive.server().Skip(1))
        ++records;
    EXPECT_EQ(records, int(sampleRecords().size()));
}

TEST_F(ArchiveSearch, SearchProgressIsShownWhileItRuns)
{
    FINDINARCHIVEWIN window(nullptr, &archive.server());
    QStringList seen;
    archives::SearchCallbacks callbacks;
    // Called for each record examined, not just for hits: the count reaches 8 here, while the
    // default criteria find six. It starts at 1 and includes the current record.
    callbacks.examining = [&](const archives::SearchRecord &r, int searched) {
        seen << QString::number(searched) + " " + archives::GETMEDIADESC(r.media) + " [" + r.label + "] " + r.fullPath;
    };
    // Runs the search without the window's button, with the criteria its untouched pages give, so
    // the callback sees what the defaults examine.
    archives::runArchiveSearch(archive.server(), window.criteria(), callbacks);
    ASSERT_EQ(seen.size(), 8);
    // Label A sorts before PHOTOS within media 1, so noext comes first although its path sorts
    // after the img files and its format is refused.
    EXPECT_EQ(seen.first(), "1 Fixed Disk [A] \\photos\\noext");
    EXPECT_EQ(seen.last(), "8 Removable Disk [USB] \\usb\\Jpfile.png");
}

TEST_F(ArchiveSearch, RefusedCriteriaShowTheirErrorAndKeepTheLastResults)
{
    struct Case {
        const char *name;
        std::function<void(Criteria &)> change;
        const char *message;
    };
    // When several criteria are wrong, the first check decides and one message appears: with
    // neither media nor format chosen, the media error is shown. The reversed dates are one day
    // apart and the sizes one kilobyte apart, the smallest steps that are refused.
    const Case cases[] = {
        {"no media", [](Criteria &c) { c.media.clear(); }, "Define at least one media type"},
        {"no media before no format", [](Criteria &c) { c.media.clear(); c.formats.clear(); },
         "Define at least one media type"},
        {"no format", [](Criteria &c) { c.formats.clear(); }, "Define at least one image format"},
        {"dates reversed", [](Criteria &c) { c.after = QDate(2021, 1, 2); c.before = QDate(2021, 1, 1); },
         "Define a valid dates range"},
        {"minimum above maximum", [](Criteria &c) { c.greater = "11"; c.less = "10"; },
         "File minimum size cannot be greater than maximum requested size"},
    };
    FINDINARCHIVEWIN window(nullptr, &archive.server());
    // Leaves one known row and a count of 1. Every refused search below is measured against them,
    // so a search that cleared the list before checking its criteria would fail.
    Criteria first;
    first.media = {"3"};
    enter(window, first);
    window.PBFIND();
    ASSERT_EQ(shownFiles(window), QStringList({"photo.tif"}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Messages pile up in the recorder; without this the count of 1 below would hold for the
        // first case only.
        answers.clear();
        Criteria criteria;
        c.change(criteria);
        enter(window, criteria);
        window.PBFIND();
        ASSERT_EQ(answers.messages.size(), 1u);
        EXPECT_EQ(answers.messages[0].text, c.message);
        EXPECT_EQ(answers.messages[0].icon, gui::MsgIcon::Error);
        EXPECT_EQ(shownFiles(window), QStringList({"photo.tif"}));
        EXPECT_EQ(window.text("FOUND")->text(), "1");
    }
    // A minimum alone, and a maximum of 0, are no contradiction.
    answers.clear();
    Criteria minimumOnly;
    // With no maximum the minimum is not compared with anything. Jpfile.png has 6000 bytes, which
    // count as 6 k and pass, while scan.bmp has 5000, which count as 5 k and do not exceed the
    // minimum.
    minimumOnly.greater = "5";
    enter(window, minimumOnly);
    window.PBFIND();
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_EQ(shownFiles(window), QStringList({"img_0001.jpg", "img_0002.JPG", "photo.tif", "Jpfile.png"}));
}

TEST_F(ArchiveSearch, SelectingAResultShowsItsStoredThumbnail)
{
    FINDINARCHIVEWIN window(nullptr, &archive.server());
    window.showModeless();
    window.PBFIND();
    gui::ListView *list = window.results();
    PREVIEWFT *preview = window.preview();
    ASSERT_EQ(list->topLevelItemCount(), 6);
    // img_0001: 80 x 60 fits the 120-pixel box at its own size; pic.jpg 20 x 20.
    list->setCurrentItem(list->topLevelItem(0));
    // The preview follows the selection within the call, so the picture is checked straight away.
    ASSERT_NE(preview->image(), nullptr);
    EXPECT_EQ(preview->image()->width(), 80);
    EXPECT_EQ(preview->image()->height(), 60);
    // A picture smaller than the preview is not enlarged; it is centred, with half of the spare
    // width and height before it.
    EXPECT_EQ(preview->imageOrigin(), QPoint((preview->width() - 80) / 2, (preview->height() - 60) / 2));
    // Row 2 is pic.jpg and row 3 is scan.bmp, in the order of the default search. The width of 20
    // tells the pic.jpg picture from the 80 of the first row, and shows below that scan.bmp did
    // not replace it.
    list->setCurrentItem(list->topLevelItem(2));
    ASSERT_NE(preview->image(), nullptr);
    EXPECT_EQ(preview->image()->width(), 20);
    // A record without a thumbnail leaves the picture as it was.
    list->setCurrentItem(list->topLevelItem(3));
    ASSERT_NE(preview->image(), nullptr);
    EXPECT_EQ(preview->image()->width(), 20);
    // A new search keeps the preview until another row is chosen.
    window.PBFIND();
    EXPECT_NE(preview->image(), nullptr);
    archivefixture::grab(&window, "FINDINARCHIVEWIN");
    window.control<QPushButton>("PBCANCEL")->click();
    EXPECT_EQ(window.dialogResult(), -1);
}

TEST_F(ArchiveSearch, LargeThumbnailIsReducedKeepingItsShape)
{
    // Twice as wide as the 120-pixel box but lower than it, so the width alone decides the scale:
    // 240 x 60 becomes 120 x 30.
    archive.add(Record{"1", "PHOTOS", "\\photos\\wide.gif", QDate(2020, 1, 1), 100, {}, "", 240, 60});
    FINDINARCHIVEWIN window(nullptr, &archive.server());
    window.showModeless();
    // Asks for the record directly by media, label and full path, so no search and no selected row
    // are needed.
    window.UPDATEPREVIEW("1", "PHOTOS", "\\photos\\wide.gif");
    const img::RgbImage *shown = window.preview()->image();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width(), window.preview()->width());
    EXPECT_EQ(shown->height(), qRound(60.0 * window.preview()->width() / 240));
    // A row whose record is gone changes nothing.
    window.UPDATEPREVIEW("1", "PHOTOS", "\\photos\\gone.jpg");
    // Compares addresses, not pixels: the preview must still hold the very same image object, so
    // reloading an equal picture would fail too.
    EXPECT_EQ(window.preview()->image(), shown);
}

TEST(ArchiveKeywordTest, CheckKeywords)
{
    // Builds the record's side as a runtime array, the form CHECKKEYWORDS takes for stored
    // keywords; the search words stay a string list.
    auto keys = [](QStringList words) {
        rt::Value a = rt::Value::array();
        for (const QString &w : words)
            a.append(w);
        return a;
    };
    struct Case {
        // In every case that ignores case the search words are given in upper case, while the
        // record's words keep their stored spelling.
        QStringList search;
        QStringList record;
        bool all, exact, caseSensitive, result;
    };
    // A partial match looks for the search word inside a record word, so SEA fits Seaside, while
    // an exact one needs the whole word. With all set, each search word must fit some record word
    // in whatever order: SEA and SKY fail against sea alone but pass against sky, sea. A record
    // without keywords matches nothing.
    const Case cases[] = {
        {{"SEA"}, {}, false, false, false, false},
        {{"SEA"}, {"Seaside"}, false, false, false, true},
        {{"sea"}, {"Seaside"}, false, false, true, false},
        {{"SEA"}, {"Seaside"}, false, true, false, false},
        {{"SEASIDE"}, {"Seaside"}, false, true, false, true},
        {{"SEA", "SKY"}, {"sea"}, false, true, false, true},
        {{"SEA", "SKY"}, {"sea"}, true, true, false, false},
        {{"SEA", "SKY"}, {"sky", "sea"}, true, true, false, true},
        {{"SKY"}, {"sea"}, false, false, false, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FINDINARCHIVEWIN::CHECKKEYWORDS(c.search, keys(c.record), c.all, c.exact, c.caseSensitive), c.result)
            << c.search.join(",").toStdString() << " in " << c.record.join(",").toStdString();
}

TEST(ArchiveMediaTest, MediaDescriptions)
{
    // The code must match exactly: \"1 \" with a trailing blank is as unknown as \"x\", and
    // unknown codes give an empty text.
    const std::pair<const char *, const char *> cases[] = {
        {"1", "Fixed Disk"}, {"2", "Network Disk"}, {"3", "CD"}, {"4", "Removable Disk"}, {"x", ""}, {"", ""}, {"1 ", ""},
    };
    for (const auto &[code, text] : cases)
        EXPECT_EQ(FINDINARCHIVEWIN::GETMEDIADESC(code), text) << code;
}

TEST(ArchiveSizeTest, KilobytesCountEveryStartedKilobyte)
{
    // The size is the whole kilobytes plus one, so an exact multiple moves up: 1023 bytes give 0 +
    // 1 = 1, and 1024 give 1 + 1 = 2. An empty file counts as 1. The size limits of the search
    // compare with this number.
    const std::pair<long long, long long> cases[] = {{0, 1}, {1023, 1}, {1024, 2}, {10239, 10}, {10240, 11}};
    for (const auto &[bytes, k] : cases)
        EXPECT_EQ(archives::makeSearchRecord("1", "L", "\\a.jpg", {}, bytes, {}, {}).sizeK, k) << bytes;
}

} // namespace
