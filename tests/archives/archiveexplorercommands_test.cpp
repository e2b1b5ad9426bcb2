// The archive explorer's commands on the grid's selection: keywords, the medium of the originals,
// opening and copying them, copying thumbnails, removal with the tree rebuilt, spacing and the
// thumbnail sheets, each with its messages.
#include "tests/explorer/gridwait.h"
#include "archivefixture.h"
#include "archives/archivesearch.h"
#include "generatedarchive.h"

#include "archives/archiveexplorer.h"
#include "archives/archivethumbswin.h"
#include "archives/keywordprompts.h"
#include "archives/thumbdatawin.h"
#include "archives/voltree.h"
#include "editor/editwin.h"
#include "explorer/spacingwin.h"
#include "explorer/winsle.h"
#include "foundation/shellservices.h"
#include "platform/gui/listbox.h"
#include "platform/gui/uiseam.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using generatedarchive::Record;

namespace {

// Answers every box with OK until a "Volume not present" box has been answered a set number of
// times, doing the scripted action (inserting the medium) just before it answers.
class MediumAnswerer : public gui::RecordingAnswerer {
public:
    // Runs after the request is recorded and before its answer is taken, so a drive added here is
    // already there when the caller acts on OK.
    std::function<void()> onVolumeBox;
    // Used up from the front, one answer for each volume box. Once it is empty the box gets
    // Cancel, so code that keeps asking for a medium comes to an end.
    std::deque<int> volumeAnswers;
    int message(const gui::MessageRequest &request) override
    {
        if (request.caption == "Volume not present") {
            // This branch never reaches the base class, so it records the request itself; tests
            // then find volume boxes and ordinary messages in one list, in the order they came up.
            messages.push_back(request);
            if (onVolumeBox)
                onVolumeBox();
            if (volumeAnswers.empty())
                return gui::IdCancel;
            const int answer = volumeAnswers.front();
            volumeAnswers.pop_front();
            return answer;
        }
        return RecordingAnswerer::message(request);
    }
};

class ArchiveCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list outlives a single test, so it is emptied at both ends: here against leftovers,
        // in TearDown for whoever runs next.
        openArchiveList().clear();
        // As start-up does: removed records are hidden from every walk.
        xbase::DbServer::SetDeleted(true);
        ASSERT_TRUE(archive.isOpen());
        ASSERT_TRUE(drive.isValid());
        root = drive.path() + QDir::separator();
        // The last two numbers are the size of the stored thumbnail. The clipboard test relies on
        // a.jpg having 40 x 30, which differs from the original it writes to disk.
        archive.add({
            {"1", "PHOTOS", "\\trip\\a.jpg", QDate(2020, 1, 1), 10, {"sea", "sky"}, "", 40, 30},
            {"1", "PHOTOS", "\\trip\\b.jpg", QDate(2020, 1, 1), 10, {}, "", 50, 20},
            {"1", "PHOTOS", "\\trip\\c.jpg", QDate(2020, 1, 1), 10, {}, "", 30, 30},
            {"1", "PHOTOS", "\\home\\d.jpg", QDate(2020, 1, 1), 10, {}, "", 30, 30},
            {"1", "OTHER", "\\x\\e.jpg", QDate(2020, 1, 1), 10, {}, "", 30, 30},
        });
        explorer = std::make_unique<ARCHIVEEXPLORER>(nullptr, archive.shared(), archive.path());
        explorer->resize(900, 600);
        explorer->show();
        // The arguments run label, folder, medium type, while the records above begin with the
        // type. Three rows are expected because d.jpg shares the volume but not the folder.
        explorer->NEWPATHSELECTED("PHOTOS", "\\trip\\", "1");
        ASSERT_EQ(explorer->grid()->rowCount(), 3);
    }
    void TearDown() override
    {
        // The explorer goes first, while the archive, the drives and the answerer it works with
        // still exist.
        explorer.reset();
        // Closing an editor may take other windows with it: guard each before deleting any.
        QList<QPointer<QWidget>> opened;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<EDITWIN *>(w))
                opened << w;
        // A QPointer turns null when its widget is destroyed, and deleting null does nothing, so
        // an editor that went along with an earlier one is not deleted twice.
        for (const QPointer<QWidget> &w : opened)
            delete w.data();
        openArchiveList().clear();
    }
    // Replaces the selection with the given zero-based rows: everything is unselected first, then
    // a click on each caption adds its row. Calling it again therefore starts afresh, and no
    // earlier row stays selected.
    void select(std::initializer_list<int> rows)
    {
        ASSERT_TRUE(waitForPage(*explorer->grid())); // the thumbnails of the page are loaded
        explorer->grid()->UNSELECTALL(true);
        for (int r : rows)
            explorer->grid()->MOUSECLICKONCAPTION(explorer->grid()->rows()[size_t(r)].caption);
    }
    QStringList texts() const { return archivefixture::messageTexts(answers); }
    QStringList editors() const
    {
        QStringList paths;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<EDITWIN *>(w))
                paths << e->windowTitle();
        return paths;
    }
    // Moves the server's current record to the path and reads the field there. EXPECT is used
    // because ASSERT needs a function that returns void.
    rt::Value keysOf(const QString &path)
    {
        EXPECT_TRUE(archive.goToPath(path));
        return archive.server().FIELDGET("KEYS");
    }

    MediumAnswerer answers;
    // Holds the address of the member above, so it must be declared after it: members are
    // destroyed in reverse order, and the scope ends before its answerer does.
    gui::ScopedAnswerer scoped{&answers};
    archivefixture::FakeDrives drives;
    // Subfolders of this directory play the mounted media: a test registers one in drives under a
    // label and writes the originals below it.
    QTemporaryDir drive;
    QString root;
    generatedarchive::Archive archive;
    std::unique_ptr<ARCHIVEEXPLORER> explorer;
};

