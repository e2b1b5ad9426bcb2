// The brightness/contrast and sharpen/blur dialogs: edits and sliders in step, the clamps while
// typing, and the values OK hands back.
#include "ops2testing.h"

#include "engine/actions.h"
#include "operations/brightnesscontrastwin.h"
#include "operations/sharpenwin.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

using namespace ops2;

namespace {

// An untouched dialog must show zero in both edits and sliders, and pressing OK must hand back
// exactly that. The result properties are read once before OK and again after it.
TEST(BrightnessContrast, ControlsAndStartValues)
{
    BRIGHTNESSCONTRASTWIN d(nullptr);
    ASSERT_TRUE(d.loaded());
    EXPECT_EQ(d.caption(), "Adjust Image Brightness/Contrast");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT1")->text(), "Brightness:");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT2")->text(), "-100");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT3")->text(), "100");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT4")->text(), "Contrast:");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT5")->text(), "-100");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT6")->text(), "100");
    for (QSlider *s : {d.brightSlider(), d.contrastSlider()}) {
        EXPECT_EQ(s->minimum(), -100);
        EXPECT_EQ(s->maximum(), 100);
        EXPECT_EQ(s->value(), 0);
        // Any tick position passes; what counts is that the slider has ticks at all.
        EXPECT_NE(s->tickPosition(), QSlider::NoTicks);
    }
    EXPECT_EQ(d.brightEdit()->text(), "0");
    EXPECT_EQ(d.contrastEdit()->text(), "0");
    EXPECT_EQ(d.FBRIGHTNESS(), 0.0);
    d.showModeless();
    ops2::click(&d, "PBOK");
    EXPECT_EQ(d.dialogResult(), 1);
    EXPECT_EQ(d.FBRIGHTNESS(), 0.0);
    EXPECT_EQ(d.FCONTRAST(), 0.0);
}

// All rows run on one dialog, so each starts from the text and slider position the row before it
// left. Every row checks three things: the edit's final text, the slider that belongs to it, and
// that the other slider has not moved.
TEST(BrightnessContrast, TypingIsClampedAndMovesItsSliderOnly)
{
    BRIGHTNESSCONTRASTWIN d(nullptr);
    d.showModeless();
    struct Case { const char *edit; const char *typed; const char *text; int slider; };
    // Typing goes key by key, so "-150" passes through "-", "-1" and "-15" before the last key
    // brings it to "-100". An empty edit and a lone "-" have to stay as typed, or a negative
    // number could not be entered; both put the slider at 0. The empty row follows -40, so the
    // slider really has to move there.
    const Case cases[] = {
        {"BRIGHT", "150", "100", 100}, {"BRIGHT", "-150", "-100", -100}, {"BRIGHT", "-40", "-40", -40},
        {"BRIGHT", "", "", 0},         {"BRIGHT", "-", "-", 0},          {"CONTRAST", "999", "100", 100},
        {"CONTRAST", "-100", "-100", -100}, {"CONTRAST", "7", "7", 7},
    };
    for (const Case &c : cases) {
        const bool bright = QLatin1String(c.edit) == QLatin1String("BRIGHT");
        QSlider *other = bright ? d.contrastSlider() : d.brightSlider();
        // Read right before typing, so the comparison below covers this row's keys alone.
        const int otherBefore = other->value();
        typeInto(&d, c.edit, c.typed);
        QLineEdit *e = bright ? d.brightEdit() : d.contrastEdit();
        EXPECT_EQ(e->text(), c.text) << c.edit << " " << c.typed;
        EXPECT_EQ((bright ? d.brightSlider() : d.contrastSlider())->value(), c.slider) << c.edit << " " << c.typed;
        EXPECT_EQ(other->value(), otherBefore) << c.edit << " " << c.typed;
    }
}

