// The thumbnail size and spacing dialogs: captions, the values OK hands back, the size check.
#include "explorer/customimagedimwin.h"
#include "explorer/spacingwin.h"
#include "dialogfixtures.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace dialogfixtures;

// Every case gets a new dialog, so no typed text carries over to the next one.
TEST(SpacingDialog, OpensEmptyAndHandsBackTheTypedNumbers)
{
    struct Case { QString hor, ver; int h, v; };
    // Empty fields count as 0, a leading space does not spoil the number, and a field holds three
    // digits: typing 1234 leaves 123.
    const Case cases[] = {{"", "", 0, 0}, {"999", "5", 999, 5}, {" 12", "7", 12, 7}, {"1234", "0", 123, 0}};
    for (const Case &c : cases) {
        SPACINGWIN dialog(nullptr);
        EXPECT_EQ(dialog.caption(), "Thumbnails Spacing (pixels) ...");
        EXPECT_TRUE(dialog.horizontalEdit()->text().isEmpty());
        EXPECT_TRUE(dialog.verticalEdit()->text().isEmpty());
        // Shown without a modal loop, so the test itself can go on to type and click.
        dialog.showModeless();
        QTest::keyClicks(dialog.horizontalEdit(), c.hor);
        QTest::keyClicks(dialog.verticalEdit(), c.ver);
        QTest::mouseClick(dialog.control<QPushButton>("PBOK"), Qt::LeftButton);
        EXPECT_EQ(dialog.dialogResult(), 1);
        EXPECT_EQ(dialog.HORSPACING(), c.h) << qPrintable(c.hor);
        EXPECT_EQ(dialog.VERSPACING(), c.v) << qPrintable(c.ver);
    }
}

// Setting the spacing fills the edit field with 40, yet after Cancel the getter gives 0, so a
// caller must look at the result before using the numbers.
TEST(SpacingDialog, CancelEndsWithMinusOneAndKeepsNothing)
{
    SPACINGWIN dialog(nullptr);
    dialog.setHORSPACING(40);
    EXPECT_EQ(dialog.horizontalEdit()->text(), "40");
    dialog.showModeless();
    QTest::mouseClick(dialog.control<QPushButton>("PBCANCEL"), Qt::LeftButton);
    EXPECT_EQ(dialog.dialogResult(), -1);
    EXPECT_EQ(dialog.HORSPACING(), 0);
}

TEST(CustomSizeDialog, AcceptsOneTo499AndRefusesTheRestWithTheError)
{
    struct Case { QString w, h; bool accepted; };
    // Both ends of the range are tried from either side: 1 and 499 pass, 0 and 500 do not, and an
    // empty width is refused like 0. One bad value is enough, whichever field holds it.
    const Case cases[] = {{"1", "1", true},   {"499", "499", true}, {"0", "50", false}, {"", "50", false},
                          {"500", "50", false}, {"50", "500", false}, {"120", "90", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE((c.w + " x " + c.h).toStdString());
        // Catches the error message so that the test can read it. It stands before the dialog and
        // therefore outlives it.
        gui::RecordingAnswerer answers;
        gui::ScopedAnswerer scope(&answers);
        CUSTOMIMAGEDIMWIN dialog(nullptr);
        EXPECT_EQ(dialog.caption(), "User defined thumbnails size ...");
        dialog.showModeless();
        QTest::keyClicks(dialog.widthEdit(), c.w);
        QTest::keyClicks(dialog.heightEdit(), c.h);
        QTest::mouseClick(dialog.control<QPushButton>("PBOK"), Qt::LeftButton);
        if (c.accepted) {
            EXPECT_EQ(dialog.dialogResult(), 1);
            EXPECT_TRUE(answers.messages.empty());
            EXPECT_EQ(dialog.THUMBWIDTH(), c.w.toInt());
            EXPECT_EQ(dialog.THUMBHEIGHT(), c.h.toInt());
        } else {
            // The result is 1 after OK and -1 after Cancel; 0 means that neither has ended the
            // dialog.
            EXPECT_EQ(dialog.dialogResult(), 0); // still open
            EXPECT_TRUE(dialog.isVisible());
            ASSERT_EQ(answers.messages.size(), 1u);
            EXPECT_EQ(answers.messages[0].text, "Width & height must be greater than 0 and less than 500 pixels");
            EXPECT_EQ(answers.messages[0].owner, &dialog);
            EXPECT_EQ(dialog.widthEdit()->text(), c.w); // the values stay as typed
        }
    }
}

TEST(CustomSizeDialog, TakesDigitsOnly)
{
    CUSTOMIMAGEDIMWIN dialog(nullptr);
    dialog.showModeless();
    // The keys arrive one at a time, so the letter and the minus sign are dropped singly and the
    // digits around them still join up to 123.
    QTest::keyClicks(dialog.widthEdit(), "1a2-3");
    EXPECT_EQ(dialog.widthEdit()->text(), "123");
    dialog.setTHUMBHEIGHT(77);
    EXPECT_EQ(dialog.heightEdit()->text(), "77");
    QTest::mouseClick(dialog.control<QPushButton>("PBCANCEL"), Qt::LeftButton);
    EXPECT_EQ(dialog.dialogResult(), -1);
}
