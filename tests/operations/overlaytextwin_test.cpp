/*
 * Drives the overlay text dialog through its own controls and compares what its labels and
 * swatches show with what the result getters return once it has closed. The fixture opens a fresh
 * dialog modelessly for each test. A recording answerer takes the place of the font, colour and
 * message dialogs: a test queues an answer, clicks the button that asks, then reads the recorded
 * request. When nothing is queued, the request counts as cancelled. The last test uses the
 * blocking modal call instead, where the clicks must be arranged beforehand.
 */
#include "operations/overlaytextwin.h"

#include "platform/gui/colorswatch.h"
#include "platform/gui/uiseam.h"

#include "ops1testing.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class OverlayText : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test goes on with a dialog
    // that did not load. TearDown still runs in that case.
    void SetUp() override
    {
        ASSERT_TRUE(d.loaded());
        d.showModeless();
    }
    // Runs after each test, also when ok() has already closed the dialog, so closing a second time
    // has to stay harmless. -1 is the same result that Cancel gives.
    void TearDown() override { d.closeWith(-1); }

    // Looks the control up as QAbstractButton so that one helper serves the push buttons as well
    // as TRANS and SOLID.
    void click(const char *name) { QTest::mouseClick(d.control<QAbstractButton>(name), Qt::LeftButton); }
    QString box(const char *name) const { return d.control<QLabel>(name)->text(); }
    QColor swatch(const char *name) const { return d.control<gui::ColorSwatch>(name)->color(); }
    // The swatch and its Change button must be enabled or disabled together. EXPECT_EQ reports a
    // mismatch and carries on, which lets the function still return a value; ASSERT_EQ needs a
    // void function.
    bool backgroundEnabled() const
    {
        const bool swatchOn = d.control<gui::ColorSwatch>("BACKCOLOR")->isEnabled();
        EXPECT_EQ(swatchOn, d.control<QPushButton>("PBCHANGEBACKCOLOR")->isEnabled());
        return swatchOn;
    }
    // Closes the dialog so that the result getters can be read. The assertion leaves just this
    // helper when it fails; the calling test carries on with its own checks.
    void ok()
    {
        click("PBOK");
        ASSERT_EQ(d.dialogResult(), 1);
    }
    // Builds a queued answer for the font dialog. Passing a default QColor(), which is invalid,
    // stands for a font chosen without a colour.
    static gui::FontChoice font(const QString &family, int points, bool bold, bool italic, bool underline, QColor color)
    {
        QFont f(family, points);
        f.setBold(bold);
        f.setItalic(italic);
        f.setUnderline(underline);
        return gui::FontChoice{f, color};
    }

    // The order of these members matters. The scope holds a pointer to the recorder, and members
    // are destroyed in reverse, so the dialog goes first, then the scope, and the recorder last.
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope{&answers};
    OVERLAYTEXTWIN d{nullptr};
};

TEST_F(OverlayText, ControlsAndCaptions)
{
    EXPECT_EQ(d.caption(), "Overlay Text");
    struct Text { const char *control; const char *text; };
    const Text labels[] = {
        {"FIXEDTEXT1", "Font:"},          {"FIXEDTEXT2", "Size:"},          {"FIXEDTEXT3", "Bold:"},
        {"FIXEDTEXT5", "Italics:"},       {"FIXEDTEXT6", "Underline:"},     {"FIXEDTEXT4", "Position:"},
        {"FIXEDTEXT13", "Top Margin:"},   {"FIXEDTEXT14", "Left Margin:"},  {"FIXEDTEXT15", "Bottom Margin:"},
        {"FIXEDTEXT16", "Right Margin:"}, {"FIXEDTEXT17", "Background Color:"},
    };
    // The null check comes before the text is read, so a missing control ends the test with its
    // name in the message and not with a crash.
    for (const Text &t : labels) {
        ASSERT_NE(d.control<QLabel>(t.control), nullptr) << t.control;
        EXPECT_EQ(d.control<QLabel>(t.control)->text(), t.text) << t.control;
    }
    const Text buttons[] = {{"PBCHANGEFONT", "Change"}, {"PBCHANGECOLOR", "Text Color:"}, {"TRANS", "Transparent"},
                            {"SOLID", "Solid"},         {"PBCHANGEBACKCOLOR", "Change"},  {"PBOK", "Ok"},
                            {"PBCANCEL", "Cancel"}};
    for (const Text &t : buttons) {
        ASSERT_NE(d.control<QAbstractButton>(t.control), nullptr) << t.control;
        EXPECT_EQ(d.control<QAbstractButton>(t.control)->text(), t.text) << t.control;
    }
    EXPECT_EQ(d.control<QGroupBox>("GROUPBOX1")->title(), "Text Background");
    ASSERT_NE(d.control<QLineEdit>("WATERTEXT"), nullptr);
    ops1::checkLayout(&d, "OVERLAYTEXTWIN");
}

