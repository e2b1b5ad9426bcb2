// The image order dialog: moves, sorts, the preview, and what DEFINESEQUENCE returns.
#include "engine/previewft.h"
#include "explorer/defineorderwin.h"
#include "dialogfixtures.h"
#include "platform/gui/listview.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

using namespace dialogfixtures;

namespace {

// Neither ascending nor descending, so either sort has to change it.
const QStringList five{"/p/c.jpg", "/p/a.jpg", "/p/e.jpg", "/p/b.jpg", "/p/d.jpg"};

void press(DEFINEORDERWIN &dialog, const char *button)
{
    QTest::mouseClick(dialog.control<QPushButton>(button), Qt::LeftButton);
}

// Makes the entry both current and selected. The row counts from 0 and must exist, because
// topLevelItem gives null outside the list and the item is used unchecked.
void select(DEFINEORDERWIN &dialog, int row)
{
    gui::ListView *lv = dialog.list();
    QTreeWidgetItem *item = lv->topLevelItem(row);
    lv->setCurrentItem(item);
    item->setSelected(true);
}

} // namespace

TEST(ImageOrder, ShowsTheListWithItsCaptionAndButtons)
{
    DEFINEORDERWIN dialog(nullptr);
    EXPECT_EQ(dialog.caption(), "Define images sequence ...");
    dialog.setFILENAMES(five);
    EXPECT_EQ(dialog.shownOrder(), five);
    EXPECT_EQ(dialog.list()->columnCount(), 1);
    EXPECT_EQ(dialog.list()->headerItem()->text(0), "FILE");
    // Row values count from 1 while topLevelItem counts from 0, so index 2 carries 3.
    EXPECT_EQ(dialog.list()->rowValue(dialog.list()->topLevelItem(2)).toInt(), 3);
    const std::pair<const char *, const char *> buttons[] = {
        {"PBMOVEUP", "Move Selected Up"},           {"PBMOVEDOWN", "Move Selected Down"},
        {"PBNAMEASCENDING", "Sort by Name / Ascending"}, {"PBNAMEDESCENDING", "Sort by Name / Descending"},
        {"PBOK", "Ok"},                             {"PBCANCEL", "Cancel"}};
    for (const auto &[name, text] : buttons)
        EXPECT_EQ(dialog.control<QPushButton>(name)->text(), text);
}

TEST(ImageOrder, MovesTheSelectedEntryAndStopsAtTheEnds)
{
    DEFINEORDERWIN dialog(nullptr);
    dialog.setFILENAMES(five);
    dialog.showModeless();
    press(dialog, "PBMOVEUP"); // nothing selected: nothing moves
    EXPECT_EQ(dialog.shownOrder(), five);
    // Index 2 is e. Two presses turn c a e b d into c e a b d and then e c a b d; the selection
    // has to travel with the entry, since it is not selected again between presses. The third
    // press finds it at the top and changes nothing.
    select(dialog, 2);
    press(dialog, "PBMOVEUP");
    press(dialog, "PBMOVEUP");
    EXPECT_EQ(dialog.shownOrder().first(), "/p/e.jpg");
    press(dialog, "PBMOVEUP");
    EXPECT_EQ(dialog.shownOrder(), (QStringList{"/p/e.jpg", "/p/c.jpg", "/p/a.jpg", "/p/b.jpg", "/p/d.jpg"}));
    // Index 3 is now b. The first press swaps it with d and puts it last, and the second has
    // nowhere to go.
    select(dialog, 3);
    press(dialog, "PBMOVEDOWN");
    press(dialog, "PBMOVEDOWN");
    EXPECT_EQ(dialog.shownOrder().last(), "/p/b.jpg");
    press(dialog, "PBOK");
    EXPECT_EQ(dialog.dialogResult(), 1);
    EXPECT_EQ(dialog.FILENAMES(), (QStringList{"/p/e.jpg", "/p/c.jpg", "/p/a.jpg", "/p/d.jpg", "/p/b.jpg"}));
}

