/*
 * Checks how the resize dialog turns the opener's size, the chosen type and typed text into a
 * type, a width and a height. The tests construct it with an rt::Value holding the size, show it,
 * work the list and the edits, press OK and then read RESIZETYPE, IWIDTH and IHEIGHT. The type
 * depends on the list entry, and it also decides which of the two edits is open. The last test
 * does the same through the blocking modal call and adds Escape.
 */
#include "operations/resizewin.h"

#include "ops1testing.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using rt::Value;

// Pressing OK closes the dialog, which is why the tests that loop over cases build a new one each
// time round.
void pressOk(RESIZEWIN &d)
{
    QTest::mouseClick(d.control<QPushButton>("PBOK"), Qt::LeftButton);
    ASSERT_EQ(d.dialogResult(), 1);
}

TEST(ResizeWin, ControlsAndCaptions)
{
    RESIZEWIN d(nullptr, Value::array({640, 480}));
    ASSERT_TRUE(d.loaded());
    EXPECT_EQ(d.caption(), "Resize Image");
    const std::pair<const char *, const char *> labels[] = {
        {"FIXEDTEXT1", "Resize Type:"}, {"FIXEDTEXT2", "Width:"}, {"FIXEDTEXT3", "Height:"}};
    for (const auto &[name, text] : labels)
        EXPECT_EQ(d.control<QLabel>(name)->text(), text) << name;
    EXPECT_EQ(d.control<QPushButton>("PBOK")->text(), "Ok");
    EXPECT_EQ(d.control<QPushButton>("PBCANCEL")->text(), "Cancel");
    QComboBox *list = d.typeList();
    EXPECT_FALSE(list->isEditable());
    const char *texts[] = {"Best fit - keep aspect ratio", "Fixed width - keep aspect ratio",
                           "Fixed height - keep aspect ratio", "Stretch to fit"};
    ASSERT_EQ(list->count(), 4);
    // The data behind each entry is the type handed back, counted from 1, so it is one more than
    // the list index. Reordering the entries without their data would change what a choice means.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list->itemText(i), texts[i]);
        EXPECT_EQ(list->itemData(i).toInt(), i + 1);
    }
    EXPECT_EQ(list->currentIndex(), 0);
    ops1::checkLayout(&d, "RESIZEWIN");
    // The widest entry fits the list.
    EXPECT_GE(list->width(), list->fontMetrics().horizontalAdvance(texts[2]) + 20);
    d.closeWith(-1);
}

// The opener's value counts only if it has at least two elements; otherwise both sides start at 0,
// even when a lone 640 was given. Further elements are ignored, and fractions are cut off, not
// rounded: 99.9 becomes 99.
TEST(ResizeWin, StartsFromTheOpenersSize)
{
    struct Case { const char *what; Value extra; const char *width; const char *height; int w, h; };
    const Case cases[] = {
        {"the editor's image", Value::array({640, 480}), "640", "480", 640, 480},
        {"nothing (batch)", Value(), "0", "0", 0, 0},
        {"one element only", Value::array({640}), "0", "0", 0, 0},
        {"an empty array", Value::array(), "0", "0", 0, 0},
        {"three elements", Value::array({100, 200, 300}), "100", "200", 100, 200},
        {"floats", Value::array({99.9, 10.2}), "99", "10", 99, 10},
    };
    for (const Case &c : cases) {
        RESIZEWIN d(nullptr, c.extra);
        d.showModeless();
        EXPECT_EQ(d.widthEdit()->text(), c.width) << c.what;
        EXPECT_EQ(d.heightEdit()->text(), c.height) << c.what;
        EXPECT_TRUE(d.widthEdit()->isEnabled()) << c.what;
        EXPECT_TRUE(d.heightEdit()->isEnabled()) << c.what;
        pressOk(d);
        EXPECT_EQ(d.RESIZETYPE(), 1) << c.what;
        EXPECT_EQ(d.IWIDTH(), c.w) << c.what;
        EXPECT_EQ(d.IHEIGHT(), c.h) << c.what;
    }
}

