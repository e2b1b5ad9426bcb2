// Opening an editor, its seven zoom levels, scroll bars and the drawing of the visible part.
#include "editortesting.h"

#include "common/testimages.h"
#include "common/testutil.h"
#include "editor/histowin.h"
#include "editor/tbwin.h"
#include "editor/editorcanvas.h"
#include "editor/mdiframe.h"
#include "editor/zoomtable.h"
#include "foundation/menus/menus.h"
#include "platform/gui/commandmenu.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <cmath>

using namespace editortest;

namespace {

// Opens pictures of chosen sizes and checks the zoom level the editor picks, the resulting view,
// window and scroll bar sizes, and the pixels drawn on the canvas. Expected sizes are worked out
// from the room in the owner and the frame margins, so they follow the platform's window style.
// Zoom levels run from 1 (1:4) over 4 (1:1) to 7 (4:1) and index zoomTable() less one.
class EditorView : public EditorTest {
protected:
    // The room an image has at 1:1 without scroll bars.
    QSize room(EDITWIN *e)
    {
        int aw = 0;
        int ah = 0;
        e->GETOWNERCLIENTSIZE(aw, ah);
        const QMargins m = frameMargins(e->subWindow());
        return QSize(aw - m.left() - m.right(), ah - m.top() - m.bottom());
    }
};

TEST(ZoomTable, StepsForRatios)
{
    struct Case {
        double ratio;
        int row;
    };
    // The row chosen is the largest factor not above the ratio, held within rows 1 and 7: 0.49
    // misses 1:2 and falls to 1:3, 0.1 still gives 1:4, and 10.0 stops at 4:1.
    for (const Case c : {Case{0.9, 3}, Case{0.5, 3}, Case{0.49, 2}, Case{0.3333333333333, 2}, Case{0.3, 1},
                         Case{0.25, 1}, Case{0.1, 1}, Case{1.0, 4}, Case{10.0, 7}})
        EXPECT_EQ(zoomRowForRatio(c.ratio), c.row) << c.ratio;
    // 3 x 0.5 = 1.5 becomes 2, and 33.33 becomes 33.
    EXPECT_EQ(zoomedLength(3, 0.5), 2); // halves away from zero
    EXPECT_EQ(zoomedLength(100, 0.3333333333333), 33);
}

TEST_F(EditorView, FittingImageOpensAtOneToOne)
{
    EDITWIN *e = open(writeImage("flower.png", testimages::labelled(120, 80, 7)));
    ASSERT_TRUE(e->displayable());
    EXPECT_EQ(e->zoomIndex(), 4);
    EXPECT_EQ(e->caption(), "flower.png (1:1)");
    EXPECT_EQ(e->zoomedSize(), QSize(120, 80));
    EXPECT_EQ(e->viewSize(), QSize(120, 80));
    EXPECT_FALSE(e->horizontalBar()->isVisible());
    EXPECT_EQ(e->canvas()->size(), QSize(120, 80));
    QAction *normal = e->menuTable()->action(menus::editorItem::NormalView);
    // The item of the current zoom level is checked and disabled, so it cannot be chosen again.
    EXPECT_TRUE(normal->isChecked());
    EXPECT_FALSE(normal->isEnabled());
    EXPECT_FALSE(e->menuTable()->action(menus::editorItem::Undo)->isEnabled()); // nothing to undo
    EXPECT_FALSE(e->modified());
    EXPECT_EQ(e->formatCode(), 4);
    ASSERT_EQ(shell->children.size(), 1);
    EXPECT_EQ(shell->children[0].data(), e);
}

TEST_F(EditorView, NarrowImageGetsMinimumWidthOnWhite)
{
    EDITWIN *e = open(writeImage("thin.png", img::RgbImage::filled(10, 30, 0, 0, 0)));
    // Ten columns and the frame stay below the minimum of 40, so the window is widened and the
    // rest of its width is filled with white.
    EXPECT_EQ(e->windowSize().width(), 40);
    EXPECT_EQ(e->subWindow()->width(), 40);
    const QImage shot = e->grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(0, 0, 0));
    EXPECT_EQ(shot.pixelColor(e->width() - 2, 5), QColor(255, 255, 255));
}

