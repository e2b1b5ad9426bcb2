/*
 * Drives the contact sheet dialog through its own controls and checks what OPTIONS() hands back.
 * Each test opens the dialog through the fixture, which also installs a recording answerer, so
 * message boxes and colour requests get scripted answers and are logged instead of waiting for a
 * user. An accepted dialog ends with dialogResult() 1 and an array of options; a refused OK leaves
 * it visible with result 0 and nil options; a cancelled one gives -1 and nil. The folder picker is
 * a modal window of its own, so its handler has to be registered before the button that opens it
 * is clicked.
 */
#include "foundation/files.h"
#include "foundation/folderselect.h"
#include "operations/contactsheet.h"
#include "operations/contactsheetwin.h"
#include "ops3testing.h"
#include "platform/gui/colorswatch.h"
#include "platform/gui/uiseam.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

using namespace ContactSheetOption;

// The dialogs are locals of the test bodies, so they are destroyed before the fixture's answerer
// goes away.
class SheetDialog : public testing::Test {
protected:
    std::unique_ptr<CONTACTSHEETWIN> open()
    {
        // Shown modelessly, so control returns to the test, which then presses the buttons itself.
        // The pending events are handled first, so callers get a dialog whose show has been
        // processed.
        auto d = std::make_unique<CONTACTSHEETWIN>(nullptr);
        d->showModeless();
        QCoreApplication::processEvents();
        return d;
    }
    // Takes any QAbstractButton, so the same helper serves the size radio buttons as well as push
    // buttons.
    static void click(CONTACTSHEETWIN &d, const char *name) { ops3::clickButton(d.control<QAbstractButton>(name)); }

    gui::RecordingAnswerer answers;
    // Must stay declared after answers: members are built in order and destroyed in reverse, so
    // the pointer given here refers to a live object for the whole life of the scope.
    gui::ScopedAnswerer scope{&answers};
};

TEST_F(SheetDialog, ControlsCaptionsAndStartValues)
{
    auto d = open();
    ASSERT_TRUE(d->loaded());
    EXPECT_EQ(d->caption(), "Create Contact Sheets");
    EXPECT_EQ(d->control<QGroupBox>("SIZERG")->title(), "Final Image Size");
    EXPECT_EQ(d->control<QGroupBox>("GROUPBOX1")->title(), "Thumbnails");
    const std::pair<const char *, const char *> texts[] = {
        {"_640", "640 x 480"}, {"_800", "800 x 600"}, {"_1024", "1024 x 768"}, {"CUSTOM", "Custom"},
        {"FIXEDTEXT1", "Width:"}, {"FIXEDTEXT2", "Height:"}, {"FIXEDTEXT3", "Save as:"}, {"FIXEDTEXT4", "in folder:"},
        {"FIXEDTEXT5", "with file name prefix:"}, {"FIXEDTEXT6", "Width:"}, {"FIXEDTEXT7", "Height:"},
        {"HORSPACINGFT", "Hor. Spacing:"}, {"VERSPACINGFT", "Ver. Spacing:"}, {"FIXEDTEXT8", "Sheet Background Color:"},
        {"FIXEDTEXT9", "Thumbnails Background Color:"}, {"FIXEDTEXT10", "Border Size:"}, {"FIXEDTEXT11", "Border Color:"},
        {"PBSAVEOPTIONS", "Save Options"}, {"PBBROWSEFOLDER", "..."}, {"PBCHANGE", "Change"},
        {"PBCHANGETHUMBCOLOR", "Change"}, {"PBCHANGEBORDER", "Change"}, {"PBOK", "Ok"}, {"PBCANCEL", "Cancel"},
    };
    for (const auto &[name, text] : texts) {
        QWidget *w = d->control(name);
        // Fatal on purpose, since the next line dereferences the control.
        ASSERT_NE(w, nullptr) << name;
        // Labels and buttons share no base class with text(), so the control is tried as a QLabel
        // and otherwise read as a button. Each name in the table therefore has to belong to one of
        // these two kinds.
        const QString shown = qobject_cast<QLabel *>(w) ? qobject_cast<QLabel *>(w)->text() : qobject_cast<QAbstractButton *>(w)->text();
        EXPECT_EQ(shown, text) << name;
    }
    // This says something about the button only because open() has shown the dialog; isVisible()
    // is false for every child of a hidden window.
    EXPECT_FALSE(d->control<QPushButton>("PBSAVEOPTIONS")->isVisible());

    EXPECT_TRUE(d->radio("_640")->isChecked());
    EXPECT_FALSE(d->edit("FINALWIDTH")->isEnabled());
    EXPECT_FALSE(d->edit("FINALHEIGHT")->isEnabled());
    EXPECT_EQ(d->formatList()->count(), 9);
    EXPECT_EQ(d->formatList()->currentText(), ".jpg: JPEG Compressed");
    EXPECT_EQ(d->edit("FINALFOLDER")->text(), GETTEMPORARYDIR());
    const std::pair<const char *, const char *> edits[] = {{"FINALNAME", "CSheet"}, {"THUMBWIDTH", "80"}, {"THUMBHEIGHT", "80"},
                                                           {"HORSPACING", "10"}, {"VERSPACING", "10"}, {"BORDERSIZE", "0"}};
    for (const auto &[name, text] : edits)
        EXPECT_EQ(d->edit(name)->text(), text) << name;
    EXPECT_EQ(d->swatch("BACKPATERN")->color(), QColor(0, 0, 0));
    EXPECT_EQ(d->swatch("THUMBPATERN")->color(), QColor(0, 0, 0));
    EXPECT_EQ(d->swatch("BORDERCOLOR")->color(), QColor(255, 0, 0));
    EXPECT_TRUE(d->OPTIONS().isNil());

    struct Typing { const char *edit; const char *keys; const char *text; };
    // Keys are sent one by one because setText() bypasses a validator. The fifth digit of 12345 is
    // refused, spacing stops at two digits, and of "-7x" only the 7 gets in.
    const Typing typing[] = {{"THUMBWIDTH", "12345", "1234"}, {"HORSPACING", "123", "12"}, {"BORDERSIZE", "-7x", "7"}};
    for (const Typing &t : typing) {
        // The start value has to go first, or its digits would take up part of the length limit.
        d->edit(t.edit)->clear();
        QTest::keyClicks(d->edit(t.edit), t.keys);
        EXPECT_EQ(d->edit(t.edit)->text(), t.text) << t.edit;
    }
}

