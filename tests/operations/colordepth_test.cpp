// The colour depth and histogram equalisation dialogs: their choices and start values, the
// checks of OK and the values handed back.
#include "ops2testing.h"

#include "engine/actions.h"
#include "operations/colordepthwin.h"
#include "operations/equalizehistogramwin.h"
#include "platform/gui/uiseam.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace ops2;

namespace {

// Chooses the entry as the user does, with the arrow keys on the closed list.
void choose(COLORDEPTHWIN &d, int code)
{
    QComboBox *list = d.depthList();
    list->setFocus();
    // The codes rise down the list, so Down raises the code and Up lowers it: from the opening 5
    // to 2 takes three presses of Up. The code must be one of 1 to 6, as the loops end only when
    // it is reached.
    while (list->currentData().toInt() < code)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentData().toInt() > code)
        QTest::keyClick(list, Qt::Key_Up);
}

TEST(ColorDepth, ChoicesAndStartValues)
{
    COLORDEPTHWIN d(nullptr);
    ASSERT_TRUE(d.loaded());
    EXPECT_EQ(d.caption(), "Color Depth");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT1")->text(), "Color Depth:");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT2")->text(), "Number of Colors:");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT3")->text(), "(2-256)");
    const QStringList texts = {"2 Colors (1 bit)", "16 Colors (4 bits)", "64 Colors (6 bits)", "256 Colors (8 bits)",
                               "16 Million Colors (24 bits)", "User defined number of colors"};
    // Fatal, because the loop below reads six entries by index.
    ASSERT_EQ(d.depthList()->count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(d.depthList()->itemText(i), texts[i]);
        // Each entry carries its code as item data, one more than its index: the opening choice is
        // at index 4 and has code 5.
        EXPECT_EQ(d.depthList()->itemData(i).toInt(), i + 1);
    }
    EXPECT_EQ(d.depthList()->currentText(), "16 Million Colors (24 bits)");
    // The number belongs only to the user defined entry, code 6, so it is closed and empty under
    // the opening choice.
    EXPECT_FALSE(d.colorsEdit()->isEnabled());
    EXPECT_TRUE(d.colorsEdit()->text().isEmpty());

    d.showModeless();
    click(&d, "PBOK");
    EXPECT_EQ(d.dialogResult(), 1);
    EXPECT_EQ(d.COLORDEPTH(), 5);
    // With a fixed depth the number is handed back as 0, and OK does not ask for one.
    EXPECT_EQ(d.NUMBEROFCOLORS(), 0);
}

TEST(ColorDepth, UserDefinedNumberMustLieFrom2To256)
{
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    COLORDEPTHWIN d(nullptr);
    d.showModeless();
    choose(d, 6);
    // The property follows the list at once, before OK.
    ASSERT_EQ(d.COLORDEPTH(), 6);
    EXPECT_TRUE(d.colorsEdit()->isEnabled());

    struct Case { const char *typed; bool closes; };
    const Case refused[] = {{"", false}, {"1", false}, {"0", false}, {"257", false}, {"999", false}};
    // One dialog serves all refused inputs because a refusal leaves it open; each typeInto
    // replaces the text before it. The values lie just outside both limits, with 1 and 257, and
    // further off, with 0, 999 and no text.
    for (const Case &c : refused) {
        typeInto(&d, "NOOFCOLORS", c.typed);
        click(&d, "PBOK");
        // A result of 0 means that the dialog has not been ended yet.
        EXPECT_EQ(d.dialogResult(), 0) << c.typed;
        EXPECT_TRUE(d.isVisible()) << c.typed;
    }
    // The refusal is silent: five failed attempts brought up no message. The histogram dialog
    // below differs, as it warns.
    EXPECT_TRUE(answers.messages.empty());
    // Both limits are themselves allowed. An accepted OK closes the dialog, so each value needs a
    // new one.
    for (const char *typed : {"2", "256"}) {
        COLORDEPTHWIN e(nullptr);
        e.showModeless();
        choose(e, 6);
        typeInto(&e, "NOOFCOLORS", typed);
        click(&e, "PBOK");
        EXPECT_EQ(e.dialogResult(), 1) << typed;
        EXPECT_EQ(e.NUMBEROFCOLORS(), QString(typed).toInt());
        const rt::Value command = buildCommand(Action::ChangeColorDepth, GETACTIONDESC(Action::ChangeColorDepth),
                                               [&e](const char *p) { return propertyValue(&e, p); });
        EXPECT_TRUE(commandFitsLayout(command));
        // The command takes the code from the list at place 2 and the typed number at place 3.
        EXPECT_EQ(command.at(2).toInt(), 6);
        EXPECT_EQ(command.at(3).toInt(), QString(typed).toInt());
    }
}