TEST_F(EditorView, TooLargeImageOpensZoomedOut)
{
    // A tiny picture is opened first because room() needs the frame margins of an existing sub
    // window.
    EDITWIN *probe = open(writeImage("probe.png", img::RgbImage::filled(4, 4, 1, 2, 3)));
    const QSize r = room(probe);
    // A little too wide gives 1:2; a quarter of the room's ratio gives 1:4.
    struct Case {
        int width;
        int height;
        int zoom;
    };
    // The ratios are just under 1, exactly 1/2, 1/3 and 1/5. The first two give level 3, the third
    // level 2, and the last, below every factor, the lowest level.
    for (const Case c : {Case{r.width() + 1, 20, 3}, Case{r.width() * 2, 20, 3}, Case{r.width() * 3, 20, 2},
                         Case{20, r.height() * 5, 1}}) {
        EDITWIN *e = open(writeImage(QStringLiteral("big%1x%2.png").arg(c.width).arg(c.height),
                                     img::RgbImage::filled(c.width, c.height, 9, 9, 9)));
        const double f = zoomTable()[size_t(c.zoom - 1)].factor;
        EXPECT_EQ(e->zoomIndex(), c.zoom) << c.width << "x" << c.height;
        EXPECT_EQ(e->zoomedSize(), QSize(int(std::lround(c.width * f)), int(std::lround(c.height * f))));
        EXPECT_FALSE(e->horizontalBar()->isVisible());
        EXPECT_FALSE(e->verticalBar()->isVisible());
    }
}

TEST_F(EditorView, EveryZoomLevelSizesTheViewAndBars)
{
    EDITWIN *e = open(writeImage("pic.png", testimages::labelled(300, 200, 1)));
    int aw = 0;
    int ah = 0;
    e->GETOWNERCLIENTSIZE(aw, ah);
    const QMargins m = frameMargins(e->subWindow());
    const int extent = scrollExtent(e);
    // These names only label a failing step; the menu ids in the zoom table drive the loop.
    const char *commands[7] = {"ZOOMOUT_1_4", "ZOOMOUT_1_3", "ZOOMOUT_1_2", "NORMALVIEW",
                               "ZOOMIN_2_1", "ZOOMIN_3_1", "ZOOMIN_4_1"};
    for (int index = 1; index <= 7; ++index) {
        const ZoomRow &row = zoomTable()[size_t(index - 1)];
        // raise() runs for index 4 too, but its result is not required there; NORMALVIEW() is then
        // called directly, so the 1:1 view is reached either way.
        ASSERT_TRUE(e->menuTable()->raise(row.menuId) || index == 4) << commands[index - 1];
        if (index == 4)
            e->NORMALVIEW();
        const QSize zoomed(int(std::lround(300 * row.factor)), int(std::lround(200 * row.factor)));
        EXPECT_EQ(e->zoomIndex(), index);
        EXPECT_EQ(e->zoomedSize(), zoomed);
        EXPECT_EQ(e->caption(), QStringLiteral("pic.png (%1)").arg(QLatin1String(row.label)));
        // From here the expected layout is worked out independently of the editor. A scroll bar
        // takes room from the other direction and can thereby force the second bar.
        int maxW = aw - m.left() - m.right() - 5;
        int maxH = ah - m.top() - m.bottom();
        bool h = zoomed.width() > maxW;
        bool v = zoomed.height() > maxH;
        if (h && v) {
            maxW -= extent;
            maxH -= extent;
        } else if (h) {
            maxH -= extent;
            // Example with a room of 500 x 410, bars of 16 and a picture of 600 x 400: the
            // horizontal bar leaves a height of 394, which 400 exceeds, so the vertical bar
            // appears as well and the view becomes 484 x 394.
            if (zoomed.height() > maxH) {
                v = true;
                maxW -= extent;
            }
        } else if (v) {
            maxW -= extent;
            if (zoomed.width() > maxW) {
                h = true;
                maxH -= extent;
            }
        }
        // A direction with a bar shows as much as there is room for; one without shows the whole
        // zoomed length.
        const QSize view(h ? maxW : zoomed.width(), v ? maxH : zoomed.height());
        EXPECT_EQ(e->viewSize(), view) << row.label;
        EXPECT_EQ(e->horizontalBar()->isVisible(), h) << row.label;
        EXPECT_EQ(e->verticalBar()->isVisible(), v) << row.label;
        if (h) {
            EXPECT_EQ(e->horizontalBar()->minimum(), 1);
            // Positions count from 1, hence the + 1: for 600 columns in a view of 484 the last
            // position is 117, and 117 + 484 - 1 = 600 is the last column.
            EXPECT_EQ(e->horizontalBar()->maximum(), zoomed.width() - view.width() + 1);
        }
        if (v) {
            EXPECT_EQ(e->verticalBar()->maximum(), zoomed.height() - view.height() + 1);
        }
        // The vertical bar adds to the width and the horizontal one to the height, so bars lie
        // outside the view. The minimum of 40 applies to the width only.
        EXPECT_EQ(e->windowSize(), QSize(std::max(40, view.width() + m.left() + m.right() + (v ? extent : 0)),
                                         view.height() + m.top() + m.bottom() + (h ? extent : 0)));
        EXPECT_EQ(e->subWindow()->size(), e->windowSize());
        QAction *item = e->menuTable()->action(row.menuId);
        EXPECT_TRUE(item->isChecked());
        EXPECT_FALSE(item->isEnabled());
        EXPECT_EQ(e->scrollOrigin(), QPoint(1, 1));
    }
    e->ZOOMINNEXTLEVEL(); // at 4:1 nothing happens
    EXPECT_EQ(e->zoomIndex(), 7);
    // Six steps lead from level 7 down to 1; one more has to stay there.
    for (int i = 0; i < 6; ++i)
        e->ZOOMOUTNEXTLEVEL();
    EXPECT_EQ(e->zoomIndex(), 1);
    e->ZOOMOUTNEXTLEVEL();
    EXPECT_EQ(e->zoomIndex(), 1);
    EXPECT_EQ(e->caption(), "pic.png (1:4)");
}