// Type 2 closes the height and type 3 the width. The closed edit is emptied, so it comes back as 0
// and the opener's number is lost: 640 x 480 with type 2 gives 640 and 0. Types 1 and 4 leave both
// sides open.
TEST(ResizeWin, TheTypeDisablesAndEmptiesTheOpenSide)
{
    struct Case { int type; bool widthOn, heightOn; int w, h; };
    const Case cases[] = {{1, true, true, 640, 480}, {2, true, false, 640, 0}, {3, false, true, 0, 480}, {4, true, true, 640, 480}};
    for (const Case &c : cases) {
        RESIZEWIN d(nullptr, Value::array({640, 480}));
        d.showModeless();
        ops1::chooseEntry(d.typeList(), c.type - 1);
        EXPECT_EQ(d.widthEdit()->isEnabled(), c.widthOn) << c.type;
        EXPECT_EQ(d.heightEdit()->isEnabled(), c.heightOn) << c.type;
        EXPECT_EQ(d.widthEdit()->text().isEmpty(), !c.widthOn) << c.type;
        EXPECT_EQ(d.heightEdit()->text().isEmpty(), !c.heightOn) << c.type;
        pressOk(d);
        EXPECT_EQ(d.RESIZETYPE(), c.type);
        EXPECT_EQ(d.IWIDTH(), c.w) << c.type;
        EXPECT_EQ(d.IHEIGHT(), c.h) << c.type;
    }
}

// Choosing entry 1 empties the height, and going back to entry 0 enables it again without
// restoring 480. OK accepts the empty edit and returns 0.
TEST(ResizeWin, AClearedSideComesBackEmpty)
{
    RESIZEWIN d(nullptr, Value::array({640, 480}));
    d.showModeless();
    ops1::chooseEntry(d.typeList(), 1);
    ops1::chooseEntry(d.typeList(), 0);
    EXPECT_TRUE(d.heightEdit()->isEnabled());
    EXPECT_TRUE(d.heightEdit()->text().isEmpty());
    pressOk(d);
    EXPECT_EQ(d.RESIZETYPE(), 1);
    EXPECT_EQ(d.IHEIGHT(), 0);
}

// The sign stays visible but is dropped from the result: "-300" gives 300. The edit holds five
// characters, so "123456" stops at 12345. Letters and the decimal point do not get in, which turns
// "1.5" into 15.
TEST(ResizeWin, TypedSizesComeBackAsAbsoluteWholeNumbers)
{
    struct Case { const char *typed; const char *text; int value; };
    const Case cases[] = {{"-300", "-300", 300}, {"12345", "12345", 12345}, {"123456", "12345", 12345},
                          {"abc", "", 0},        {"", "", 0},              {"1.5", "15", 15}};
    for (const Case &c : cases) {
        RESIZEWIN d(nullptr);
        d.showModeless();
        // The edit starts with a preset number; without clearing it, the typed keys would join
        // that text and count towards the same length limit.
        d.widthEdit()->clear();
        QTest::keyClicks(d.widthEdit(), c.typed);
        EXPECT_EQ(d.widthEdit()->text(), c.text) << c.typed;
        pressOk(d);
        EXPECT_EQ(d.IWIDTH(), c.value) << c.typed;
    }
}

TEST(ResizeWinModal, OkHandsBackAndCancelHandsNothing)
{
    {
        RESIZEWIN d(nullptr, Value::array({640, 480}));
        ops1::onModal<RESIZEWIN>([](RESIZEWIN *w) {
            // Index 3 is the fourth entry, so the type comes back as 4, and 50 x 500 is returned
            // without adjusting either side to the opener's proportions.
            ops1::chooseEntry(w->typeList(), 3);
            w->widthEdit()->setText("50");
            w->heightEdit()->setText("500");
            QTest::mouseClick(w->control<QPushButton>("PBOK"), Qt::LeftButton);
        });
        EXPECT_EQ(d.showModal(), 1);
        EXPECT_EQ(d.RESIZETYPE(), 4);
        EXPECT_EQ(d.IWIDTH(), 50);
        EXPECT_EQ(d.IHEIGHT(), 500);
    }
    RESIZEWIN d(nullptr, Value::array({640, 480}));
    // Escape must act like Cancel and give -1. The edits still held 640 and 480, yet the getters
    // read 0, so a preset is not a result until OK is pressed.
    ops1::onModal<RESIZEWIN>([](RESIZEWIN *w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(d.showModal(), -1);
    EXPECT_EQ(d.IWIDTH(), 0);
    EXPECT_EQ(d.IHEIGHT(), 0);
}

} // namespace