TEST(ColorDepth, AnotherChoiceClearsAndDisablesTheNumber)
{
    COLORDEPTHWIN d(nullptr);
    d.showModeless();
    choose(d, 6);
    // 100 would be accepted under code 6, so it is the change of choice that clears the edit, not
    // the range check.
    typeInto(&d, "NOOFCOLORS", "100");
    choose(d, 2);
    EXPECT_EQ(d.depthList()->currentText(), "16 Colors (4 bits)");
    EXPECT_TRUE(d.colorsEdit()->text().isEmpty());
    EXPECT_FALSE(d.colorsEdit()->isEnabled());
    // OK succeeds with an empty number because the range counts only for code 6.
    click(&d, "PBOK");
    EXPECT_EQ(d.dialogResult(), 1);
    EXPECT_EQ(d.COLORDEPTH(), 2);
    EXPECT_EQ(d.NUMBEROFCOLORS(), 0);
}

TEST(ColorDepth, CancelHandsBackNothing)
{
    COLORDEPTHWIN d(nullptr);
    d.showModeless();
    choose(d, 6);
    typeInto(&d, "NOOFCOLORS", "100");
    click(&d, "PBCANCEL");
    EXPECT_EQ(d.dialogResult(), -1);
    // The 100 was valid and still is not handed back, as only OK passes the number on.
    EXPECT_EQ(d.NUMBEROFCOLORS(), 0);

    COLORDEPTHWIN again(nullptr);
    // A new dialog starts again from code 5, in the property and in the list alike, although the
    // cancelled one was left on 6.
    EXPECT_EQ(again.COLORDEPTH(), 5);
    EXPECT_EQ(again.depthList()->currentData().toInt(), 5);
}

// Both tests that use this compare the whole message, so any change of wording or spacing in the
// dialog must be made here too.
const char *const thresholdText = "Low threshold must be greater than 0 and less than high threshold. High threshold "
                                  "must be less than or equal to 255";

TEST(EqualizeHistogram, ControlsAndStartValues)
{
    EQUALIZEHISTOGRAMWIN d(nullptr);
    ASSERT_TRUE(d.loaded());
    EXPECT_EQ(d.caption(), "Equalize Histogram");
    EXPECT_EQ(d.control<QGroupBox>("FIXEDTEXT5")->title(), "Threshold");
    EXPECT_EQ(d.control<QGroupBox>("FIXEDTEXT6")->title(), "Channels");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT1")->text(), "Low:");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT2")->text(), "High:");
    EXPECT_EQ(d.lowEdit()->text(), "1");
    EXPECT_EQ(d.highEdit()->text(), "255");
    // The first name of each pair finds the check box and the second is its visible label.
    for (auto [name, text] : {std::pair{"RED", "Red"}, std::pair{"GREEN", "Green"}, std::pair{"BLUE", "Blue"}}) {
        EXPECT_EQ(d.channelBox(name)->text(), text);
        EXPECT_TRUE(d.channelBox(name)->isChecked()) << name;
    }
    d.showModeless();
    click(&d, "PBOK");
    EXPECT_EQ(d.dialogResult(), 1);
    EXPECT_EQ(d.LOW(), 1);
    EXPECT_EQ(d.HIGH(), 255);
    EXPECT_TRUE(d.RED() && d.GREEN() && d.BLUE());
}

