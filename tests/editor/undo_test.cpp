// The undo stack: its byte limit, the contract with operations that fail, undo and the
// history dialog.
#include "editortesting.h"

#include "common/testimages.h"
#include "editor/undowin.h"
#include "foundation/menus/menus.h"
#include "platform/gui/commandmenu.h"
#include "platform/gui/listview.h"
#include "platform/imaging/lasterror.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace editortest;

namespace {

// Drives the undo stack through the editor: snapshots pile up to a limit of 2048 kb, the oldest
// give way to new ones, and UNDO() or the history dialog brings a picture back. Operations that
// fail or are declined must leave picture and older entries as they were. Replies to message boxes
// are queued in answers and dialog handlers are registered beforehand, because the calls under
// test wait for them.
class Undo : public EditorTest {};

// Stands in for an operation that breaks off: it spoils a byte, sets the last error, whose text
// the editor then shows, and returns false.
bool failing(img::RgbImage &image)
{
    image.data()[0] ^= 0xff; // half-way through
    img::ISSetLastError(img::IS_ERR_BADPARAM);
    return false;
}

TEST_F(Undo, SnapshotFitsUpToTheLimit)
{
    EDITWIN *e = open(writeImage("a.png", img::RgbImage::filled(8, 8, 1, 1, 1)));
    const img::RgbImage fits = img::RgbImage::filled(1024, 682, 0, 0, 0);
    EXPECT_TRUE(e->ADD2UNDOSTACK("fits", 1024, 682, fits));
    // 1024 x 682 x 3 bytes, 2048 below the limit of 2097152. One more row makes 2098176, which is
    // 1024 over.
    EXPECT_EQ(e->undoByteCount(), 2095104);
    EXPECT_TRUE(answers.messages.empty());

    const img::RgbImage tooBig = img::RgbImage::filled(1024, 683, 0, 0, 0);
    for (const int answer : {int(gui::IdNo), int(gui::IdYes)}) {
        answers.messageAnswers.push_back(answer);
        // The result tells whether the operation may go on, not whether a snapshot was stored: Yes
        // gives true, yet the stack keeps just its earlier entry.
        EXPECT_EQ(e->ADD2UNDOSTACK("big", 1024, 683, tooBig), answer == gui::IdYes);
        ASSERT_FALSE(answers.messages.empty());
        EXPECT_EQ(answers.messages.back().caption, "Warning!");
        EXPECT_EQ(answers.messages.back().text,
                  "The undo stack cannot hold this operation, due to its size limitation. Proceed ?");
        EXPECT_EQ(e->undoList().size(), 1u);
        EXPECT_EQ(e->undoList().back().label, "fits");
    }
}

TEST_F(Undo, OldestEntriesGoToMakeRoom)
{
    EDITWIN *e = open(writeImage("b.png", testimages::noise(512, 512, 3)));
    e->INVERTCOLORS();
    e->GRAYSCALE();
    e->INVERTRED();
    // Each snapshot takes 512 x 512 x 3 = 786432 bytes. Two fit, a third would make 2359296, so
    // the entry of INVERTCOLORS() is dropped.
    ASSERT_EQ(e->undoList().size(), 2u);
    EXPECT_EQ(e->undoByteCount(), 1572864);
    EXPECT_EQ(e->undoList()[0].label, "Convert to Gray Scale");
    EXPECT_EQ(e->undoList()[1].label, "Invert Red Color");
    EXPECT_EQ(e->undoList()[1].time.size(), 8);

    onNextModal([](QWidget *w) {
        auto *dialog = qobject_cast<UNDOWIN *>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->caption(), "Undo History - " + dialog->owner()->property("pathForTest").toString());
        EXPECT_EQ(dialog->control<QLabel>("TOTALUMEM")->text(), "2048 kb ");
        // 1572864 bytes / 1024 = 1536 kb, which leaves 512 of the 2048.
        EXPECT_EQ(dialog->control<QLabel>("USEDUMEM")->text(), "1536 kb ");
        EXPECT_EQ(dialog->control<QLabel>("AVAILUMEM")->text(), "512 kb ");
        gui::ListView *lv = dialog->listView();
        ASSERT_EQ(lv->topLevelItemCount(), 2);
        EXPECT_EQ(lv->headerItem()->text(0), "Time");
        EXPECT_EQ(lv->headerItem()->text(1), "Action");
        EXPECT_EQ(lv->topLevelItem(1)->text(1), "Invert Red Color");
        QTest::mouseClick(dialog->control<QPushButton>("PBUNDOLASTCHANGE"), Qt::LeftButton);
    });
    // Set before the dialog opens, because the handler above reads the path through the dialog's
    // owner.
    e->setProperty("pathForTest", e->filePath());
    // A copy, since undoing removes the entry. An entry holds the picture as it was before the
    // operation in its label.
    const img::RgbImage beforeRed = e->undoList()[1].image;
    e->UNDOHISTORY();
    EXPECT_EQ(e->image(), beforeRed);
    EXPECT_EQ(e->undoList().size(), 1u);
    EXPECT_TRUE(e->modified()); // undo leaves the flag alone

