// The alignment pad as both overlay dialogs carry it: nine picture buttons that set the
// alignment code, the description box, and the margin edits the position counts.
#include "operations/alignmentbitmaps.h"
#include "operations/overlayimagewin.h"
#include "operations/overlaytextwin.h"

#include "ops1testing.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// One row gives the state expected after its button is pressed: the alignment code, the
// description, and which margin edits are enabled. The flags run top, left, bottom, right, the
// same order as the parameters of expectEnabled, so a row can be passed straight through.
struct Position {
    const char *button;
    int code;
    const char *text;
    bool top, left, bottom, right;
};

// Codes count row by row from 1 at the top left to 9 at the bottom right. A margin is enabled only
// for an edge the position touches: PBTL needs top and left, PBBC only bottom, and PBMC none.
const Position positions[] = {
    {"PBTL", 1, "Left aligned at top", true, true, false, false},
    {"PBTC", 2, "Center at top", true, false, false, false},
    {"PBTR", 3, "Right aligned at top", true, false, false, true},
    {"PBML", 4, "Left aligned at middle line", false, true, false, false},
    {"PBMC", 5, "Center at middle line", false, false, false, false},
    {"PBMR", 6, "Right aligned at middle line", false, false, false, true},
    {"PBBL", 7, "Left aligned at bottom", false, true, true, false},
    {"PBBC", 8, "Center at bottom", false, false, true, false},
    {"PBBR", 9, "Right aligned at bottom", false, false, true, true},
};

// The maker returns the dialog through its common base, so one test body serves both classes. The
// name also becomes the end of the test's name, so it must be unique and hold only letters, digits
// or underscores, as GoogleTest demands.
struct Maker {
    const char *name;
    std::function<std::unique_ptr<AlignmentPadDialog>()> make;
};

// The test list and failures name the dialog, not the bytes of its maker.
void PrintTo(const Maker &maker, std::ostream *os)
{
    *os << maker.name;
}

// Each test runs once for every Maker. The dialog is shown modeless, so the test keeps control and
// can send clicks and keys itself.
class AlignmentPad : public ::testing::TestWithParam<Maker> {
protected:
    // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs and uses
    // the dialog, so the maker must never return null.
    void SetUp() override
    {
        dialog = GetParam().make();
        ASSERT_TRUE(dialog->loaded());
        dialog->showModeless();
    }
    // This also runs after pressOk has closed the dialog with 1, so closeWith is then called on a
    // dialog that already has its result.
    void TearDown() override { dialog->closeWith(-1); }

    QAbstractButton *button(const char *name) const { return dialog->control<QAbstractButton>(name); }
    QString description() const { return dialog->control<QLabel>("TEXTPOSITION")->text(); }
    // The text in when is added to each failure, which tells the button or step apart when one
    // test calls this several times.
    void expectEnabled(bool top, bool left, bool bottom, bool right, const char *when) const
    {
        EXPECT_EQ(dialog->marginEdit("TOP")->isEnabled(), top) << when;
        EXPECT_EQ(dialog->marginEdit("LEFT")->isEnabled(), left) << when;
        EXPECT_EQ(dialog->marginEdit("BOTTOM")->isEnabled(), bottom) << when;
        EXPECT_EQ(dialog->marginEdit("RIGHT")->isEnabled(), right) << when;
    }
    // The dialog's own alignment property, as the opener reads it.
    int alignProperty() const
    {
        // The two classes name the property differently, so the type picks the getter. Whatever is
        // not the image dialog is cast unchecked to the text dialog: a third Maker would need its
        // own branch here.
        if (auto *image = dynamic_cast<OVERLAYIMAGEWIN *>(dialog.get()))
            return image->IMAGEALIGN();
        return static_cast<OVERLAYTEXTWIN *>(dialog.get())->TEXTALLIGN();
    }
    // The image dialog first gets the path of an existing file, while the text dialog is pressed
    // as it stands. The ASSERT leaves only this helper, so the calling test goes on after a
    // failure.
    void pressOk()
    {
        if (auto *image = dynamic_cast<OVERLAYIMAGEWIN *>(dialog.get()))
            image->fileEdit()->setText(ops1::existingFile());
        QTest::mouseClick(dialog->control<QAbstractButton>("PBOK"), Qt::LeftButton);
        ASSERT_EQ(dialog->dialogResult(), 1);
    }

