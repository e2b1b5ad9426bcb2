// The font and font-dialog additions: what the overlay text dialog reads of a chosen font and
// its colour, and the list view's full-row selection switch.
#include "foundation/guiext.h"
#include "platform/gui/listview.h"
#include "platform/gui/uiseam.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

// A font sized in pixels has no point size of its own (QFont reports -1), so POINTSIZE has to
// convert it.
QFont pixelFont(int pixels)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    return f;
}

TEST(Font, PointSizeAndFaceName)
{
    // The third case shows rounding to the nearest point: 10.6 gives 11, not 10. The last one
    // converts: 16 * 72 / 96 = 12.
    struct Case { QFont font; int points; };
    const Case cases[] = {
        {QFont(QStringLiteral("Arial"), 10), 10},
        {QFont(QStringLiteral("Times New Roman"), 36), 36},
        {[] { QFont f(QStringLiteral("Arial")); f.setPointSizeF(10.6); return f; }(), 11},
        // 96 dpi offscreen: 16 pixels are 12 points.
        {pixelFont(16), 12},
    };
    for (const Case &c : cases) {
        const FONT font(c.font);
        EXPECT_EQ(font.POINTSIZE(), c.points) << qPrintable(c.font.toString());
        EXPECT_EQ(font.FONTNAME(), c.font.family());
    }
}

TEST(StandardFontDialog, HandsBackTheChosenFontAndColour)
{
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    QFont chosen(QStringLiteral("Courier New"), 14);
    chosen.setBold(true);
    chosen.setUnderline(true);
    // Queued answers are used up in order, one for each SHOW.
    answers.fontAnswers.push_back(gui::FontChoice{chosen, QColor(200, 10, 30)});

    QWidget owner;
    STANDARDFONTDIALOG dialog(&owner);
    ASSERT_TRUE(dialog.SHOW());

    ASSERT_EQ(answers.fonts.size(), 1u);
    EXPECT_EQ(answers.fonts[0].owner, &owner);
    // With no colour chosen before, the dialog opens on black.
    EXPECT_EQ(answers.fonts[0].initial.color, QColor(Qt::black));
    EXPECT_EQ(dialog.FONT().FONTNAME(), QStringLiteral("Courier New"));
    EXPECT_EQ(dialog.FONT().POINTSIZE(), 14);
    EXPECT_TRUE(dialog.FONT().bold());
    EXPECT_FALSE(dialog.FONT().italic());
    EXPECT_TRUE(dialog.FONT().underline());
    const QColor color = dialog.THECOLOR();
    EXPECT_EQ(color.red(), 200);
    EXPECT_EQ(color.green(), 10);
    EXPECT_EQ(color.blue(), 30);
}

TEST(StandardFontDialog, CancelReportsNoFontAndNoColour)
{
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    const QFont initial(QStringLiteral("Arial"), 10);
    answers.fontAnswers.push_back(gui::FontChoice{QFont(QStringLiteral("Courier New"), 20), Qt::red});
    // An empty answer stands for Cancel. It comes second, so the first opening has already left a
    // colour that must be forgotten.
    answers.fontAnswers.push_back(std::nullopt);

    STANDARDFONTDIALOG dialog(nullptr, initial);
    // Before the first opening the colour is invalid, not black, so "nothing chosen" can be told
    // from a chosen black.
    EXPECT_FALSE(dialog.THECOLOR().isValid());
    ASSERT_TRUE(dialog.SHOW());
    EXPECT_FALSE(dialog.SHOW());

    ASSERT_EQ(answers.fonts.size(), 2u);
    EXPECT_EQ(answers.fonts[0].initial.font.family(), QStringLiteral("Arial"));
    // A cancelled second opening reports no colour, so a caller cannot take the earlier one.
    EXPECT_FALSE(dialog.THECOLOR().isValid());
}

TEST(ListViewExStyle, FullRowSelectionOnAndOffKeepsTheOtherBits)
{
    gui::ListView view;
    // The call returns the view itself, which lets calls be chained.
    EXPECT_EQ(view.SELECTFULLROW(), &view);
    EXPECT_EQ(view.exStyle(), 0x20);
    EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectRows);

    // Adds to the bits already set: 0x20 | 0x01 | 0x04 = 0x25.
    view.SETEXSTYLE2(0x01 | 0x04);
    EXPECT_EQ(view.exStyle(), 0x25);

    // With false the given bits are cleared and the others stay: 0x25 without 0x20 is 0x05. The
    // selection behaviour follows bit 0x20.
    EXPECT_EQ(view.SETEXSTYLE2(0x20, false), &view);
    EXPECT_EQ(view.exStyle(), 0x05);
    EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectItems);
}

} // namespace
