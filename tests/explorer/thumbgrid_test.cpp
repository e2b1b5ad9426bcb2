/*
 * Drives the thumbnail grid without the rest of the explorer: rows go in through CHANGEDATA, and
 * the tests read back the layout, the page shown, the loaded thumbnails and the selection. Rows
 * hold the lasting state, while cells are widgets for one page that take on other rows as the grid
 * scrolls. Thumbnails arrive after CHANGEDATA, a scroll or a size change has returned, so tests
 * that look at a page's content call waitForPage first. Numbers in the expectations rest on a
 * client area of 640 x 480 and a 100 x 100 box unless a test sets others.
 */
#include "explorer/imagethumbswin.h"
#include "explorer/wincaption.h"
#include "explorer/winsle.h"
#include "gridfixtures.h"
#include "gridwait.h"

#include "engine/imagefiles.h"
#include "foundation/menus/menus.h"

#include <gtest/gtest.h>

#include <QProgressBar>
#include <QScrollBar>
#include <QTest>

#include "platform/gui/commandmenu.h"

#include <memory>

using gridfixtures::PictureFolder;
using gridfixtures::RecordingOwner;

namespace {

// A grid whose cells are laid out in exactly width x height.
void sizeClient(IMAGETHUMBSWIN &grid, int width, int height)
{
    // The scroll bar takes its width from the grid, so that is added on top of what the cells
    // need.
    grid.resize(width + grid.scrollBar()->sizeHint().width(), height);
}

// Rows named 1.png, 2.png and so on, so a caption tells its row number. The files do not exist,
// which suits tests that need no pictures.
GridRows namedRows(int n, const QString &folder = QStringLiteral("/none/"))
{
    GridRows rows;
    for (int i = 1; i <= n; ++i)
        rows.emplace_back(folder + QString::number(i) + ".png", QString::number(i) + ".png");
    return rows;
}

} // namespace

// The first line is the input: client size, vertical and horizontal spacing, and number of rows.
// The second is the layout expected from it.
struct LayoutCase {
    int width, height, vs, hs, rows;
    int columns, lines, total, cells, scrollMax;
};

class GridLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GridLayout, FitsColumnsAndLinesIntoTheWindow)
{
    const LayoutCase c = GetParam();
    // The vertical spacing comes before the horizontal one.
    IMAGETHUMBSWIN grid(nullptr, c.vs, c.hs);
    sizeClient(grid, c.width, c.height);
    grid.CHANGEDATA(namedRows(c.rows));
    EXPECT_EQ(grid.columns(), c.columns);
    EXPECT_EQ(grid.lines(), c.lines);
    EXPECT_EQ(grid.totalLines(), c.total);
    EXPECT_EQ(int(grid.cells().size()), c.cells);
    EXPECT_EQ(grid.scrollBar()->minimum(), 1);
    EXPECT_EQ(grid.scrollBar()->maximum(), c.scrollMax);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GridLayout,
                         ::testing::Values(LayoutCase{640, 480, 5, 5, 40, 6, 3, 7, 18, 6},
                                           LayoutCase{640, 480, 5, 5, 10, 6, 3, 2, 10, 1},
                                           LayoutCase{640, 480, 5, 5, 0, 6, 3, 0, 0, 1},
                                           LayoutCase{114, 480, 5, 5, 40, 0, 3, 0, 0, 1},
                                           LayoutCase{115, 480, 5, 5, 40, 1, 3, 40, 3, 39},
                                           LayoutCase{640, 125, 5, 5, 40, 6, 0, 7, 0, 9},
                                           LayoutCase{640, 130, 5, 5, 40, 6, 1, 7, 6, 8}));