TEST_F(ArchiveCommands, EveryCommandTellsWhenNothingIsSelected)
{
    // Pairs each command with its own text, so one loop can call them all through member pointers.
    // No row is selected before the loop.
    const std::vector<std::pair<void (ARCHIVEEXPLORER::*)(), QString>> cases = {
        {&ARCHIVEEXPLORER::ADDKEYWORDS, "Select image(s) to add keywords"},
        {&ARCHIVEEXPLORER::VIEWORIGINALIMAGE, "Select image to edit"},
        {&ARCHIVEEXPLORER::COPY2CLIPBOARD, "Select an image file to copy to clipboard"},
        {&ARCHIVEEXPLORER::COPYTHUMBNAIL2CLIPBOARD, "Select an image file to copy to clipboard"},
        {&ARCHIVEEXPLORER::REMOVETHUMBNAILS, "Select thumbnail(s) to remove"},
        {&ARCHIVEEXPLORER::PRINTTHUMBS, "Select at least one image for print"},
        {&ARCHIVEEXPLORER::PREVIEWTHUMBS, "Select at least one image for preview"},
        {&ARCHIVEEXPLORER::EDITDATA, "Select image to view/edit info"},
    };
    for (const auto &[command, text] : cases) {
        // Without this the count of one below would include the boxes of the commands before.
        answers.clear();
        (explorer.get()->*command)();
        ASSERT_EQ(answers.messages.size(), 1u) << text.toStdString();
        EXPECT_EQ(answers.messages[0].text, text);
        EXPECT_EQ(answers.messages[0].caption, "Info");
    }
    // Removal is among the commands called, and with nothing selected it must leave the five
    // records of SetUp.
    EXPECT_EQ(archive.server().RecCount(), 5u);
}

// Keywords are compared with their case. a.jpg starts with sea and sky, yet still takes Sky; when
// sky is offered later it stays as it is, while b.jpg, holding only sand and Sky, gains sky. New
// words go behind those already there.
TEST_F(ArchiveCommands, KeywordsAreAddedOnceEachInTheDialogsOrder)
{
    select({0, 1});
    auto addWords = [](QStringList words) {
        // Has to be armed before the command is called, because the command does not return while
        // its modal dialog is open. The words are captured by value since the action runs after
        // this helper has returned.
        archivefixture::onModal([words](QWidget *w) {
            auto *dialog = qobject_cast<BATCHADDKEYWORDSWIN *>(w);
            ASSERT_NE(dialog, nullptr);
            for (const QString &word : words)
                dialog->control<gui::ListBox>("KEYWORDSLB")->addEntry(word, word);
            dialog->PBSAVE();
        });
    };
    addWords({"Sky", "sand"});
    explorer->ADDKEYWORDS();
    // The dialog's list is sorted as a list box sorts (case ignored): sand, Sky.
    EXPECT_EQ(archivefixture::stringsOf(keysOf("\\trip\\a.jpg")), (QStringList{"sea", "sky", "sand", "Sky"}));
    EXPECT_EQ(archivefixture::stringsOf(keysOf("\\trip\\b.jpg")), (QStringList{"sand", "Sky"}));
    addWords({"sky"});
    explorer->ADDKEYWORDS();
    EXPECT_EQ(archivefixture::stringsOf(keysOf("\\trip\\a.jpg")), (QStringList{"sea", "sky", "sand", "Sky"}));
    EXPECT_EQ(archivefixture::stringsOf(keysOf("\\trip\\b.jpg")), (QStringList{"sand", "Sky", "sky"}));
    EXPECT_EQ(archivefixture::stringsOf(keysOf("\\trip\\c.jpg")), QStringList{}); // not selected
    // Cancel writes nothing.
    archivefixture::onModal([](QWidget *w) { qobject_cast<BATCHADDKEYWORDSWIN *>(w)->PBCANCEL(); });
    explorer->ADDKEYWORDS();
    EXPECT_EQ(archivefixture::stringsOf(keysOf("\\trip\\b.jpg")), (QStringList{"sand", "Sky", "sky"}));
    EXPECT_TRUE(answers.messages.empty());
}