    // GoogleTest builds a new fixture object for each test, so each one starts from the opening
    // state, whatever an earlier test pressed or typed.
    std::unique_ptr<AlignmentPadDialog> dialog;
};

TEST_P(AlignmentPad, OpensAtBottomCentreWithOnlyTheBottomMargin)
{
    EXPECT_EQ(description(), "Center at bottom");
    // The code is read both before and after OK: the opening position must already be in the
    // property, and OK must not alter it.
    EXPECT_EQ(alignProperty(), 8);
    expectEnabled(false, false, true, false, "at open");
    // The three disabled edits hold 10 as well, not only the enabled bottom one.
    for (const char *name : {"TOP", "LEFT", "BOTTOM", "RIGHT"})
        EXPECT_EQ(dialog->marginEdit(name)->text(), "10") << name;
    pressOk();
    EXPECT_EQ(alignProperty(), 8);
}

TEST_P(AlignmentPad, EachButtonSetsItsPositionAndMargins)
{
    // The dialog is not reset between rows, so each press must also undo the margins of the row
    // before. Going from PBTR to PBML, for instance, top and right go off and left comes on.
    for (const Position &p : positions) {
        QAbstractButton *b = button(p.button);
        // Fatal, because the next lines use the pointer.
        ASSERT_NE(b, nullptr) << p.button;
        EXPECT_TRUE(b->text().isEmpty()) << p.button;
        EXPECT_FALSE(b->icon().isNull()) << p.button;
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(alignProperty(), p.code) << p.button;
        EXPECT_EQ(description(), p.text) << p.button;
        expectEnabled(p.top, p.left, p.bottom, p.right, p.button);
        // The box is wide enough for every description, not only the first one.
        QLabel *box = dialog->control<QLabel>("TEXTPOSITION");
        // A label's size hint follows its current text, so the width has to be compared again
        // after every press.
        EXPECT_GE(box->width(), box->sizeHint().width()) << p.button;
    }
}

TEST_P(AlignmentPad, ButtonsStandInAThreeByThreeGrid)
{
    const char *grid[3][3] = {{"PBTL", "PBTC", "PBTR"}, {"PBML", "PBMC", "PBMR"}, {"PBBL", "PBBC", "PBBR"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // geometry() is relative to the parent widget, so these comparisons mean something
            // only while all nine buttons share one parent. Checking each button against its left
            // and upper neighbour is enough to fix the whole grid.
            const QRect here = button(grid[r][c])->geometry();
            if (c > 0) {
                const QRect left = button(grid[r][c - 1])->geometry();
                EXPECT_EQ(here.top(), left.top()) << grid[r][c];
                // QRect::right() is left + width - 1, so buttons that touch still pass: one at 0
                // with width 20 ends at 19, and its neighbour may start at 20.
                EXPECT_GT(here.left(), left.right()) << grid[r][c];
            }
            if (r > 0) {
                const QRect above = button(grid[r - 1][c])->geometry();
                EXPECT_EQ(here.left(), above.left()) << grid[r][c];
                EXPECT_GT(here.top(), above.bottom()) << grid[r][c];
            }
        }
    }
}

TEST_P(AlignmentPad, PressingTheCurrentPositionAgainChangesNothing)
{
    QTest::mouseClick(button("PBMR"), Qt::LeftButton);
    // The second click must not switch the position off, as it would with a button that toggles.
    QTest::mouseClick(button("PBMR"), Qt::LeftButton);
    EXPECT_EQ(alignProperty(), 6);
    EXPECT_EQ(description(), "Right aligned at middle line");
    expectEnabled(false, false, false, true, "again");
}

TEST_P(AlignmentPad, TopLeftAfterBottomRight)
{
    QTest::mouseClick(button("PBBR"), Qt::LeftButton);
    QTest::mouseClick(button("PBTL"), Qt::LeftButton);
    // Between these opposite corners all four edits change state, so one left over from the
    // earlier position shows up here.
    expectEnabled(true, true, false, false, "top left after bottom right");
}