TEST(ThumbGrid, CellsFillLineByLineAtTheirPlaces)
{
    IMAGETHUMBSWIN grid(nullptr, 5, 5);
    sizeClient(grid, 640, 480);
    grid.CHANGEDATA(namedRows(40));
    ASSERT_EQ(grid.cells().size(), 18u);
    ASSERT_TRUE(waitForPage(grid));
    // Entry 8 is line 2, column 2.
    EXPECT_EQ(grid.cells()[7].image->geometry(), QRect(5 + 105, 5 + 126, 100, 100));
    // The caption starts 3 pixels below the 100 pixel image and is 18 high; with the spacing of 5
    // that makes the line height of 126.
    EXPECT_EQ(grid.cells()[7].caption->geometry(), QRect(110, 131 + 103, 100, 18));
    EXPECT_EQ(grid.cells()[7].caption->text(), "8.png");
}

TEST(ThumbGrid, PagesByScrollBarAndCommands)
{
    IMAGETHUMBSWIN grid(nullptr, 5, 5);
    sizeClient(grid, 640, 480);
    grid.CHANGEDATA(namedRows(40));
    // A scroll position is a line number counted from 1, so position 5 starts at row 4 * 6 + 1 =
    // 25. Rows 25 to 40 fill 16 of the 18 cells, and the last two must be hidden.
    grid.VERTICALSCROLL(5);
    ASSERT_TRUE(waitForPage(grid));
    EXPECT_EQ(grid.firstRow(), 25);
    EXPECT_EQ(grid.cells()[0].caption->text(), "25.png");
    EXPECT_FALSE(grid.cells()[16].image->isVisibleTo(&grid));
    EXPECT_TRUE(grid.cells()[15].image->isVisibleTo(&grid));
    EXPECT_EQ(grid.cells()[15].caption->text(), "40.png");

    // The last position starts at row 31, which leaves ten rows for cells 0 to 9.
    grid.VERTICALSCROLL(6);
    ASSERT_TRUE(waitForPage(grid));
    EXPECT_EQ(grid.firstRow(), 31);
    EXPECT_FALSE(grid.cells()[10].caption->isVisibleTo(&grid));
    EXPECT_TRUE(grid.cells()[9].caption->isVisibleTo(&grid));

    // Back: the hidden cells show again with their rows.
    grid.VERTICALSCROLL(1);
    ASSERT_TRUE(waitForPage(grid));
    EXPECT_TRUE(grid.cells()[17].caption->isVisibleTo(&grid));
    EXPECT_EQ(grid.cells()[17].caption->text(), "18.png");

    // The paging commands move by the three lines of a page from the bar's value: 1, 4, then 7 cut
    // to the maximum of 6. Going up from 6 gives 3, then 0 raised to 1.
    grid.scrollBar()->setValue(1);
    grid.THUMBSDOWN();
    EXPECT_EQ(grid.scrollBar()->value(), 4);
    EXPECT_EQ(grid.firstRow(), 19);
    grid.THUMBSDOWN();
    EXPECT_EQ(grid.scrollBar()->value(), 6);
    grid.THUMBSDOWN();
    EXPECT_EQ(grid.scrollBar()->value(), 6);
    grid.THUMBSUP();
    EXPECT_EQ(grid.scrollBar()->value(), 3);
    EXPECT_EQ(grid.firstRow(), 13);
    grid.THUMBSUP();
    EXPECT_EQ(grid.firstRow(), 1);
    EXPECT_EQ(grid.scrollBar()->value(), 1);
}

TEST(ThumbGrid, NewRowsKeepTheFirstRowWhenItExists)
{
    IMAGETHUMBSWIN grid(nullptr, 5, 5);
    sizeClient(grid, 640, 480);
    grid.CHANGEDATA(namedRows(40));
    grid.VERTICALSCROLL(3);
    grid.CHANGEDATA(namedRows(30));
    EXPECT_EQ(grid.firstRow(), 13);
    grid.CHANGEDATA(namedRows(12));
    EXPECT_EQ(grid.firstRow(), 1);
}