TEST(BrightnessContrast, SlidersWriteTheirEditsAndOkDividesBy100)
{
    BRIGHTNESSCONTRASTWIN d(nullptr);
    d.showModeless();
    // With tracking on, Qt's default, moving the slider position also changes the value, so the
    // edit follows at once.
    d.contrastSlider()->setSliderPosition(-40); // as a drag does
    EXPECT_EQ(d.contrastEdit()->text(), "-40");
    EXPECT_EQ(d.brightEdit()->text(), "0");
    d.brightSlider()->setFocus();
    // End takes a slider to its maximum, here 100, by way of the keyboard rather than a drag.
    QTest::keyClick(d.brightSlider(), Qt::Key_End);
    EXPECT_EQ(d.brightEdit()->text(), "100");
    click(&d, "PBOK");
    EXPECT_DOUBLE_EQ(d.FBRIGHTNESS(), 1.0);
    EXPECT_DOUBLE_EQ(d.FCONTRAST(), -0.4);

    // Built after OK, because the command reads the dialog's properties by name and these receive
    // the slider values, divided by 100, on OK: 100 gives 1.0 and -40 gives -0.4. They arrive at
    // positions 2 and 3 of the command.
    const rt::Value command = buildCommand(Action::BrightnessContrast, GETACTIONDESC(Action::BrightnessContrast),
                                           [&d](const char *p) { return propertyValue(&d, p); });
    EXPECT_TRUE(commandFitsLayout(command));
    EXPECT_DOUBLE_EQ(command.at(2).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(command.at(3).toDouble(), -0.4);
}

TEST(BrightnessContrast, CancelHandsBackNothing)
{
    BRIGHTNESSCONTRASTWIN d(nullptr);
    d.showModeless();
    typeInto(&d, "BRIGHT", "55");
    click(&d, "PBCANCEL");
    EXPECT_EQ(d.dialogResult(), -1);
    // The typed 55 would have come back as 0.55; after Cancel the property still has its initial
    // zero.
    EXPECT_EQ(d.FBRIGHTNESS(), 0.0);
}

TEST(Sharpen, ControlsAndStartValues)
{
    SHARPENWIN d(nullptr);
    ASSERT_TRUE(d.loaded());
    EXPECT_EQ(d.caption(), "Sharpen Image");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT1")->text(), "Level:");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT2")->text(), "1");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT3")->text(), "100");
    // The alignment is a set of flags, so this tests the right-hand flag and leaves the vertical
    // ones free.
    EXPECT_TRUE(d.control<QLabel>("FIXEDTEXT3")->alignment() & Qt::AlignRight);
    EXPECT_EQ(d.slider()->minimum(), 1);
    EXPECT_EQ(d.slider()->maximum(), 100);
    EXPECT_EQ(d.slider()->value(), 50);
    EXPECT_EQ(d.levelEdit()->text(), "50");
    // LEVEL is 0 until OK, although the edit already shows 50.
    EXPECT_EQ(d.LEVEL(), 0);
    d.showModeless();
    click(&d, "PBOK");
    EXPECT_EQ(d.LEVEL(), 50);
}

// The slider begins at 1 but the edit accepts 0 and empty text, so the two may differ. The result
// follows the edit: "0" leaves the slider at 1 and still gives LEVEL 0.
TEST(Sharpen, TypingClampsOnlyAboveAndTheSliderStaysInRange)
{
    struct Case { const char *typed; const char *text; int slider; int level; };
    const Case cases[] = {{"250", "100", 100, 100}, {"", "", 1, 0}, {"0", "0", 1, 0}, {"37", "37", 37, 37}, {"1", "1", 1, 1}};
    for (const Case &c : cases) {
        // A new dialog for each row, since OK ends it. Each slider therefore starts at 50, and an
        // expected 1 shows that typing moved it.
        SHARPENWIN d(nullptr);
        d.showModeless();
        typeInto(&d, "SHARPEN", c.typed);
        EXPECT_EQ(d.levelEdit()->text(), c.text) << c.typed;
        EXPECT_EQ(d.slider()->value(), c.slider) << c.typed;
        click(&d, "PBOK");
        EXPECT_EQ(d.LEVEL(), c.level) << c.typed;
    }
}

TEST(Sharpen, BlurCaptionAndSameValues)
{
    SHARPENWIN d(nullptr);
    d.setCaption("Blur Image");
    d.showModeless();
    EXPECT_EQ(d.windowTitle(), "Blur Image");
    d.slider()->setSliderPosition(12);
    EXPECT_EQ(d.levelEdit()->text(), "12");
    click(&d, "PBOK");
    EXPECT_EQ(d.LEVEL(), 12);
    // One dialog serves both actions, so its LEVEL must fit either command layout, at position 2
    // in both.
    for (int action : {int(Action::Blur), int(Action::Sharpen)}) {
        const rt::Value command = buildCommand(action, GETACTIONDESC(action),
                                               [&d](const char *p) { return propertyValue(&d, p); });
        EXPECT_TRUE(commandFitsLayout(command)) << action;
        EXPECT_EQ(command.at(2).toInt(), 12) << action;
    }
}

TEST(Sharpen, CancelHandsBackNothing)
{
    SHARPENWIN d(nullptr);
    d.showModeless();
    // Escape has to end the dialog with the same -1 as a cancel button, leaving LEVEL at 0 instead
    // of the 50 shown in the edit.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.dialogResult(), -1);
    EXPECT_EQ(d.LEVEL(), 0);
}

} // namespace
