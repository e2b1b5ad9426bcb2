// The border, buttonize and glass frame dialogs: start values, "Same Size", colour choice, and
// what OK and Cancel hand back.
#include "ops2testing.h"

#include "engine/actions.h"
#include "operations/buttonizewin.h"
#include "operations/buttonizewin_1.h"
#include "operations/defineborderwin.h"
#include "platform/gui/colorswatch.h"
#include "platform/gui/uiseam.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ops2;

namespace {

// These names address the edits. The order is not that of the command, which takes left and right
// before bottom.
const char *const sides[] = {"TOP", "BOTTOM", "LEFT", "RIGHT"};

TEST(DefineBorder, ControlsCaptionAndStartValues)
{
    // The dialog is never shown here, so the texts, the start values and the enabled states must
    // be in place once the constructor returns.
    DEFINEBORDERWIN d(nullptr);
    ASSERT_TRUE(d.loaded());
    EXPECT_EQ(d.caption(), "Add Border ...");
    const std::pair<const char *, const char *> labels[] = {
        {"FIXEDTEXT1", "Top:"}, {"FIXEDTEXT2", "Left: "}, {"FIXEDTEXT3", "Right:"}, {"FIXEDTEXT4", "Bottom:"}, {"FIXEDTEXT5", "Color:"}};
    for (auto [name, text] : labels)
        EXPECT_EQ(d.control<QLabel>(name)->text(), text) << name;
    EXPECT_EQ(d.control<QPushButton>("PBCHANGE")->text(), "Change");
    EXPECT_EQ(d.control<QPushButton>("PBOK")->text(), "Ok");
    EXPECT_EQ(d.control<QPushButton>("PBCANCEL")->text(), "Cancel");
    EXPECT_EQ(d.sameSizeBox()->text(), "Same Size");
    EXPECT_FALSE(d.sameSizeBox()->isChecked());
    for (const char *side : sides) {
        EXPECT_TRUE(d.edit(side)->text().isEmpty()) << side;
        EXPECT_TRUE(d.edit(side)->isEnabled()) << side;
    }
    EXPECT_EQ(d.swatch()->color(), QColor(0, 0, 0));
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(DefineBorder, OkAtOnceGivesZerosAndBlack)
{
    DEFINEBORDERWIN d(nullptr);
    d.showModeless();
    click(&d, "PBOK");
    EXPECT_EQ(d.dialogResult(), 1);
    // Empty edits read as 0, so OK needs no input.
    EXPECT_EQ(d.TOP(), 0);
    EXPECT_EQ(d.BOTTOM(), 0);
    EXPECT_EQ(d.LEFT(), 0);
    EXPECT_EQ(d.RIGHT(), 0);
    // Colour parts are not negative, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(d.RED() + d.GREEN() + d.BLUE(), 0);
}

TEST(DefineBorder, EachEditGivesItsOwnSide)
{
    DEFINEBORDERWIN d(nullptr);
    d.showModeless();
    // Each side gets a different number, so two sides mixed up in the dialog or in the command
    // would show.
    typeInto(&d, "TOP", "1");
    typeInto(&d, "BOTTOM", "22");
    typeInto(&d, "LEFT", "3");
    typeInto(&d, "RIGHT", "44");
    typeInto(&d, "RIGHT", "445"); // the picture keeps two digits
    EXPECT_EQ(d.edit("RIGHT")->text(), "44");
    click(&d, "PBOK");
    EXPECT_EQ(d.TOP(), 1);
    EXPECT_EQ(d.BOTTOM(), 22);
    EXPECT_EQ(d.LEFT(), 3);
    EXPECT_EQ(d.RIGHT(), 44);

    // The command of "Add Border" takes top, left, right, bottom in that order.
    const ActionDefinition *def = findAction(Action::AddBorder);
    // The command is filled by name: buildCommand asks the callback for a parameter, and
    // propertyValue reads the dialog property of that name. Renaming a property on one side alone
    // would break this link.
    const rt::Value command = buildCommand(Action::AddBorder, GETACTIONDESC(Action::AddBorder),
                                           [&d](const char *p) { return propertyValue(&d, p); });
    EXPECT_TRUE(commandFitsLayout(command));
    // The lookup by name and the fixed place 2 below must lead to the same entry. From there the
    // sides follow as top 1, left 3, right 44 and bottom 22.
    EXPECT_EQ(command.at(def->indexOf("TOP")).toInt(), 1);
    EXPECT_EQ(command.at(2).toInt(), 1);
    EXPECT_EQ(command.at(3).toInt(), 3);
    EXPECT_EQ(command.at(4).toInt(), 44);
    EXPECT_EQ(command.at(5).toInt(), 22);
}

TEST(DefineBorder, SameSizeFollowsTopWhileChecked)
{
    DEFINEBORDERWIN d(nullptr);
    d.showModeless();
    // Left gets a value of its own first, to show that checking the box overwrites it.
    typeInto(&d, "LEFT", "7");
    typeInto(&d, "TOP", "9");
    // The click goes to the indicator at the left end. QTest would otherwise click the centre of
    // the widget, and a check box reacts only on its indicator and label, so a box wider than its
    // text could miss it.
    QTest::mouseClick(d.sameSizeBox(), Qt::LeftButton, {}, QPoint(4, d.sameSizeBox()->height() / 2));
    ASSERT_TRUE(d.sameSizeBox()->isChecked());
    // The copy happens at the moment of checking: the 7 typed on the left turns into the 9 of the
    // top edit.
    for (const char *side : {"BOTTOM", "LEFT", "RIGHT"}) {
        EXPECT_EQ(d.edit(side)->text(), "9") << side;
        EXPECT_FALSE(d.edit(side)->isEnabled()) << side;
    }
    EXPECT_TRUE(d.edit("TOP")->isEnabled());
    // While the box is checked, the top edit remains the only one open to typing, and each change
    // in it reaches the other three at once.
    typeInto(&d, "TOP", "12");
    for (const char *side : sides)
        EXPECT_EQ(d.edit(side)->text(), "12") << side;

    // Unchecked: the three keep their text and take their own values again.
    QTest::mouseClick(d.sameSizeBox(), Qt::LeftButton, {}, QPoint(4, d.sameSizeBox()->height() / 2));
    ASSERT_FALSE(d.sameSizeBox()->isChecked());
    for (const char *side : {"BOTTOM", "LEFT", "RIGHT"})
        EXPECT_TRUE(d.edit(side)->isEnabled()) << side;
    typeInto(&d, "LEFT", "5");
    typeInto(&d, "TOP", "13");
    // The top edit is now 13, but the link is cut, so bottom keeps 12, the last value copied to
    // it.
    EXPECT_EQ(d.edit("BOTTOM")->text(), "12");
    click(&d, "PBOK");
    EXPECT_EQ(d.TOP(), 13);
    EXPECT_EQ(d.BOTTOM(), 12);
    EXPECT_EQ(d.RIGHT(), 12);
    EXPECT_EQ(d.LEFT(), 5);
}

TEST(DefineBorder, SameSizeCheckedGivesTopForAllFour)
{
    DEFINEBORDERWIN d(nullptr);
    d.showModeless();
    // Here the box is checked while all edits are still empty, so the value can reach the other
    // sides only through the later typing. OK must then read it from edits that are disabled.
    QTest::mouseClick(d.sameSizeBox(), Qt::LeftButton, {}, QPoint(4, d.sameSizeBox()->height() / 2));
    typeInto(&d, "TOP", "12");
    click(&d, "PBOK");
    EXPECT_EQ(d.TOP(), 12);
    EXPECT_EQ(d.BOTTOM(), 12);
    EXPECT_EQ(d.LEFT(), 12);
    EXPECT_EQ(d.RIGHT(), 12);
}

// Both colour dialogs behave alike: OK of the colour dialog takes the colour, Cancel keeps it.
template <class D> void checkColourChange(const char *swatchName)
{
    // The answerer stands in for the colour dialog: answers are queued before the click and the
    // requests are recorded. It is declared before the dialog, so it is destroyed after it and
    // stays valid as long as the dialog can ask.
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    D d(nullptr);
    d.showModeless();
    // The word template is needed because the type of d depends on D; without it the compiler
    // would read the angle bracket as "less than".
    auto *swatch = d.template control<gui::ColorSwatch>(swatchName);
    ASSERT_NE(swatch, nullptr);

    // The answer must be queued before the click, since the click asks for it at once.
    answers.colorAnswers.push_back(QColor(10, 20, 30));
    click(&d, "PBCHANGE");
    ASSERT_EQ(answers.colors.size(), 1u);
    EXPECT_EQ(answers.colors[0].initial, QColor(0, 0, 0));
    EXPECT_EQ(answers.colors[0].owner, &d);
    EXPECT_EQ(swatch->color(), QColor(10, 20, 30));

    // An empty optional stands for Cancel in the colour dialog.
    answers.colorAnswers.push_back(std::nullopt);
    click(&d, "PBCHANGE");
    ASSERT_EQ(answers.colors.size(), 2u);
    // The second request starts from the colour chosen in the first, not from black again.
    EXPECT_EQ(answers.colors[1].initial, QColor(10, 20, 30));
    EXPECT_EQ(swatch->color(), QColor(10, 20, 30));
    click(&d, "PBOK");
    // The cancelled second request must not reach these values either: OK hands back the first
    // choice.
    EXPECT_EQ(d.RED(), 10);
    EXPECT_EQ(d.GREEN(), 20);
    EXPECT_EQ(d.BLUE(), 30);
}

TEST(DefineBorder, ColourDialogOkTakesCancelKeeps)
{
    checkColourChange<DEFINEBORDERWIN>("BORDERCOLOR");
}

TEST(Buttonize, ColourDialogOkTakesCancelKeeps)
{
    checkColourChange<BUTTONIZEWIN>("BUTTONCOLOR");
}

TEST(Buttonize, ControlsStartValuesAndOk)
{
    BUTTONIZEWIN d(nullptr);
    ASSERT_TRUE(d.loaded());
    EXPECT_EQ(d.caption(), "Buttonize Image");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT1")->text(), "Size:");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT2")->text(), "Color:");
    EXPECT_TRUE(d.sizeEdit()->text().isEmpty());
    EXPECT_EQ(d.swatch()->color(), QColor(0, 0, 0));
    d.showModeless();
    click(&d, "PBOK");
    EXPECT_EQ(d.dialogResult(), 1);
    EXPECT_EQ(d.THESIZE(), 0);
    EXPECT_EQ(d.RED() + d.GREEN() + d.BLUE(), 0);

