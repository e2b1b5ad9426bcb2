// Image information: the window shows the record, and only "Save" writes the keyword list and
// the comments, each only when it changed.
#include "archivefixture.h"
#include "generatedarchive.h"

#include "archives/imageinfo.h"
#include "archives/keywordlist.h"
#include "archives/thumbdatawin.h"
#include "engine/previewft.h"
#include "platform/gui/listbox.h"
#include "platform/gui/tabcontrol.h"
#include "platform/gui/uiseam.h"
#include "platform/runtime/dates.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using generatedarchive::Record;

namespace {

// Each test gets a fresh archive of two records: one plain with a thumbnail, and one with unsorted
// keywords, a blank keyword and no thumbnail. Messages go to a recording answerer, so a test can
// check what the user would have been told.
class ImageInfo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come first: server() dereferences the pointer, which is null when the archive
        // could not be created.
        ASSERT_TRUE(archive.isOpen());
        archive.add({
            {"3", "HOLIDAY", "\\trip\\beach.jpg", QDate(2021, 8, 14), 123456, {"beach", "sun"}, "Hot day", 80, 60},
            {"3", "HOLIDAY", "\\trip\\odd.jpg", QDate(2021, 8, 15), 99, {"zebra", "", "apple"}, "x", 0, 0},
        });
    }
    // Opens the window on the record and lets edit act on it before it closes.
    bool open(const QString &fullPath, std::function<void(THUMBDATAWIN *)> edit)
    {
        // The handler is registered before the call below, because that call runs the modal window
        // and returns only once it has closed. The ASSERT inside leaves only the handler, not the
        // test.
        archivefixture::onModal([edit](QWidget *w) {
            auto *window = qobject_cast<THUMBDATAWIN *>(w);
            ASSERT_NE(window, nullptr);
            edit(window);
        });
        return archives::editImageInfo(nullptr, archive.server(), "3", "HOLIDAY", "\\trip\\", fullPath);
    }
    // Reads through the archive's own server and moves its position. If the path isn't found, the
    // expectation fails but the read still goes ahead.
    rt::Value storedKeys(const QString &path)
    {
        EXPECT_TRUE(archive.goToPath(path));
        return archive.server().FIELDGET("KEYS");
    }
    QString storedComments(const QString &path)
    {
        EXPECT_TRUE(archive.goToPath(path));
        return archive.server().FIELDGET("COMMENTS").toString();
    }

    generatedarchive::Archive archive;
    // Declared before scoped, which keeps its address. Members are destroyed in reverse order, so
    // the answerer outlives its registration.
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scoped{&answers};
};

TEST_F(ImageInfo, ShowsTheRecordOnThreePages)
{
    // Set at the end of the handler. If the window never came up, none of the expectations inside
    // would run and the test would otherwise pass unnoticed.
    bool checked = false;
    EXPECT_TRUE(open("\\trip\\beach.jpg", [&](THUMBDATAWIN *w) {
        EXPECT_EQ(w->caption(), "\\trip\\beach.jpg");
        gui::TabControl *tabs = w->tabs();
        ASSERT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->tabText(0), "Physical");
        EXPECT_EQ(tabs->tabText(1), "Keywords");
        EXPECT_EQ(tabs->tabText(2), "Comments");
        EXPECT_EQ(tabs->currentIndex(), 0);
        PHYSICALINFOWIN *p = w->FIRSTTAB();
        EXPECT_EQ(p->field("MEDIAFT")->text(), "CD");
        EXPECT_EQ(p->field("VOLUMEFT")->text(), "HOLIDAY");
        EXPECT_EQ(p->field("FOLDERFT")->text(), "\\trip\\");
        EXPECT_EQ(p->field("FILENAMEFT")->text(), "beach.jpg");
        EXPECT_EQ(p->field("FILESIZEFT")->text(), "123456");
        EXPECT_EQ(p->field("MODIFIEDFT")->text(), rt::dateText(QDate(2021, 8, 14)));
        // Comes from the WIDTH field, which the generated archive sets to ten times the thumbnail
        // width, while the preview image below really is 80 by 60.
        EXPECT_EQ(p->field("WIDTHFT")->text(), "800");
        EXPECT_EQ(p->field("HEIGHTFT")->text(), "600");
        // An ASSERT because the next two lines dereference the image.
        ASSERT_NE(p->preview()->image(), nullptr);
        EXPECT_EQ(p->preview()->image()->width(), 80);
        EXPECT_EQ(p->preview()->image()->height(), 60);
        EXPECT_EQ(archives::keywordsIn(w->KEYWORDSWIN()->keywordList()), QStringList({"beach", "sun"}));
        EXPECT_EQ(w->COMMENTSWIN()->COMMENTS(), "Hot day");
        archivefixture::grab(w, "THUMBDATAWIN_physical");
        w->tabs()->setCurrentIndex(1);
        archivefixture::grab(w, "THUMBDATAWIN_keywords");
        w->tabs()->setCurrentIndex(2);
        archivefixture::grab(w, "THUMBDATAWIN_comments");
        checked = true;
        w->control<QPushButton>("PBCLOSE")->click();
    }));
    EXPECT_TRUE(checked);
}

