/*
 * Checks how the rotation dialog turns a list choice, an angle and a background colour into the
 * numbers it hands back. Left and Right stand for fixed angles, while General opens the angle edit
 * and the colour button and insists on an entered angle before Apply closes the dialog. Colour and
 * message dialogs go to a recording answerer, which tests load with answers beforehand and inspect
 * afterwards. Most tests share a fixture that shows the dialog modelessly; the table of angles and
 * the modal test build their own.
 */
#include "operations/rotatewin.h"

#include "platform/gui/colorswatch.h"
#include "platform/gui/spinner.h"
#include "platform/gui/uiseam.h"

#include "ops1testing.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// These are positions in the rotation list, in the order of its entries. They are passed to
// chooseEntry and compared with currentIndex, so a reordered list needs the same change here.
enum { Left = 0, Right = 1, General = 2 };

class RotateWin : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(d.loaded());
        d.showModeless();
    }
    void TearDown() override { d.closeWith(-1); }

    void click(const char *name) { QTest::mouseClick(d.control<QAbstractButton>(name), Qt::LeftButton); }
    QPushButton *colorButton() const { return d.control<QPushButton>("PBCHANGEBACKGROUND"); }

    // The recorder is declared first and the dialog last, so the recorder outlives both the scope
    // that points to it and the dialog that sends requests.
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope{&answers};
    ROTATEWIN d{nullptr};
};

TEST_F(RotateWin, ControlsAndCaptions)
{
    EXPECT_EQ(d.caption(), "Enter rotation parameters ...");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT1")->text(), "Rotation:");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT2")->text(), "Angle:");
    EXPECT_EQ(colorButton()->text(), "Background color");
    EXPECT_EQ(d.control<QPushButton>("PBAPPLY")->text(), "Apply");
    EXPECT_EQ(d.control<QPushButton>("PBCANCEL")->text(), "Cancel");
    QComboBox *list = d.rotationList();
    ASSERT_EQ(list->count(), 3);
    const std::pair<const char *, const char *> entries[] = {{"Left", "L"}, {"Right", "R"}, {"General", "G"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->itemText(i), entries[i].first);
        EXPECT_EQ(list->itemData(i).toString(), entries[i].second);
    }
    EXPECT_EQ(d.spinner()->minimum(), -360);
    EXPECT_EQ(d.spinner()->maximum(), 360);
    // The buddy link ties the arrows to the angle edit, so stepping the spinner changes the edit's
    // text.
    EXPECT_EQ(d.spinner()->buddy(), d.angleEdit());
    // The spinner stands right beside its edit.
    const QRect edit(d.angleEdit()->mapTo(&d, QPoint(0, 0)), d.angleEdit()->size());
    const QRect spin(d.spinner()->mapTo(&d, QPoint(0, 0)), d.spinner()->size());
    EXPECT_LE(qAbs(spin.left() - edit.right()), 4);
    ops1::checkLayout(&d, "ROTATEWIN");
}

// Left is the preset and needs no input, so the angle edit and the colour button start disabled.
// The spinner stays enabled all the same.
TEST_F(RotateWin, StartState)
{
    EXPECT_EQ(d.rotationList()->currentText(), "Left");
    EXPECT_TRUE(d.angleEdit()->text().isEmpty());
    EXPECT_FALSE(d.angleEdit()->isEnabled());
    EXPECT_FALSE(colorButton()->isEnabled());
    EXPECT_TRUE(d.spinner()->isEnabled());
    EXPECT_EQ(d.colorBox()->color(), QColor(0, 0, 0));
}

TEST_F(RotateWin, ApplyAtOnceTurnsLeft)
{
    click("PBAPPLY");
    ASSERT_EQ(d.dialogResult(), 1);
    EXPECT_DOUBLE_EQ(d.ANGLE(), 90.0);
    EXPECT_EQ(d.COLOR(), 0);
}

// Left gives 90, so Right is -90: positive angles turn left. The edit keeps four characters, which
// makes "12345" into 1234, and that is accepted although it lies outside the spinner's range of
// -360 to 360. A point is refused, so "4.5" becomes 45.
TEST(RotateWinAngles, EachRotationGivesItsAngle)
{
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    struct Case { int entry; const char *typed; const char *text; double angle; };
    const Case cases[] = {
        {Right, "", "", -90.0},       {General, "45", "45", 45.0},   {General, "-360", "-360", -360.0},
        {General, "0", "0", 0.0},     {General, " 30", " 30", 30.0}, {General, "12345", "1234", 1234.0},
        {General, "4.5", "45", 45.0}, {General, "-", "-", 0.0},
    };
    for (const Case &c : cases) {
        ROTATEWIN d(nullptr);
        d.showModeless();
        ops1::chooseEntry(d.rotationList(), c.entry);
        EXPECT_EQ(d.angleEdit()->isEnabled(), c.entry == General);
        EXPECT_EQ(d.control<QPushButton>("PBCHANGEBACKGROUND")->isEnabled(), c.entry == General);
        // For Right the edit is disabled and the string is empty, so no key is sent to it.
        QTest::keyClicks(d.angleEdit(), c.typed);
        EXPECT_EQ(d.angleEdit()->text(), c.text) << c.typed;
        QTest::mouseClick(d.control<QPushButton>("PBAPPLY"), Qt::LeftButton);
        ASSERT_EQ(d.dialogResult(), 1) << c.typed;
        EXPECT_DOUBLE_EQ(d.ANGLE(), c.angle) << c.typed;
    }
    // A lone "-" is not blank, so it passes the check for a missing angle and comes back as 0
    // without a message.
    EXPECT_TRUE(answers.messages.empty());
}