TEST(ThumbGrid, SizeAndSpacingCommands)
{
    IMAGETHUMBSWIN grid(nullptr, 5, 5);
    // The grid already has the normal size, so this changes nothing and the spacing stays 5. A
    // real change of size sets the spacing to 10, as the checks after the next switches show.
    grid.NORMALTHUMBNAILSIZE();
    EXPECT_EQ(grid.verticalSpacing(), 5);
    grid.SMALLTHUMBNAILSIZE();
    EXPECT_EQ(grid.thumbWidth(), 50);
    grid.NORMALTHUMBNAILSIZE();
    EXPECT_EQ(grid.thumbWidth(), 100);
    EXPECT_EQ(grid.horizontalSpacing(), 10);
    // The height is given before the width, against the usual order.
    grid.CUSTOMTHUMBNAILSIZE(80, 120);
    EXPECT_EQ(grid.thumbWidth(), 120);
    EXPECT_EQ(grid.thumbHeight(), 80);
    EXPECT_EQ(grid.sizeMode(), 4);
    EXPECT_EQ(grid.verticalSpacing(), 10);
    // Here too the vertical value comes first.
    grid.CHANGETHUMBSSPACING(7, 3);
    EXPECT_EQ(grid.verticalSpacing(), 7);
    EXPECT_EQ(grid.horizontalSpacing(), 3);
}

TEST(ThumbGrid, ThumbnailsFitTheBoxFromTheTrueSize)
{
    PictureFolder folder;
    GridRows rows;
    rows.emplace_back(folder.picture("wide.png", 400, 100), "wide.png");
    rows.emplace_back(folder.picture("small.bmp", 30, 20), "small.bmp");
    rows.emplace_back(folder.picture("big.jpg", 800, 600), "big.jpg");
    rows.emplace_back(folder.junk("broken.gif"), "broken.gif");
    // Declared before the grid that uses it, so the grid is destroyed first.
    RecordingOwner owner;
    IMAGETHUMBSWIN grid(&owner, 5, 5);
    sizeClient(grid, 640, 480);
    grid.CHANGEDATA(std::move(rows));
    ASSERT_TRUE(waitForPage(grid));
    // A reference into the grid's own rows, so the checks after the later size change see the new
    // thumbnails without asking again.
    const GridRows &r = grid.rows();
    // 400 x 100 is scaled by a quarter to fit the box, and 30 x 20 already fits and is not
    // enlarged.
    EXPECT_EQ(QSize(r[0].thumbWidth, r[0].thumbHeight), QSize(100, 25));
    EXPECT_EQ(QSize(r[1].thumbWidth, r[1].thumbHeight), QSize(30, 20));
    {
        // A picture that fits the box is its own thumbnail, and no larger decode is kept for it.
        int w = 0, h = 0;
        QString error;
        EXPECT_EQ(r[1].thumbnail, CREATERGBFROMFILE(r[1].key, w, h, error));
        EXPECT_EQ(grid.decodeCache().peek(r[1].key), nullptr);
    }
    EXPECT_EQ(QSize(r[2].width, r[2].height), QSize(800, 600));
    EXPECT_EQ(QSize(r[2].thumbWidth, r[2].thumbHeight), QSize(100, 75));
    EXPECT_EQ(grid.decodeCount(), 3); // the broken file decodes to nothing
    EXPECT_TRUE(r[3].thumbnail.isNull());
    EXPECT_EQ(grid.cells()[3].image->thumbnail(), nullptr);
    EXPECT_EQ(grid.cells()[3].caption->text(), "broken.gif");
    // A thumbnail is centred in its box with the fraction dropped: (100 - 25) / 2 gives 37.
    EXPECT_EQ(grid.cells()[0].image->origin(), QPoint(0, 37));
    // The progress bar is gone once the page is loaded.
    EXPECT_EQ(grid.progressBar(), nullptr);
    EXPECT_EQ(owner.OSB()->findChild<QProgressBar *>(), nullptr);

    // A larger box decodes the JPEG again at a scale that covers it.
    grid.LARGETHUMBNAILSIZE();
    ASSERT_TRUE(waitForPage(grid));
    // 600 * 150 / 800 is 112.5, rounded to 113. In the same way the wide picture's height of 37.5
    // becomes 38 below.
    EXPECT_EQ(QSize(r[2].thumbWidth, r[2].thumbHeight), QSize(150, 113));
    // The JPEG was decoded at a reduced scale that covers the box, not whole; that decode is
    // kept beside the row.
    const img::RgbImage *jpeg = grid.decodeCache().peek(r[2].key);
    ASSERT_NE(jpeg, nullptr);
    EXPECT_GE(jpeg->width(), 150);
    EXPECT_LT(jpeg->width(), 800);

    int w = 0, h = 0;
    const img::RgbImage copy = grid.DUPLICATERGBTHUMBHANDLE(r[0].key, w, h);
    EXPECT_EQ(QSize(w, h), QSize(150, 38));
    EXPECT_EQ(copy, r[0].thumbnail);
    // Values that no picture can have, to show that a failed lookup leaves the caller's width
    // alone. A row without a thumbnail and an unknown key both give a null image.
    w = h = -1;
    EXPECT_TRUE(grid.DUPLICATERGBTHUMBHANDLE(r[3].key, w, h).isNull());
    EXPECT_TRUE(grid.DUPLICATERGBTHUMBHANDLE("/unknown", w, h).isNull());
    EXPECT_EQ(w, -1);
}