TEST_F(SheetDialog, CustomSizeEditsFollowTheSizeButtons)
{
    auto d = open();
    // Custom is entered twice, so the edits are shown to come back on after a fixed size has
    // switched them off.
    const std::pair<const char *, bool> steps[] = {{"CUSTOM", true}, {"_800", false}, {"CUSTOM", true}, {"_1024", false}, {"_640", false}};
    for (const auto &[button, enabled] : steps) {
        click(*d, button);
        EXPECT_TRUE(d->radio(button)->isChecked()) << button;
        EXPECT_EQ(d->edit("FINALWIDTH")->isEnabled(), enabled) << button;
        EXPECT_EQ(d->edit("FINALHEIGHT")->isEnabled(), enabled) << button;
    }
}

TEST_F(SheetDialog, ColourButtonsStartFromTheirOwnColour)
{
    auto d = open();
    // One answer is used up per request, in click order, and nullopt plays a cancelled choice. The
    // thumbnail button therefore gets the second and the fourth answer.
    answers.colorAnswers = {QColor(10, 20, 30), std::nullopt, QColor(1, 2, 3), QColor(40, 50, 60)};
    d->control<QPushButton>("PBCHANGE")->click();
    d->control<QPushButton>("PBCHANGETHUMBCOLOR")->click(); // cancelled
    d->control<QPushButton>("PBCHANGEBORDER")->click();
    d->control<QPushButton>("PBCHANGETHUMBCOLOR")->click();
    ASSERT_EQ(answers.colors.size(), 4u);
    EXPECT_EQ(answers.colors[0].initial, QColor(0, 0, 0));
    EXPECT_EQ(answers.colors[1].initial, QColor(0, 0, 0));
    EXPECT_EQ(answers.colors[2].initial, QColor(255, 0, 0));
    // Still black: the cancelled request changed nothing, and the background's new 10, 20, 30 did
    // not leak into the thumbnail colour.
    EXPECT_EQ(answers.colors[3].initial, QColor(0, 0, 0));
    EXPECT_EQ(answers.colors[0].owner, d.get());
    EXPECT_EQ(d->swatch("BACKPATERN")->color(), QColor(10, 20, 30));
    EXPECT_EQ(d->swatch("BORDERCOLOR")->color(), QColor(1, 2, 3));
    EXPECT_EQ(d->swatch("THUMBPATERN")->color(), QColor(40, 50, 60));

    d->control<QPushButton>("PBOK")->click();
    ASSERT_EQ(d->dialogResult(), 1);
    const rt::Value o = d->OPTIONS();
    // The three chosen colours share no component, so a swapped colour or channel in the options
    // would show up here.
    EXPECT_EQ(QList<long long>({o.at(BackRed).toInt(), o.at(BackGreen).toInt(), o.at(BackBlue).toInt()}), QList<long long>({10, 20, 30}));
    EXPECT_EQ(QList<long long>({o.at(BorderRed).toInt(), o.at(BorderGreen).toInt(), o.at(BorderBlue).toInt()}), QList<long long>({1, 2, 3}));
    EXPECT_EQ(QList<long long>({o.at(ThumbRed).toInt(), o.at(ThumbGreen).toInt(), o.at(ThumbBlue).toInt()}), QList<long long>({40, 50, 60}));
}