TEST_F(ArchiveCommands, TheMediumIsFoundByItsLabelOrAskedFor)
{
    // The wrong label is registered first, so taking the first drive instead of comparing labels
    // would fail.
    drives.add(root + "a", "OTHER");
    drives.add(root + "b", "PHOTOS");
    EXPECT_EQ(explorer->GETDRIVEFROMVOLUME("PHOTOS"), root + "b" + QDir::separator());
    EXPECT_TRUE(answers.messages.empty());

    // Not present: the box, then OK after the medium was inserted finds it.
    answers.volumeAnswers = {gui::IdOk};
    // HOLIDAY appears only while the box is up: the first look must miss it, and the look after OK
    // must find it.
    answers.onVolumeBox = [&] { drives.add(root + "c", "HOLIDAY"); };
    EXPECT_EQ(explorer->GETDRIVEFROMVOLUME("HOLIDAY"), root + "c" + QDir::separator());
    ASSERT_EQ(answers.messages.size(), 1u);
    // Refers into the recorded list, so it may be used only until the answers are cleared below.
    const gui::MessageRequest &box = answers.messages[0];
    EXPECT_EQ(box.text, "Insert disk with label: \n\rHOLIDAY\n\r in any drive ...");
    EXPECT_EQ(box.icon, gui::MsgIcon::Warning);
    EXPECT_EQ(box.buttons, gui::MsgButtons::OkCancel);
    EXPECT_EQ(box.owner, explorer.get());

    // Cancel gives up.
    answers.clear();
    // The inherited clear() does not know this member; left set, the callback would add the
    // HOLIDAY drive once more.
    answers.onVolumeBox = nullptr;
    answers.volumeAnswers = {gui::IdCancel};
    EXPECT_EQ(explorer->GETDRIVEFROMVOLUME("MISSING"), QString());
    EXPECT_EQ(answers.messages.size(), 1u);
}

// The drive's label HOLIDAY2005X has 12 characters and the archive's HOLIDAY2005 has 11, so
// comparing the full labels would miss and bring up the box.
TEST_F(ArchiveCommands, ALabelLongerThanTheFieldIsFoundByItsStoredPart)
{
    drives.add(root + "long", "HOLIDAY2005X");
    // The archive keeps the first 11 characters of the medium's label.
    EXPECT_EQ(explorer->GETDRIVEFROMVOLUME("HOLIDAY2005"), root + "long" + QDir::separator());
    EXPECT_TRUE(answers.messages.empty());
}

TEST_F(ArchiveCommands, OriginalsOpenInEditorsAndAMissingFileIsToldAndPassed)
{
    drives.add(root + "m", "PHOTOS");
    ASSERT_TRUE(QDir().mkpath(root + "m/trip"));
    ASSERT_TRUE(archivefixture::writeImage(root + "m/trip/a.jpg", 30, 20));
    // b.jpg is left unwritten on purpose. It stands between two files that exist, so two open
    // editors prove that the command went on after telling about it.
    ASSERT_TRUE(archivefixture::writeImage(root + "m/trip/c.jpg", 30, 20));
    select({0, 1, 2});
    explorer->VIEWORIGINALIMAGE();
    EXPECT_EQ(texts(), QStringList{"File :" + root + "m/trip/b.jpg does not exist at volume: PHOTOS"});
    EXPECT_EQ(editors().size(), 2);

    // The medium gone and the box cancelled: the command stops with "Procedure aborted".
    drives.volumes.clear();
    // No volume answers are scripted, so the box is cancelled. Three images are still selected,
    // but just two messages follow, the box and the abort: the command stops at the first image
    // instead of asking for each.
    answers.clear();
    explorer->VIEWORIGINALIMAGE();
    ASSERT_EQ(texts().size(), 2);
    EXPECT_EQ(texts()[1], "Procedure aborted");
    EXPECT_EQ(editors().size(), 2); // the editors opened before stay
}