TEST(ThumbGrid, RowsOffThePageAreNotLoaded)
{
    PictureFolder folder;
    GridRows rows;
    for (int i = 0; i < 30; ++i)
        rows.emplace_back(folder.picture(QString("p%1.png").arg(i, 2, 10, QChar('0'))), QString::number(i));
    IMAGETHUMBSWIN grid(nullptr, 5, 5);
    sizeClient(grid, 640, 480);
    grid.CHANGEDATA(std::move(rows));
    ASSERT_TRUE(waitForPage(grid));
    // A page has 6 x 3 = 18 cells, so index 17 is the last row shown and index 18 the first that
    // has to wait until it is scrolled to.
    EXPECT_TRUE(grid.rows()[17].loaded);
    EXPECT_FALSE(grid.rows()[17].thumbnail.isNull());
    EXPECT_FALSE(grid.rows()[18].loaded);
    EXPECT_TRUE(grid.rows()[18].thumbnail.isNull());
}

// Selection: captions clicked with and without Ctrl, and the whole-selection commands.
class GridSelection : public ::testing::Test {
protected:
    // Three rows fit on one page, so rows and cells match one to one and flags() can be compared
    // with shown().
    void SetUp() override
    {
        grid = std::make_unique<IMAGETHUMBSWIN>(&owner, 5, 5);
        sizeClient(*grid, 640, 480);
        grid->CHANGEDATA(namedRows(3));
        owner.show();
        ASSERT_TRUE(waitForPage(*grid));
    }
    void click(int cell, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseClick(grid->cells()[size_t(cell)].caption, Qt::LeftButton, mods, QPoint(5, 5));
    }
    // The selection as the rows store it.
    std::vector<bool> flags() const
    {
        std::vector<bool> out;
        for (const GridRow &r : grid->rows())
            out.push_back(r.selected);
        return out;
    }
    // The selection as the captions display it. A difference from flags() means that a cell was
    // not updated along with its row.
    std::vector<bool> shown() const
    {
        std::vector<bool> out;
        for (const auto &c : grid->cells())
            out.push_back(c.caption->SELECTED());
        return out;
    }
    RecordingOwner owner;
    // Comes after owner, so the grid is deleted while its owner still exists.
    std::unique_ptr<IMAGETHUMBSWIN> grid;
};