TEST(EqualizeHistogram, ThresholdChecks)
{
    struct Case { const char *low; const char *high; bool accepted; };
    // A row is accepted when low is not above high and high is at most 255. An empty edit counts
    // as 0, so two empty edits pass as 0 and 0, while 5 with an empty high fails as 5 above 0. 200
    // and 100 fail by their order, 0 and 256 by the upper limit.
    const Case cases[] = {{"0", "255", true},  {"128", "128", true}, {"", "", true},     {"200", "100", false},
                          {"0", "256", false}, {"5", "", false},     {"999", "999", false}};
    for (const Case &c : cases) {
        // Each case has its own answerer, so the number of messages starts from zero every time.
        gui::RecordingAnswerer answers;
        gui::ScopedAnswerer scope(&answers);
        EQUALIZEHISTOGRAMWIN d(nullptr);
        d.showModeless();
        typeInto(&d, "LOWTHRESH", c.low);
        typeInto(&d, "HIGHTHRESH", c.high);
        click(&d, "PBOK");
        if (c.accepted) {
            EXPECT_EQ(d.dialogResult(), 1) << c.low << "-" << c.high;
            // QString::toInt gives 0 for an empty text, which matches how the dialog reads an
            // empty edit.
            EXPECT_EQ(d.LOW(), QString(c.low).toInt());
            EXPECT_EQ(d.HIGH(), QString(c.high).toInt());
            EXPECT_TRUE(answers.messages.empty());
        } else {
            EXPECT_EQ(d.dialogResult(), 0) << c.low << "-" << c.high;
            // Fatal, because the lines below read the first message.
            ASSERT_EQ(answers.messages.size(), 1u) << c.low << "-" << c.high;
            EXPECT_EQ(answers.messages[0].text, thresholdText);
            EXPECT_EQ(answers.messages[0].caption, "Warning");
            EXPECT_EQ(answers.messages[0].owner, &d);
        }
    }
}

TEST(EqualizeHistogram, ChannelMessageComesFirstAndChannelsReachTheCommand)
{
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    EQUALIZEHISTOGRAMWIN d(nullptr);
    d.showModeless();
    // All three channels start checked, so one click on each clears them all.
    for (const char *name : {"RED", "GREEN", "BLUE"})
        QTest::mouseClick(d.channelBox(name), Qt::LeftButton, {}, QPoint(4, d.channelBox(name)->height() / 2));
    typeInto(&d, "LOWTHRESH", "200");
    typeInto(&d, "HIGHTHRESH", "100");
    click(&d, "PBOK");
    // Both the channels and the thresholds are wrong at this point, yet only one message appears:
    // the channel check comes first and ends the attempt.
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "Define at least one color channel");
    EXPECT_EQ(d.dialogResult(), 0);

    QTest::mouseClick(d.channelBox("GREEN"), Qt::LeftButton, {}, QPoint(4, d.channelBox("GREEN")->height() / 2));
    click(&d, "PBOK");
    ASSERT_EQ(answers.messages.size(), 2u);
    // With green checked again the same OK gets past the channels and stops at 200 above 100.
    EXPECT_EQ(answers.messages[1].text, thresholdText);
    typeInto(&d, "LOWTHRESH", "10");
    click(&d, "PBOK");
    // 10 and 100 are in order, so the count of messages stays at two and the dialog closes.
    EXPECT_EQ(answers.messages.size(), 2u);
    EXPECT_EQ(d.dialogResult(), 1);
    EXPECT_FALSE(d.RED());
    EXPECT_TRUE(d.GREEN());
    EXPECT_FALSE(d.BLUE());
    const rt::Value command = buildCommand(Action::HistogramEqualize, GETACTIONDESC(Action::HistogramEqualize),
                                           [&d](const char *p) { return propertyValue(&d, p); });
    EXPECT_TRUE(commandFitsLayout(command));
    // The thresholds take places 2 and 3 and the channels follow from 4: red is off and green is
    // on.
    EXPECT_EQ(command.at(2).toInt(), 10);
    EXPECT_EQ(command.at(3).toInt(), 100);
    EXPECT_FALSE(command.at(4).toBool());
    EXPECT_TRUE(command.at(5).toBool());
}

TEST(EqualizeHistogram, CancelHandsBackNothing)
{
    EQUALIZEHISTOGRAMWIN d(nullptr);
    d.showModeless();
    typeInto(&d, "LOWTHRESH", "20");
    click(&d, "PBCANCEL");
    EXPECT_EQ(d.dialogResult(), -1);
    // Neither the typed 20 nor the opening 1 comes back, and red is false although its box is
    // still checked: without OK the properties keep their unset values.
    EXPECT_EQ(d.LOW(), 0);
    EXPECT_FALSE(d.RED());
}

} // namespace