TEST_F(EditorView, ScrollingShowsTheLastColumnAndZoomResetsTheOrigin)
{
    EDITWIN *probe = open(writeImage("probe.png", img::RgbImage::filled(4, 4, 1, 2, 3)));
    const QSize r = room(probe);
    // Wider than the room at 1:1 but not taller.
    const img::RgbImage picture = testimages::labelled(r.width() + 50, 60, 5);
    EDITWIN *e = open(writeImage("wide.png", picture));
    // A picture wider than the room opens zoomed out, so 1:1 has to be asked for to get the scroll
    // bar.
    e->NORMALVIEW();
    ASSERT_TRUE(e->horizontalBar()->isVisible());
    EXPECT_FALSE(e->verticalBar()->isVisible());
    EXPECT_EQ(e->viewSize().height(), 60); // the window grew by the bar: every row stays visible
    e->horizontalBar()->setValue(e->horizontalBar()->maximum());
    EXPECT_EQ(e->scrollOrigin().x(), e->horizontalBar()->maximum());
    const QImage shot = e->canvas()->grab().toImage();
    const int lastColumn = picture.width() - 1;
    // Red carries the low byte of the column, green the row and blue the 5 given to labelled().
    // For a width of 850 the last column is 849, and 849 & 0xff = 81.
    const QColor expected(lastColumn & 0xff, 10, 5);
    EXPECT_EQ(shot.pixelColor(e->viewSize().width() - 1, 10), expected);
    e->ZOOMOUT_1_2();
    EXPECT_EQ(e->scrollOrigin(), QPoint(1, 1));
}

TEST_F(EditorView, DrawsTheZoomedPicture)
{
    // Blocks of 12 x 12 pixels keep the centre of each block exact at every zoom level.
    const img::RgbImage picture = testimages::byRule(192, 144, [](int x, int y, uint8_t *p) {
        // 16 x 12 blocks; the largest values, 15 * 16 = 240 and 11 * 20 = 220, still fit into a
        // byte.
        p[0] = uint8_t((x / 12) * 16);
        p[1] = uint8_t((y / 12) * 20);
        p[2] = 99;
    });
    EDITWIN *e = open(writeImage("blocks.png", picture));
    for (int index = 1; index <= 7; ++index) {
        e->CHANGEVIEW(index);
        const double f = zoomTable()[size_t(index - 1)].factor;
        const QImage shot = e->canvas()->grab().toImage();
        ASSERT_EQ(shot.size(), e->viewSize());
        // Samples columns 1, 6 and 11 and rows 1, 5 and 9. At 4:1 the farthest centre is (552,
        // 456), so the view has to be larger than that for the pixel to exist.
        for (int bx = 1; bx < 16; bx += 5)
            for (int by = 1; by < 12; by += 4) {
                // At 1:4 the centre of block 1 is 18 * 0.25 = 4.5, cut to 4, the middle of the
                // block's pixels 3 to 5.
                const int x = int((bx * 12 + 6) * f);
                const int y = int((by * 12 + 6) * f);
                EXPECT_EQ(shot.pixelColor(x, y), QColor(bx * 16, by * 20, 99)) << index << " " << bx << "," << by;
            }
    }
}

TEST_F(EditorView, UnreadableFileIsReportedAndTheWindowCloses)
{
    const QString path = dir->filePath("broken.png");
    ASSERT_TRUE(testutil::writeFile(path, "not an image"));
    // Even with the toggle on, a failed opening must bring up neither the histogram window nor the
    // tool bar.
    registry()->setHistogramsToggle(true);
    // QPointer turns null when the window is deleted, which lets the test see it go without
    // touching a dead object.
    QPointer<EDITWIN> e = new EDITWIN(shell.get(), path);
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].caption, "Error");
    EXPECT_FALSE(answers.messages[0].text.isEmpty());
    EXPECT_FALSE(registry()->histogramWindow());
    EXPECT_FALSE(registry()->toolBarWindow());
    // Lets pending events run so that the window can be gone afterwards; its closing must not
    // raise a second message.
    flush();
    EXPECT_TRUE(e.isNull());
    EXPECT_EQ(answers.messages.size(), 1u);
}

} // namespace