TEST_F(ImageInfo, SaveWritesChangedFieldsAndCancelNothing)
{
    struct Case {
        const char *name;
        const char *button;
        std::function<void(THUMBDATAWIN *)> edit;
        QStringList keys;
        QString comments;
    };
    // The cases run in this order on one record, and each starts from what the one before it
    // stored: "removed keywords" needs the four keywords of the case above it, and the later cases
    // expect the "Sand" it leaves. Moving or dropping a case changes the expected values of those
    // after it.
    const Case cases[] = {
        {"cancel after edits", "PBCLOSE",
         [](THUMBDATAWIN *w) {
             w->KEYWORDSWIN()->keywordList()->addEntry("new");
             w->COMMENTSWIN()->setCOMMENTS("changed");
         },
         {"beach", "sun"}, "Hot day"},
        {"save without change", "PBSAVE", [](THUMBDATAWIN *) {}, {"beach", "sun"}, "Hot day"},
        {"added keyword sorts in, twice", "PBSAVE",
         [](THUMBDATAWIN *w) {
             // Sorting ignores case: "Sand" lands between "beach" and "sun", whereas by character
             // code the capital would come first. Entering a word twice keeps both.
             w->KEYWORDSWIN()->keywordList()->addEntry("Sand");
             w->KEYWORDSWIN()->keywordList()->addEntry("Sand");
         },
         {"beach", "Sand", "Sand", "sun"}, "Hot day"},
        {"removed keywords", "PBSAVE",
         [](THUMBDATAWIN *w) {
             gui::ListBox *list = w->KEYWORDSWIN()->keywordList();
             // The list is beach, Sand, Sand, sun, so items 0, 1 and 3 leave one of the two equal
             // keywords. Removal therefore goes by selected item and not by text.
             list->item(0)->setSelected(true);
             list->item(1)->setSelected(true);
             list->item(3)->setSelected(true);
             w->KEYWORDSWIN()->PBREMOVEKEYWORD();
         },
         {"Sand"}, "Hot day"},
        {"comments differ in case only", "PBSAVE", [](THUMBDATAWIN *w) { w->COMMENTSWIN()->setCOMMENTS("hot day"); },
         {"Sand"}, "hot day"},
        {"comments with a trailing blank and a line break", "PBSAVE",
         [](THUMBDATAWIN *w) { w->COMMENTSWIN()->setCOMMENTS("hot day \nsecond line"); }, {"Sand"},
         "hot day \nsecond line"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // True even for the case that cancels: the result tells that the window was shown, not
        // that something was saved. Capturing by reference works because the window has closed
        // before open() returns.
        EXPECT_TRUE(open("\\trip\\beach.jpg", [&](THUMBDATAWIN *w) {
            c.edit(w);
            w->control<QPushButton>(c.button)->click();
        }));
        EXPECT_EQ(archivefixture::stringsOf(storedKeys("\\trip\\beach.jpg")), c.keys);
        EXPECT_EQ(storedComments("\\trip\\beach.jpg"), c.comments);
        // Reopened from the files: the change was committed.
        ARCHSERVER again(archive.path() + ".dbf");
        // A second server on the same files, with its own position, so it has to find the record
        // by media, label and full path.
        ASSERT_TRUE(again.LOCATEREC("3", "HOLIDAY", "\\trip\\beach.jpg"));
        EXPECT_EQ(archivefixture::stringsOf(again.FIELDGET("KEYS")), c.keys);
        EXPECT_EQ(again.FIELDGET("COMMENTS").toString(), c.comments);
    }
    // The answerer is never cleared in the loop, so this covers all the cases at once.
    EXPECT_TRUE(answers.messages.empty());
}

TEST_F(ImageInfo, UnsortedOrBlankKeywordsAreWrittenSortedOnSave)
{
    EXPECT_TRUE(open("\\trip\\odd.jpg", [](THUMBDATAWIN *w) {
        // The stored keywords are "zebra", "" and "apple"; the page drops the blank one and sorts
        // the rest.
        EXPECT_EQ(archives::keywordsIn(w->KEYWORDSWIN()->keywordList()), QStringList({"apple", "zebra"}));
        // No thumbnail stored: the page works without a picture.
        EXPECT_EQ(w->FIRSTTAB()->preview()->image(), nullptr);
        // Nothing was edited, yet the list differs from the stored keywords, so saving writes the
        // sorted form.
        w->control<QPushButton>("PBSAVE")->click();
    }));
    EXPECT_EQ(archivefixture::stringsOf(storedKeys("\\trip\\odd.jpg")), QStringList({"apple", "zebra"}));
    EXPECT_EQ(storedComments("\\trip\\odd.jpg"), "x");
}

TEST_F(ImageInfo, RemoveWithoutSelectionWarns)
{
    // The window is never shown; its pages can be filled and driven directly, without a record or
    // an archive.
    THUMBDATAWIN window(nullptr);
    window.KEYWORDSWIN()->setKEYWORDS(rt::Value::array({"b", "a"}));
    window.KEYWORDSWIN()->PBREMOVEKEYWORD();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].caption, "Warning");
    EXPECT_EQ(answers.messages[0].text, "Select at least one keyword to remove");
    // The warning leaves the list whole; it reads a, b because the page sorts what it is given.
    EXPECT_EQ(archivefixture::stringsOf(window.KEYWORDSWIN()->KEYWORDS()), QStringList({"a", "b"}));
    // Nothing is handed back before "Save".
    EXPECT_TRUE(window.KEYWORDS().isEmptyArray());
}