    onNextModal([](QWidget *w) {
        QTest::mouseClick(static_cast<gui::Dialog *>(w)->control<QPushButton>("PBCLEAR"), Qt::LeftButton);
    });
    e->UNDOHISTORY();
    EXPECT_TRUE(e->undoList().empty());
    EXPECT_EQ(e->undoByteCount(), 0);
    EXPECT_FALSE(e->menuTable()->action(menus::editorItem::Undo)->isEnabled());
    EXPECT_FALSE(e->menuTable()->action(menus::editorItem::UndoHistory)->isEnabled());

    // With an empty stack the history still opens when called directly, but its two acting buttons
    // are disabled.
    onNextModal([](QWidget *w) {
        auto *dialog = static_cast<gui::Dialog *>(w);
        EXPECT_FALSE(dialog->control<QPushButton>("PBCLEAR")->isEnabled());
        EXPECT_FALSE(dialog->control<QPushButton>("PBUNDOLASTCHANGE")->isEnabled());
        QTest::mouseClick(dialog->control<QPushButton>("PBCLOSE"), Qt::LeftButton);
    });
    e->UNDOHISTORY();
    EXPECT_TRUE(e->undoList().empty());
}

TEST_F(Undo, AFailedOperationTakesBackOnlyItsOwnSnapshot)
{
    EDITWIN *e = open(writeImage("c.png", testimages::noise(64, 64, 9)));
    e->INVERTCOLORS();
    const img::RgbImage inverted = e->image();
    e->runInPlace("Broken", EDITWIN::Finish::Repaint, failing);
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].caption, "Error");
    EXPECT_EQ(answers.messages[0].text, "Bad user parameter");
    // The snapshot pushed for "Broken" is taken back, and the one from the earlier successful
    // inversion stays.
    ASSERT_EQ(e->undoList().size(), 1u);
    EXPECT_EQ(e->undoList()[0].label, "Invert Colors");
    EXPECT_EQ(e->image(), inverted); // the half-done work never reaches the picture
    EXPECT_TRUE(e->menuTable()->action(menus::editorItem::Undo)->isEnabled());
}

TEST_F(Undo, AFailureAfterNoSnapshotLeavesOlderEntries)
{
    // At 2098176 bytes this picture is itself too large for a snapshot, so each operation on it
    // asks first.
    EDITWIN *e = open(writeImage("d.png", testimages::noise(1024, 683, 2)));
    const img::RgbImage small = img::RgbImage::filled(10, 10, 0, 0, 0);
    ASSERT_TRUE(e->ADD2UNDOSTACK("older", 10, 10, small));
    answers.messageAnswers.push_back(gui::IdYes); // go on without a snapshot
    e->runInPlace("Broken", EDITWIN::Finish::View, failing);
    // "Broken" pushed nothing, so there is nothing to take back; removing the newest entry
    // regardless would lose "older".
    ASSERT_EQ(e->undoList().size(), 1u);
    EXPECT_EQ(e->undoList()[0].label, "older");
    EXPECT_FALSE(e->modified());

    answers.messageAnswers.push_back(gui::IdNo); // declined: nothing changes
    const img::RgbImage before = e->image();
    e->INVERTCOLORS();
    // Inverting changes every byte, as no value equals 255 minus itself, so an equal picture
    // proves that the operation did not run.
    EXPECT_EQ(e->image(), before);
    EXPECT_FALSE(e->modified());
}

TEST_F(Undo, UndoRestoresSizeKeepsZoomAndShowsTheCorner)
{
    EDITWIN *e = open(writeImage("e.png", testimages::labelled(200, 100, 4)));
    const img::RgbImage original = e->image();
    e->ZOOMIN_2_1();
    e->horizontalBar()->setValue(5);
    // Pushed by hand, because replaceImage() adds no entry of its own: after a single undo the
    // Undo item is disabled again.
    ASSERT_TRUE(e->ADD2UNDOSTACK("Resize", 200, 100, e->image()));
    e->replaceImage(img::RgbImage::filled(50, 40, 0, 0, 0));
    EXPECT_EQ(e->zoomedSize(), QSize(100, 80));
    e->menuTable()->raise(menus::editorItem::Undo);
    EXPECT_EQ(e->image(), original);
    EXPECT_EQ(e->imageWidth(), 200);
    EXPECT_EQ(e->zoomIndex(), 5);
    EXPECT_EQ(e->zoomedSize(), QSize(400, 200));
    // Scroll positions count from 1, so (1, 1) is the top left corner; the 5 set above is not
    // restored.
    EXPECT_EQ(e->scrollOrigin(), QPoint(1, 1));
    EXPECT_FALSE(e->menuTable()->action(menus::editorItem::Undo)->isEnabled());
    e->UNDO(); // empty: nothing
    EXPECT_EQ(e->image(), original);
}

} // namespace