TEST_P(AlignmentPad, MarginsKeepTheirTextsWhenDisabledAndAllComeBack)
{
    QLineEdit *bottom = dialog->marginEdit("BOTTOM");
    // Typed keys are added to what the edit holds, so the opening 10 has to go first.
    bottom->clear();
    QTest::keyClicks(bottom, "25");
    // The top edit is disabled at the opening position and has to be enabled before anything can
    // be typed into it.
    QTest::mouseClick(button("PBTL"), Qt::LeftButton);
    QLineEdit *top = dialog->marginEdit("TOP");
    top->clear();
    QTest::keyClicks(top, "123456"); // four digits at most
    EXPECT_EQ(top->text(), "1234");
    // The middle centre position disables all four edits, yet the texts typed before must stay.
    QTest::mouseClick(button("PBMC"), Qt::LeftButton);
    EXPECT_FALSE(bottom->isEnabled());
    EXPECT_EQ(bottom->text(), "25");
    EXPECT_EQ(top->text(), "1234");
    pressOk();
    // OK reads the disabled edits too. Left and right were never touched and give their opening
    // 10.
    EXPECT_EQ(dialog->BOTTOM(), 25);
    EXPECT_EQ(dialog->TOP(), 1234);
    EXPECT_EQ(dialog->LEFT(), 10);
    EXPECT_EQ(dialog->RIGHT(), 10);
    EXPECT_EQ(alignProperty(), 5);
}

TEST_P(AlignmentPad, TypedLettersAndSignsAreRefusedAndEmptyGivesZero)
{
    QLineEdit *bottom = dialog->marginEdit("BOTTOM");
    bottom->clear();
    QTest::keyClicks(bottom, "-a");
    EXPECT_EQ(bottom->text(), "");
    pressOk();
    // Both keys were refused, so the edit is empty at OK and reads as 0, not as the opening 10.
    EXPECT_EQ(dialog->BOTTOM(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothOverlayDialogs, AlignmentPad,
                         ::testing::Values(Maker{"OverlayImage", [] { return std::make_unique<OVERLAYIMAGEWIN>(nullptr); }},
                                           Maker{"OverlayText", [] { return std::make_unique<OVERLAYTEXTWIN>(nullptr); }}),
                         [](const ::testing::TestParamInfo<Maker> &info) { return std::string(info.param.name); });

// The pictures: 16 x 16, black bars on white shaped like the line-drawing character of the
// position. Probes sit on the four arms and the crossing.
TEST(AlignmentBitmaps, FiguresShowTheirPositions)
{
    // The four flags tell which arms leave the crossing. They point towards the rest of the grid:
    // TL has arms down and right, BC has up, left and right, and MC has all four.
    struct Figure { const char *name; QPixmap picture; bool up, down, left, right; };
    const Figure figures[] = {
        {"TL", res::TL(), false, true, false, true},  {"TC", res::TC(), false, true, true, true},
        {"TR", res::TR(), false, true, true, false},  {"ML", res::ML(), true, true, false, true},
        {"MC", res::MC(), true, true, true, true},    {"MR", res::MR(), true, true, true, false},
        {"BL", res::BL(), true, false, false, true},  {"BC", res::BC(), true, false, true, true},
        {"BR", res::BR(), true, false, true, false},
    };
    for (const Figure &f : figures) {
        ASSERT_FALSE(f.picture.isNull()) << f.name;
        const QImage image = f.picture.toImage();
        ASSERT_EQ(image.size(), QSize(16, 16)) << f.name;
        // Grey runs from 0 to 255. Below 64 counts as black and above 191 as white, and the loop
        // below rejects everything between, so "not black" in the later probes means white.
        auto black = [&](int x, int y) { return qGray(image.pixel(x, y)) < 64; };
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const int g = qGray(image.pixel(x, y));
                EXPECT_TRUE(g < 64 || g > 191) << f.name << " has a third colour at " << x << "," << y;
            }
        }
        // The crossing is at 7,7 and each arm is probed four pixels away from it, at 3 and 11.
        EXPECT_TRUE(black(7, 7)) << f.name;
        EXPECT_EQ(black(7, 3), f.up) << f.name << " up";
        EXPECT_EQ(black(7, 11), f.down) << f.name << " down";
        EXPECT_EQ(black(3, 7), f.left) << f.name << " left";
        EXPECT_EQ(black(11, 7), f.right) << f.name << " right";
        EXPECT_FALSE(black(0, 0)) << f.name;
        EXPECT_FALSE(black(15, 15)) << f.name;
        // Bars are three pixels thick.
        EXPECT_TRUE(black(6, 7) && black(8, 7) && black(7, 6) && black(7, 8)) << f.name;
        // The vertical bar covers columns 6 to 8, so columns 5 and 9 must be white beside both the
        // upper and the lower arm.
        EXPECT_FALSE(black(5, 3) || black(9, 3) || black(5, 11) || black(9, 11)) << f.name;
    }
}

} // namespace