TEST_F(SheetDialog, OkHandsBackTheOptions)
{
    const QString temp = GETTEMPORARYDIR();
    const QString sep = QDir::separator();
    // A null folder or prefix leaves the dialog's start value in place, which the expected array
    // then has to contain.
    struct Case { const char *size; const char *width, *height; const char *folder; const char *prefix; int format; rt::Value expected; };
    // The expected arrays carry the start values for whatever a case doesn't set: thumbnails of 80
    // by 80, spacings of 10, border size 0, and 255 as the red part of the border colour. The
    // second case shows that folder and prefix are trimmed, that a missing separator is appended
    // and that the folder need not exist; "/tmp/" already ends in one and gains no second.
    const Case cases[] = {
        {"_640", "", "", nullptr, nullptr, 3,
         rt::Value::array({640, 480, 3, temp, "CSheet", 80, 80, 10, 10, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0})},
        {"_800", "", "", " /no/such/folder ", " Holiday ", 1,
         rt::Value::array({800, 600, 1, "/no/such/folder" + sep, "Holiday", 80, 80, 10, 10, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0})},
        {"_1024", "", "", "/tmp/", nullptr, 4,
         rt::Value::array({1024, 768, 4, "/tmp/", "CSheet", 80, 80, 10, 10, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0})},
        {"CUSTOM", "2000", "1500", nullptr, nullptr, 6,
         rt::Value::array({2000, 1500, 6, temp, "CSheet", 80, 80, 10, 10, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0})},
    };
    for (const Case &c : cases) {
        auto d = open();
        click(*d, c.size);
        // For the fixed sizes both edits are emptied here, so 640 and 480 can come only from the
        // chosen button.
        d->edit("FINALWIDTH")->setText(c.width);
        d->edit("FINALHEIGHT")->setText(c.height);
        if (c.folder)
            d->edit("FINALFOLDER")->setText(c.folder);
        if (c.prefix)
            d->edit("FINALNAME")->setText(c.prefix);
        // The format is found by its item data, not its row, and that same number is expected as
        // the third option.
        d->formatList()->setCurrentIndex(d->formatList()->findData(c.format));
        d->control<QPushButton>("PBOK")->click();
        EXPECT_TRUE(answers.messages.empty()) << c.size;
        EXPECT_EQ(d->dialogResult(), 1) << c.size;
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->OPTIONS(), c.expected) << qPrintable(d->OPTIONS().debugText());
    }
}