TEST_F(GridSelection, PlainClickLeavesOnlyThatRowSelected)
{
    click(0);
    click(2, Qt::ControlModifier);
    // Drops the reports of the clicks that set up the selection, so that just the next click is
    // measured.
    owner.reports.clear();
    click(1);
    EXPECT_EQ(flags(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(shown(), flags());
    // Two rows lose their selection and one gains it, yet the owner hears once, with the final
    // count.
    EXPECT_EQ(owner.reports, std::vector<int>{1});
    // A plain click on a selected caption unselects just that row.
    click(0, Qt::ControlModifier);
    click(0);
    EXPECT_EQ(flags(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(grid->selectedCount(), 1);
}

TEST_F(GridSelection, CtrlClickToggles)
{
    click(0);
    click(1, Qt::ControlModifier);
    EXPECT_EQ(grid->selectedCount(), 2);
    click(1, Qt::ControlModifier);
    EXPECT_EQ(grid->selectedCount(), 1);
    EXPECT_EQ(owner.reports, (std::vector<int>{1, 2, 1}));
}

TEST_F(GridSelection, WholeSelectionCommandsAndFileListOrder)
{
    grid->SELECTALL();
    EXPECT_EQ(grid->GETSELECTEDFILES(), (QStringList{"/none/1.png", "/none/2.png", "/none/3.png"}));
    // This call toggles the named row and leaves the others alone, unlike a plain mouse click.
    // Rows 1 and 3 stay selected, so inverting leaves just row 2.
    grid->MOUSECLICKONCAPTION("2.png");
    grid->INVERTSELECTION();
    EXPECT_EQ(grid->GETSELECTEDFILES(), QStringList{"/none/2.png"});
    EXPECT_EQ(shown(), flags());
    grid->INVERTSELECTION();
    EXPECT_EQ(grid->selectedCount(), 2);
    owner.reports.clear();
    // With true the selection is cleared without a report to the owner. The call without an
    // argument further down reports 0 even though nothing was selected any more.
    grid->UNSELECTALL(true);
    EXPECT_TRUE(owner.reports.empty());
    EXPECT_TRUE(grid->GETSELECTEDFILES().isEmpty());
    EXPECT_EQ(shown(), flags());
    grid->UNSELECTALL();
    EXPECT_EQ(owner.reports, std::vector<int>{0});
}

TEST_F(GridSelection, SelectAllWithoutRowsReportsZero)
{
    // An empty list still gets its report, so the owner's count cannot keep the value of the rows
    // before.
    grid->CHANGEDATA({});
    owner.reports.clear();
    grid->SELECTALL();
    EXPECT_EQ(owner.reports, std::vector<int>{0});
}

TEST_F(GridSelection, ContextMenuCommandsReachTheGrid)
{
    // The menu is opened on one caption, but its commands act on the whole selection.
    gui::CommandMenu *menu = grid->contextMenuFor(grid->cells()[1].caption);
    ASSERT_NE(menu, nullptr);
    menu->raise(menus::explorerFilesItem::SelectAll);
    EXPECT_EQ(grid->selectedCount(), 3);
    menu->raise(menus::explorerFilesItem::InvertSelection);
    EXPECT_EQ(grid->selectedCount(), 0);
    menu->raise(menus::explorerFilesItem::InvertSelection);
    menu->raise(menus::explorerFilesItem::UnselectAll);
    EXPECT_EQ(grid->selectedCount(), 0);
    // One report for each of the four commands, including the two that leave nothing selected.
    EXPECT_EQ(owner.reports, (std::vector<int>{3, 0, 3, 0}));
}

TEST_F(GridSelection, SelectionSurvivesPagingAndSizeChanges)
{
    grid->CHANGEDATA(namedRows(40));
    // Row 40 is not among the 18 rows on the page, so the call has to find it by name in the rows
    // and not in the cells.
    grid->MOUSECLICKONCAPTION("40.png");
    grid->MOUSECLICKONCAPTION("2.png");
    grid->VERTICALSCROLL(6);
    grid->SMALLTHUMBNAILSIZE();
    // Row 40 was clicked first, yet the files come back in the order of the rows. The flags belong
    // to the rows, which is why new cells after the scroll and the size change do not lose them.
    EXPECT_EQ(grid->GETSELECTEDFILES(), (QStringList{"/none/2.png", "/none/40.png"}));
}