    // The first dialog was closed by its OK, so the typed value needs a new one.
    BUTTONIZEWIN typed(nullptr);
    typed.showModeless();
    typeInto(&typed, "BUTTONSIZE", "17");
    click(&typed, "PBOK");
    EXPECT_EQ(typed.THESIZE(), 17);
    const rt::Value command = buildCommand(Action::Buttonize, GETACTIONDESC(Action::Buttonize),
                                           [&typed](const char *p) { return propertyValue(&typed, p); });
    EXPECT_TRUE(commandFitsLayout(command));
    // The size is expected at place 2, the same place where the border command above starts its
    // sides.
    EXPECT_EQ(command.at(2).toInt(), 17);
}

TEST(GlassFrame, ControlsStartValuesAndOk)
{
    BUTTONIZEWIN_1 d(nullptr);
    ASSERT_TRUE(d.loaded());
    EXPECT_EQ(d.caption(), "Glass Frame");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT1")->text(), "Border Size:");
    EXPECT_TRUE(d.sizeEdit()->text().isEmpty());
    // Looking up a name the dialog lacks gives null, which is how the absence of a colour button
    // is shown here.
    EXPECT_EQ(d.control("PBCHANGE"), nullptr);
    d.showModeless();
    typeInto(&d, "BUTTONSIZE", "x8"); // letters are not taken
    EXPECT_EQ(d.sizeEdit()->text(), "8");
    click(&d, "PBOK");
    EXPECT_EQ(d.dialogResult(), 1);
    EXPECT_EQ(d.THESIZE(), 8);
    const rt::Value command = buildCommand(Action::GlassFrame, GETACTIONDESC(Action::GlassFrame),
                                           [&d](const char *p) { return propertyValue(&d, p); });
    EXPECT_TRUE(commandFitsLayout(command));
    EXPECT_EQ(command.at(2).toInt(), 8);
}