TEST_F(SheetDialog, ChecksShowTheirTextAndKeepTheDialogOpen)
{
    struct Case { const char *size; std::vector<std::pair<const char *, const char *>> edits; const char *message; };
    // Each case breaks one rule on top of valid start values. Limits are strict: a thumbnail as
    // wide as the 640 image is refused, and so is a border of 40 on a thumbnail of 80, being
    // exactly half. In the last two, each part passes alone but the sum does not: 600 + 50 = 650
    // exceeds 640, and 400 + 2 * 30 + 30 = 490 exceeds 480.
    const Case cases[] = {
        {"CUSTOM", {}, "Define final image size"},
        {"CUSTOM", {{"FINALWIDTH", "800"}}, "Define final image size"},
        {"_640", {{"FINALFOLDER", "   "}}, "Define folder to place contact sheet file(s)"},
        {"_640", {{"FINALNAME", " "}}, "Define contact sheet file prefix"},
        {"_640", {{"FINALNAME", "../CSheet"}}, "A file name cannot contain any of the following characters: \\ / :"},
        {"_640", {{"THUMBWIDTH", ""}}, "Thumbnail width and height must be greater than 0"},
        {"_640", {{"THUMBHEIGHT", "0"}}, "Thumbnail width and height must be greater than 0"},
        {"_640", {{"THUMBWIDTH", "640"}}, "Thumbnail cannot be greater than final image"},
        {"_800", {{"THUMBHEIGHT", "600"}}, "Thumbnail cannot be greater than final image"},
        {"_640", {{"BORDERSIZE", "40"}}, "Border size must be less than half of thumbnail width and height"},
        {"_640", {{"THUMBWIDTH", "600"}, {"HORSPACING", "50"}}, "Thumbnails with their border and spacing do not fit in final image"},
        {"_640", {{"THUMBHEIGHT", "400"}, {"BORDERSIZE", "30"}, {"VERSPACING", "30"}}, "Thumbnails with their border and spacing do not fit in final image"},
    };
    for (const Case &c : cases) {
        auto d = open();
        // The answerer outlives each case's dialog, so without this the count of one message below
        // would include earlier cases.
        answers.clear();
        click(*d, c.size);
        for (const auto &[name, text] : c.edits)
            d->edit(name)->setText(text);
        d->control<QPushButton>("PBOK")->click();
        ASSERT_EQ(answers.messages.size(), 1u) << c.message;
        EXPECT_EQ(answers.messages[0].text, c.message);
        EXPECT_EQ(answers.messages[0].caption, "Error");
        EXPECT_EQ(answers.messages[0].owner, d.get());
        EXPECT_TRUE(d->isVisible()) << c.message;
        EXPECT_EQ(d->dialogResult(), 0);
        EXPECT_TRUE(d->OPTIONS().isNil()) << c.message;
    }
    // 639 of 640 is small enough.
    auto d = open();
    d->edit("THUMBWIDTH")->setText("639");
    // With the start spacing of 10 the sum would be 649, and the dialog would refuse for lack of
    // room instead of accepting 639.
    d->edit("HORSPACING")->setText("0");
    answers.clear();
    d->control<QPushButton>("PBOK")->click();
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_EQ(d->OPTIONS().at(ThumbWidth).toInt(), 639);
}

TEST_F(SheetDialog, CancelHandsNothingBackAndReopeningStartsAfresh)
{
    {
        auto d = open();
        d->edit("FINALNAME")->setText("Other");
        click(*d, "CUSTOM");
        d->control<QPushButton>("PBOK")->click(); // refused: no custom size
        d->control<QPushButton>("PBCANCEL")->click();
        EXPECT_EQ(d->dialogResult(), -1);
        // The refused OK before the cancel must not have left options behind.
        EXPECT_TRUE(d->OPTIONS().isNil());
    }
    {
        auto d = open();
        d->edit("FINALNAME")->setText("Kept");
        d->control<QPushButton>("PBOK")->click();
        ASSERT_EQ(d->dialogResult(), 1);
    }
    auto d = open();
    // Not even an accepted dialog passes its entries on: "Kept" is gone and the start value is
    // back.
    EXPECT_EQ(d->edit("FINALNAME")->text(), "CSheet");
    EXPECT_TRUE(d->radio("_640")->isChecked());
}

TEST_F(SheetDialog, BrowseTakesTheChosenFolder)
{
    auto d = open();
    QString caption;
    // Registered before the click, because the click returns only after the folder window has
    // closed.
    ops3::onModal<GETDIRWIN>([&](GETDIRWIN *g) {
        caption = g->caption();
        // Writing the label directly avoids walking a folder tree; the text expected below is this
        // path with a separator added.
        g->pathLabel()->setText("/srv/sheets");
        g->PBOK();
    });
    d->control<QPushButton>("PBBROWSEFOLDER")->click();
    EXPECT_EQ(caption, "Select folder to place contact sheet(s)");
    EXPECT_EQ(d->edit("FINALFOLDER")->text(), "/srv/sheets" + QString(QDir::separator()));
    ops3::onModal<GETDIRWIN>([](GETDIRWIN *g) { g->PBCANCEL(); });
    d->control<QPushButton>("PBBROWSEFOLDER")->click();
    // Cancelling the picker keeps the folder chosen before.
    EXPECT_EQ(d->edit("FINALFOLDER")->text(), "/srv/sheets" + QString(QDir::separator()));
}

TEST_F(SheetDialog, Layout)
{
    auto d = open();
    // Custom is chosen so that the width and height edits are enabled and filled when the picture
    // is taken.
    click(*d, "CUSTOM");
    d->edit("FINALWIDTH")->setText("2000");
    d->edit("FINALHEIGHT")->setText("1500");
    ops3::screenshot(d.get(), "CONTACTSHEETWIN");
    ops3::checkLayout(d.get(), "CONTACTSHEETWIN");
}

} // namespace