// The picture sizes tell the sources apart: 31 x 17 is the original written here, 40 x 30 the
// thumbnail stored in the archive.
TEST_F(ArchiveCommands, CopiesTheFirstOriginalOrThumbnailToTheClipboard)
{
    drives.add(root + "m", "PHOTOS");
    ASSERT_TRUE(QDir().mkpath(root + "m/trip"));
    ASSERT_TRUE(archivefixture::writeImage(root + "m/trip/a.jpg", 31, 17));
    select({0, 1});
    explorer->COPY2CLIPBOARD();
    EXPECT_EQ(texts(), QStringList{"You select more than one images. Only the first one image will be copied to the "
                                   "clipboard"});
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(31, 17));

    answers.clear();
    explorer->COPYTHUMBNAIL2CLIPBOARD();
    EXPECT_EQ(texts(), QStringList{"You select more than one images. Only the first one thumbnail will be copied to the "
                                   "clipboard"});
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(40, 30)); // the stored thumbnail of a.jpg

    answers.clear();
    // With a single row selected the notice about several images must not appear, so the missing
    // file is the only message.
    select({1});
    explorer->COPY2CLIPBOARD(); // b.jpg is not on the medium
    EXPECT_EQ(texts(), QStringList{"File :" + root + "m/trip/b.jpg does not exist at volume: PHOTOS"});
}

TEST_F(ArchiveCommands, RemovalAsksThenRebuildsTheTreeAndEmptiesTheGrid)
{
    select({0, 1, 2});
    answers.messageAnswers = {gui::IdNo};
    explorer->REMOVETHUMBNAILS();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].caption, "Warning!");
    EXPECT_EQ(answers.messages[0].text, "Selected thumbnail(s) will be removed from the archive.");
    EXPECT_EQ(explorer->grid()->rowCount(), 3);
    // Tree items are looked up by medium type, label and folder joined together: "1", "PHOTOS" and
    // "\trip\". A volume's own item has the key without the folder.
    EXPECT_NE(explorer->volumeTree()->findItem("1PHOTOS\\trip\\"), nullptr);

    // Answering No has kept the selection, so the command can be repeated without selecting again.
    answers.messageAnswers = {gui::IdYes};
    explorer->REMOVETHUMBNAILS();
    EXPECT_EQ(explorer->grid()->rowCount(), 0);
    EXPECT_EQ(explorer->statusText("NOOFFILES"), "Files: 0");
    EXPECT_EQ(explorer->statusText("SELFILES"), "Selected: 0");
    EXPECT_EQ(explorer->volumeTree()->findItem("1PHOTOS\\trip\\"), nullptr); // the folder is gone
    EXPECT_NE(explorer->volumeTree()->findItem("1PHOTOS"), nullptr);         // its volume keeps its home folder

    explorer->NEWPATHSELECTED("OTHER", "\\x\\", "1");
    explorer->SELECTALL();
    answers.messageAnswers = {gui::IdYes};
    explorer->REMOVETHUMBNAILS();
    EXPECT_EQ(explorer->volumeTree()->findItem("1OTHER"), nullptr); // its only folder went
    EXPECT_FALSE(archive.goToPath("\\x\\e.jpg"));
    EXPECT_TRUE(archive.goToPath("\\home\\d.jpg"));
}