// Transparent is the preset, so the background controls start disabled even though their swatch
// already holds white.
TEST_F(OverlayText, StartState)
{
    EXPECT_TRUE(d.control<QLineEdit>("WATERTEXT")->text().isEmpty());
    const std::pair<const char *, const char *> boxes[] = {
        {"FONTNAME", "Arial"}, {"FONTSIZE", "10"}, {"FONTBOLD", "No"}, {"FONTITALICS", "No"},
        {"FONTUNDERLINE", "No"}, {"TEXTPOSITION", "Center at bottom"}};
    for (const auto &[name, text] : boxes)
        EXPECT_EQ(box(name), text) << name;
    EXPECT_EQ(swatch("FONTCOLOR"), QColor(0, 0, 0));
    EXPECT_EQ(swatch("BACKCOLOR"), QColor(255, 255, 255));
    EXPECT_TRUE(d.transparentButton()->isChecked());
    EXPECT_FALSE(d.solidButton()->isChecked());
    EXPECT_FALSE(backgroundEnabled());
}

// Presses OK without touching anything, which shows that the presets alone are a valid result.
// Alignment 8 belongs to the "Center at bottom" caption shown at start, and the white background
// comes back even though Transparent is chosen.
TEST_F(OverlayText, OkAtOnceGivesTheDefaults)
{
    ok();
    EXPECT_EQ(d.TEXT2WRITE(), "");
    EXPECT_EQ(d.FONTNAME(), "Arial");
    EXPECT_EQ(d.FONTSIZE(), 10);
    EXPECT_FALSE(d.FONTBOLD());
    EXPECT_FALSE(d.FONTITALIC());
    EXPECT_FALSE(d.FONTUNDERLINE());
    EXPECT_EQ(d.TEXTCOLOR(), 0);
    EXPECT_EQ(d.TEXTALLIGN(), 8);
    EXPECT_EQ(d.LEFT(), 10);
    EXPECT_EQ(d.TOP(), 10);
    EXPECT_EQ(d.RIGHT(), 10);
    EXPECT_EQ(d.BOTTOM(), 10);
    EXPECT_TRUE(d.TRANS());
    EXPECT_EQ(d.BACKCOLORRED(), 255);
    EXPECT_EQ(d.BACKCOLORGREEN(), 255);
    EXPECT_EQ(d.BACKCOLORBLUE(), 255);
    EXPECT_TRUE(answers.messages.empty());
}

// Leading and trailing blanks must survive, so the text may not be trimmed on its way out.
// Clicking PBTR moves the alignment from its preset 8 to 3.
TEST_F(OverlayText, TypedTextComesBackAsTyped)
{
    QTest::keyClicks(d.control<QLineEdit>("WATERTEXT"), "  (c) Orvan 2003  ");
    click("PBTR");
    ok();
    EXPECT_EQ(d.TEXT2WRITE(), "  (c) Orvan 2003  ");
    EXPECT_EQ(d.TEXTALLIGN(), 3);
}

TEST_F(OverlayText, SolidEnablesTheBackgroundAndTransparentKeepsItsColour)
{
    click("SOLID");
    EXPECT_TRUE(d.solidButton()->isChecked());
    EXPECT_FALSE(d.transparentButton()->isChecked());
    EXPECT_TRUE(backgroundEnabled());

    answers.colorAnswers.push_back(QColor(200, 100, 50));
    click("PBCHANGEBACKCOLOR");
    ASSERT_EQ(answers.colors.size(), 1u);
    // The colour dialog must open on the colour the swatch shows at that moment, here still the
    // white preset.
    EXPECT_EQ(answers.colors[0].initial, QColor(255, 255, 255));
    EXPECT_EQ(swatch("BACKCOLOR"), QColor(200, 100, 50));

    // The first click used up the one queued answer, so this request finds none.
    click("PBCHANGEBACKCOLOR"); // cancelled
    EXPECT_EQ(swatch("BACKCOLOR"), QColor(200, 100, 50));

    // Going back to Transparent disables the background controls but does not reset the colour. OK
    // then returns TRANS as true together with 200, 100, 50, so the colour alone does not tell
    // whether a background is wanted.
    click("TRANS");
    EXPECT_FALSE(backgroundEnabled());
    EXPECT_EQ(swatch("BACKCOLOR"), QColor(200, 100, 50));
    ok();
    EXPECT_TRUE(d.TRANS());
    EXPECT_EQ(d.BACKCOLORRED(), 200);
    EXPECT_EQ(d.BACKCOLORGREEN(), 100);
    EXPECT_EQ(d.BACKCOLORBLUE(), 50);
}

TEST_F(OverlayText, SolidComesBackAsNotTransparent)
{
    click("SOLID");
    ok();
    EXPECT_FALSE(d.TRANS());
}