// An empty angle and one made of blanks are both refused with one message. The dialog stays open
// on General, which is why both rounds can use the same one.
TEST_F(RotateWin, GeneralWithoutAnAngleKeepsTheDialogOpen)
{
    ops1::chooseEntry(d.rotationList(), General);
    for (const char *typed : {"", "   "}) {
        // Empties the record so that the count of 1 below covers this round alone.
        answers.clear();
        d.angleEdit()->clear();
        QTest::keyClicks(d.angleEdit(), typed);
        click("PBAPPLY");
        ASSERT_EQ(answers.messages.size(), 1u) << '"' << typed << '"';
        EXPECT_EQ(answers.messages[0].text, "Please define a rotation angle");
        EXPECT_EQ(answers.messages[0].caption, "Error");
        EXPECT_EQ(answers.messages[0].icon, gui::MsgIcon::Error);
        EXPECT_EQ(answers.messages[0].owner, &d);
        // 0 means that the dialog has not been closed yet; Apply gives 1 and Cancel -1.
        EXPECT_EQ(d.dialogResult(), 0);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.rotationList()->currentIndex(), General);
    }
}

// Leaving General empties and disables the angle, so the typed 30 cannot leak into the fixed 90 of
// Left. The colour is treated differently: its button is disabled, but the choice stays and is
// returned.
TEST_F(RotateWin, LeavingGeneralClearsTheAngleAndKeepsTheColour)
{
    ops1::chooseEntry(d.rotationList(), General);
    QTest::keyClicks(d.angleEdit(), "30");
    answers.colorAnswers.push_back(QColor(0, 128, 255));
    click("PBCHANGEBACKGROUND");
    ASSERT_EQ(answers.colors.size(), 1u);
    EXPECT_EQ(answers.colors[0].initial, QColor(0, 0, 0));
    EXPECT_EQ(d.colorBox()->color(), QColor(0, 128, 255));

    ops1::chooseEntry(d.rotationList(), Left);
    EXPECT_TRUE(d.angleEdit()->text().isEmpty());
    EXPECT_FALSE(d.angleEdit()->isEnabled());
    EXPECT_FALSE(colorButton()->isEnabled());
    EXPECT_EQ(d.colorBox()->color(), QColor(0, 128, 255));
    click("PBAPPLY");
    ASSERT_EQ(d.dialogResult(), 1);
    EXPECT_DOUBLE_EQ(d.ANGLE(), 90.0);
    // Red is the lowest byte and is 0 here, so the sum is 32768 + 16711680 = 16744448.
    EXPECT_EQ(d.COLOR(), 128 * 256 + 255 * 65536);
}

// One answer serves two clicks, so the second request is the cancelled one. It must open on the
// colour just chosen and leave it alone; the packed result is 9 + 2304 + 589824 = 592137.
TEST_F(RotateWin, CancelledColourDialogKeepsTheColour)
{
    ops1::chooseEntry(d.rotationList(), General);
    answers.colorAnswers.push_back(QColor(9, 9, 9));
    click("PBCHANGEBACKGROUND");
    click("PBCHANGEBACKGROUND"); // cancelled
    ASSERT_EQ(answers.colors.size(), 2u);
    EXPECT_EQ(answers.colors[1].initial, QColor(9, 9, 9));
    EXPECT_EQ(d.colorBox()->color(), QColor(9, 9, 9));
    QTest::keyClicks(d.angleEdit(), "10");
    click("PBAPPLY");
    EXPECT_EQ(d.COLOR(), 9 + 9 * 256 + 9 * 65536);
}

// An empty edit steps as if it held 0, so one click up gives 1. The step starts from the edit's
// current text, including text set from code. At the limits it stops and does not wrap: 360 stays
// 360, and two steps down from -359 end at -360.
TEST_F(RotateWin, SpinnerStepsTheTypedAngleWithinItsRange)
{
    ops1::chooseEntry(d.rotationList(), General);
    // The arrows are child tool buttons found by object name; the check below keeps a failed
    // lookup from being clicked.
    QToolButton *up = d.spinner()->findChild<QToolButton *>("qt_spin_up");
    QToolButton *down = d.spinner()->findChild<QToolButton *>("qt_spin_down");
    ASSERT_TRUE(up && down);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(d.angleEdit()->text(), "1");
    d.angleEdit()->setText("360");
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(d.angleEdit()->text(), "360");
    d.angleEdit()->setText("-359");
    QTest::mouseClick(down, Qt::LeftButton);
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(d.angleEdit()->text(), "-360");
    click("PBAPPLY");
    EXPECT_DOUBLE_EQ(d.ANGLE(), -360.0);
}

TEST(RotateWinModal, ApplyHandsBackAndCancelHandsNothing)
{
    {
        ROTATEWIN d(nullptr);
        // Registered ahead of showModal(), which blocks until this handler has pressed a button.
        ops1::onModal<ROTATEWIN>([](ROTATEWIN *w) {
            ops1::chooseEntry(w->rotationList(), Right);
            QTest::mouseClick(w->control<QPushButton>("PBAPPLY"), Qt::LeftButton);
        });
        EXPECT_EQ(d.showModal(), 1);
        EXPECT_DOUBLE_EQ(d.ANGLE(), -90.0);
    }
    ROTATEWIN d(nullptr);
    ops1::onModal<ROTATEWIN>([](ROTATEWIN *w) {
        ops1::chooseEntry(w->rotationList(), Right);
        QTest::mouseClick(w->control<QPushButton>("PBCANCEL"), Qt::LeftButton);
    });
    EXPECT_EQ(d.showModal(), -1);
    // The angle reads 0 although Right was chosen. General with "0" gives the same number, so only
    // the result of showModal() tells a cancelled dialog from a zero angle.
    EXPECT_DOUBLE_EQ(d.ANGLE(), 0.0);
}

} // namespace