TEST(BorderDialogs, CancelHandsBackNothing)
{
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    {
        DEFINEBORDERWIN d(nullptr);
        d.showModeless();
        typeInto(&d, "TOP", "5");
        // The colour is taken while the dialog is open, before Cancel, so this block leaves after
        // a real change and not only after typing.
        answers.colorAnswers.push_back(QColor(1, 2, 3));
        click(&d, "PBCHANGE");
        click(&d, "PBCANCEL");
        // The result tells how a dialog ended: 1 after OK and -1 after Cancel. The typed 5 stays
        // in the edit alone, since TOP is still 0 without OK.
        EXPECT_EQ(d.dialogResult(), -1);
        EXPECT_EQ(d.TOP(), 0);
    }
    {
        BUTTONIZEWIN d(nullptr);
        d.showModeless();
        typeInto(&d, "BUTTONSIZE", "5");
        // Escape must end the dialog just as the Cancel button does, with the same result.
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_EQ(d.dialogResult(), -1);
        EXPECT_EQ(d.THESIZE(), 0);
    }
    {
        BUTTONIZEWIN_1 d(nullptr);
        d.showModeless();
        typeInto(&d, "BUTTONSIZE", "5");
        click(&d, "PBCANCEL");
        EXPECT_EQ(d.dialogResult(), -1);
        EXPECT_EQ(d.THESIZE(), 0);
    }
}

TEST(BorderDialogs, EveryOpeningStartsAfresh)
{
    {
        // The inner block destroys the first dialog before the second is made. Nothing of the
        // checked box or of the 20 may survive in shared or stored state.
        DEFINEBORDERWIN d(nullptr);
        d.showModeless();
        QTest::mouseClick(d.sameSizeBox(), Qt::LeftButton, {}, QPoint(4, d.sameSizeBox()->height() / 2));
        typeInto(&d, "TOP", "20");
        click(&d, "PBOK");
    }
    DEFINEBORDERWIN again(nullptr);
    EXPECT_FALSE(again.sameSizeBox()->isChecked());
    for (const char *side : sides)
        EXPECT_TRUE(again.edit(side)->text().isEmpty()) << side;
}

} // namespace