TEST(ImageOrder, SortsDiscardMovesAndAreEachOthersReverse)
{
    DEFINEORDERWIN dialog(nullptr);
    dialog.setFILENAMES(five);
    dialog.showModeless();
    select(dialog, 4);
    press(dialog, "PBMOVEUP");
    press(dialog, "PBNAMEASCENDING");
    const QStringList ascending{"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/p/d.jpg", "/p/e.jpg"};
    EXPECT_EQ(dialog.shownOrder(), ascending);
    // Sorting leaves no current entry behind, although d was current when the button was pressed.
    EXPECT_EQ(dialog.list()->currentItem(), nullptr);
    press(dialog, "PBNAMEDESCENDING");
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(dialog.shownOrder(), descending);
    press(dialog, "PBOK");
    EXPECT_EQ(dialog.FILENAMES(), descending);
}

// A single entry is first and last at once, so both moves meet their limit and the list must come
// back unchanged.
TEST(ImageOrder, OneFileCannotMove)
{
    DEFINEORDERWIN dialog(nullptr);
    dialog.setFILENAMES({"/p/only.jpg"});
    dialog.showModeless();
    select(dialog, 0);
    press(dialog, "PBMOVEUP");
    press(dialog, "PBMOVEDOWN");
    press(dialog, "PBOK");
    EXPECT_EQ(dialog.FILENAMES(), QStringList{"/p/only.jpg"});
}

TEST(ImageOrder, PreviewFitsIntoTheBoxWithoutEnlarging)
{
    ImageFolder folder;
    const QString small = folder.image("small.png", 50, 40);
    const QString wide = folder.image("wide.png", 400, 200);
    // The file holds 300 bytes of the letter x, so it exists but cannot be decoded as a picture.
    const QString broken = folder.file("clip.avi", 300);
    DEFINEORDERWIN dialog(nullptr);
    dialog.setFILENAMES({small, wide, broken});
    dialog.showModeless();
    PREVIEWFT *preview = dialog.preview();

    select(dialog, 0);
    ASSERT_NE(preview->image(), nullptr);
    // The picture is smaller than the box and keeps its 50 x 40 pixels. The origin is then half of
    // what is left over in each direction.
    EXPECT_EQ(QSize(preview->image()->width(), preview->image()->height()), QSize(50, 40));
    EXPECT_EQ(preview->imageOrigin(), QPoint((preview->width() - 50) / 2, (preview->height() - 40) / 2));
    screenshot(&dialog, "DEFINEORDERWIN");

    select(dialog, 1);
    ASSERT_NE(preview->image(), nullptr);
    // 400 x 200 is reduced to a quarter: the width comes down to 100 and the height follows to 50,
    // keeping the 2:1 shape.
    EXPECT_EQ(QSize(preview->image()->width(), preview->image()->height()), QSize(100, 50));
    // The preview's name is the full path as it was passed in, not just the file name.
    EXPECT_EQ(preview->name(), wide);

    select(dialog, 2); // not a picture: the preview empties, no message
    EXPECT_EQ(preview->image(), nullptr);
}

TEST(ImageOrder, DefineSequenceReturnsTheOrderOrNothingOnCancel)
{
    // The handler has to be in place before DEFINESEQUENCE is called, because that call returns
    // only after the dialog has closed, and it is the handler that closes it through PBOK.
    whenModal<DEFINEORDERWIN>([](DEFINEORDERWIN *d) {
        EXPECT_EQ(d->caption(), "Define images print sequence");
        d->PBNAMEASCENDING();
        d->PBOK();
    });
    EXPECT_EQ(DEFINESEQUENCE(nullptr, five, "Define images print sequence"),
              (QStringList{"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/p/d.jpg", "/p/e.jpg"}));

    // The list is sorted before Escape is pressed, so the empty result shows that cancelling gives
    // neither the sorted order nor the order passed in.
    whenModal<DEFINEORDERWIN>([](DEFINEORDERWIN *d) {
        d->PBNAMEDESCENDING();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_TRUE(DEFINESEQUENCE(nullptr, five, "Define images slide show sequence").isEmpty());
}