TEST_F(OverlayText, FontDialogSetsFaceSizeFlagsAndColour)
{
    answers.fontAnswers.push_back(font("Courier New", 12, true, false, false, QColor(255, 0, 0)));
    click("PBCHANGEFONT");
    ASSERT_EQ(answers.fonts.size(), 1u);
    EXPECT_EQ(answers.fonts[0].owner, &d);
    EXPECT_EQ(box("FONTNAME"), "Courier New");
    EXPECT_EQ(box("FONTSIZE"), "12");
    EXPECT_EQ(box("FONTBOLD"), "Yes");
    EXPECT_EQ(box("FONTITALICS"), "No");
    EXPECT_EQ(box("FONTUNDERLINE"), "No");
    EXPECT_EQ(swatch("FONTCOLOR"), QColor(255, 0, 0));

    // The cancelled request is recorded too, which is why the count rises to 2 while the boxes
    // keep the first answer.
    click("PBCHANGEFONT"); // cancelled: nothing changes
    ASSERT_EQ(answers.fonts.size(), 2u);
    EXPECT_NE(answers.fonts[1].initial.font.family(), "Courier New"); // not preset with the current font
    EXPECT_EQ(box("FONTNAME"), "Courier New");
    EXPECT_EQ(box("FONTSIZE"), "12");
    EXPECT_EQ(box("FONTBOLD"), "Yes");

    // A font without a colour leaves the text colour as it was.
    answers.fontAnswers.push_back(font("Times New Roman", 24, false, true, true, QColor()));
    click("PBCHANGEFONT");
    EXPECT_EQ(box("FONTNAME"), "Times New Roman");
    EXPECT_EQ(box("FONTSIZE"), "24");
    EXPECT_EQ(box("FONTBOLD"), "No");
    EXPECT_EQ(box("FONTITALICS"), "Yes");
    EXPECT_EQ(box("FONTUNDERLINE"), "Yes");
    // The invalid colour in the last answer must not overwrite the red from the first one,
    // although face, size and flags are all replaced.
    EXPECT_EQ(swatch("FONTCOLOR"), QColor(255, 0, 0));
    ok();
    EXPECT_EQ(d.FONTNAME(), "Times New Roman");
    EXPECT_EQ(d.FONTSIZE(), 24);
    EXPECT_FALSE(d.FONTBOLD());
    EXPECT_TRUE(d.FONTITALIC());
    EXPECT_TRUE(d.FONTUNDERLINE());
    // Red sits in the lowest byte of the packed number, so pure red is 255 + 256 * 0 + 65536 * 0 =
    // 255.
    EXPECT_EQ(d.TEXTCOLOR(), 255);
}

// Unlike the font dialog, the colour dialog is preset with the current choice: black on the first
// request, then 1, 2, 3 on the second. The packed result is 1 + 512 + 196608 = 197121.
TEST_F(OverlayText, TextColourButton)
{
    answers.colorAnswers.push_back(QColor(1, 2, 3));
    click("PBCHANGECOLOR");
    ASSERT_EQ(answers.colors.size(), 1u);
    EXPECT_EQ(answers.colors[0].initial, QColor(0, 0, 0));
    EXPECT_EQ(swatch("FONTCOLOR"), QColor(1, 2, 3));
    click("PBCHANGECOLOR"); // cancelled
    ASSERT_EQ(answers.colors.size(), 2u);
    EXPECT_EQ(answers.colors[1].initial, QColor(1, 2, 3));
    EXPECT_EQ(swatch("FONTCOLOR"), QColor(1, 2, 3));
    ok();
    EXPECT_EQ(d.TEXTCOLOR(), 1 + 256 * 2 + 65536 * 3);
}

TEST(OverlayTextModal, OkHandsBackAndCancelHandsNothing)
{
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    {
        OVERLAYTEXTWIN d(nullptr);
        // The handler has to be registered before showModal(), because that call does not return
        // until the dialog is closed, and it is the handler that closes it.
        ops1::onModal<OVERLAYTEXTWIN>([](OVERLAYTEXTWIN *w) {
            w->control<QLineEdit>("WATERTEXT")->setText("Holiday");
            QTest::mouseClick(w->control<QPushButton>("PBOK"), Qt::LeftButton);
        });
        EXPECT_EQ(d.showModal(), 1);
        EXPECT_EQ(d.TEXT2WRITE(), "Holiday");
    }
    OVERLAYTEXTWIN d(nullptr);
    ops1::onModal<OVERLAYTEXTWIN>([](OVERLAYTEXTWIN *w) {
        w->control<QLineEdit>("WATERTEXT")->setText("Holiday");
        w->marginEdit("BOTTOM")->setText("3");
        QTest::mouseClick(w->control<QPushButton>("PBCANCEL"), Qt::LeftButton);
    });
    EXPECT_EQ(d.showModal(), -1);
    EXPECT_TRUE(d.TEXT2WRITE().isEmpty());
    // Neither the typed 3 nor the preset 10 comes back. The getters take over the contents of the
    // controls on OK, so after Cancel they are still blank.
    EXPECT_EQ(d.BOTTOM(), 0);
}

} // namespace