TEST_F(ImageInfo, MissingRecordOpensNothing)
{
    // The first call fails on the path. The second names an existing path but media "1" instead of
    // "3", so the path alone is not enough to find a record. Both return false without a message.
    EXPECT_FALSE(archives::editImageInfo(nullptr, archive.server(), "3", "HOLIDAY", "\\trip\\", "\\trip\\gone.jpg"));
    EXPECT_FALSE(archives::editImageInfo(nullptr, archive.server(), "1", "HOLIDAY", "\\trip\\", "\\trip\\beach.jpg"));
    EXPECT_TRUE(answers.messages.empty());
}

TEST_F(ImageInfo, SelectionRules)
{
    // An empty selection gives an empty path along with the message, so a caller can tell from the
    // result that there is nothing to open.
    EXPECT_EQ(archives::imageInfoPath(nullptr, {}), "");
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].caption, "Info");
    EXPECT_EQ(answers.messages[0].text, "Select image to view/edit info");
    // Starts the message count again, so the size checks below see only what the later calls add.
    answers.clear();
    EXPECT_EQ(archives::imageInfoPath(nullptr, {"\\a\\1.jpg"}), "\\a\\1.jpg");
    EXPECT_TRUE(answers.messages.empty());
    // The first in the order given wins, not the first by name: 2.jpg comes before 1.jpg here.
    EXPECT_EQ(archives::imageInfoPath(nullptr, {"\\a\\2.jpg", "\\a\\1.jpg"}), "\\a\\2.jpg");
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].caption, "Warning");
    EXPECT_EQ(answers.messages[0].text, "More than one images selected. You will edit info only for the first one");
}

} // namespace