// Checks three ways to reach a record after b.jpg is removed: showing the folder again, locating
// it by key and searching the whole archive.
TEST_F(ArchiveCommands, ARemovedImageIsGoneAtOnceWhateverTheProgramWideSwitch)
{
    // The archive hides removed records itself: the program-wide switch may be off.
    xbase::DbServer::SetDeleted(false);
    select({1});
    answers.messageAnswers = {gui::IdYes};
    explorer->REMOVETHUMBNAILS();
    explorer->NEWPATHSELECTED("PHOTOS", "\\trip\\", "1");
    std::vector<QString> shown;
    for (const auto &row : explorer->grid()->rows())
        shown.push_back(row.caption);
    EXPECT_EQ(shown, std::vector<QString>({"a.jpg", "c.jpg"}));
    EXPECT_EQ(explorer->statusText("NOOFFILES"), "Files: 2");
    EXPECT_FALSE(archive.server().LOCATEREC("1", "PHOTOS", "\\trip\\b.jpg"));
    archives::SearchCriteria all;
    all.mediaTypes = {"1", "2", "3", "4"};
    all.imageTypes = {"JPG"};
    QStringList found;
    // The second callback receives each hit; the other two are left empty.
    archives::runArchiveSearch(archive.server(), all, {{}, [&](const archives::SearchRecord &r, int) { found << r.fullPath; }, {}});
    // Sorted so that the test does not depend on the order in which the search reports its hits.
    found.sort();
    EXPECT_EQ(found, QStringList({"\\home\\d.jpg", "\\trip\\a.jpg", "\\trip\\c.jpg", "\\x\\e.jpg"}));
    // The switch belongs to the whole program, so it is put back for the tests that run
    // afterwards.
    xbase::DbServer::SetDeleted(true);
}

// One zero discards both values: with 0 and 12 the vertical spacing also stays at 5. With 14 and
// 12 both are taken, and the unequal numbers show that the two directions are not swapped.
TEST_F(ArchiveCommands, SpacingOfZeroLeavesTheGrid)
{
    auto answer = [](const char *horizontal, const char *vertical) {
        // Copying the two pointers is enough, as string literals live as long as the program.
        archivefixture::onModal([=](QWidget *w) {
            auto *dialog = qobject_cast<SPACINGWIN *>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->horizontalEdit()->setText(horizontal);
            dialog->verticalEdit()->setText(vertical);
            dialog->PBOK();
        });
    };
    answer("0", "12");
    explorer->THUMBNAILSSPACING();
    EXPECT_EQ(explorer->grid()->verticalSpacing(), 5);
    EXPECT_EQ(explorer->grid()->horizontalSpacing(), 5);
    answer("14", "12");
    explorer->THUMBNAILSSPACING();
    EXPECT_EQ(explorer->grid()->verticalSpacing(), 12);
    EXPECT_EQ(explorer->grid()->horizontalSpacing(), 14);
}

// The selection can be older than the archive: a.jpg is deleted behind the explorer's back after
// it was selected, and printing must then end quietly, without a message or a dialog.
TEST_F(ArchiveCommands, SheetsPrintTheStoredThumbnailsOfRecordsStillThere)
{
    select({0});
    ASSERT_TRUE(archive.goToPath("\\trip\\a.jpg"));
    // Delete works on the current record, which goToPath has just set.
    ASSERT_TRUE(archive.server().Delete()); // removed meanwhile
    ASSERT_TRUE(archive.server().Commit());
    explorer->PRINTTHUMBS();
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_TRUE(answers.prints.empty()); // nothing to print: no print dialog

    select({1, 2});
    answers.printAnswers = {false}; // the user cancels the print dialog
    explorer->PRINTTHUMBS();
    // Two selected images bring up one print dialog, not one for each.
    EXPECT_EQ(answers.prints.size(), 1u);
}

TEST_F(ArchiveCommands, ImageInfoOpensOnTheFirstSelectedOrTheClickedThumbnail)
{
    select({1, 2});
    QString caption;
    archivefixture::onModal([&](QWidget *w) {
        caption = w->windowTitle();
        qobject_cast<THUMBDATAWIN *>(w)->PBCLOSE();
    });
    explorer->EDITDATA();
    EXPECT_EQ(texts(), QStringList{"More than one images selected. You will edit info only for the first one"});
    EXPECT_EQ(caption, "\\trip\\b.jpg");

    // A click on a picture opens its record once the click has been delivered.
    caption.clear();
    // Armed before the click, though it acts only later, when events are processed.
    archivefixture::onModal([&](QWidget *w) {
        caption = w->windowTitle();
        qobject_cast<THUMBDATAWIN *>(w)->PBCLOSE();
    });
    QTest::mouseClick(explorer->grid()->cells()[2].image, Qt::LeftButton);
    // Still empty right after the click: had the dialog opened inside the click handler, its modal
    // loop would have run the action before mouseClick returned.
    EXPECT_TRUE(caption.isEmpty());
    // Keeps processing events until the caption matches or the time runs out, which lets the
    // delayed opening happen.
    QTRY_COMPARE(caption, QString("\\trip\\c.jpg"));
}

} // namespace
