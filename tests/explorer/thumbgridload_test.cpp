// The grid loads a page on the worker pool: cells arrive one by one while the window answers
// input, work for a page or folder no longer shown is dropped, and decodes are kept within a
// bound. A loader held at a gate stands in for slow files.
#include "explorer/decodecache.h"
#include "explorer/imagethumbswin.h"
#include "explorer/wincaption.h"
#include "explorer/winsle.h"
#include "gridfixtures.h"
#include "gridgate.h"
#include "gridwait.h"
#include "platform/runtime/workpool.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QPointer>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <QThreadPool>

#include <memory>

using gridfixtures::PictureFolder;
using gridfixtures::RecordingOwner;

namespace {

class GatedGrid : public IMAGETHUMBSWIN {
public:
    using IMAGETHUMBSWIN::IMAGETHUMBSWIN;
    std::shared_ptr<RowGate> gate = std::make_shared<RowGate>();

protected:
    ThumbLoader thumbnailLoader() const override
    {
        ThumbLoader base = IMAGETHUMBSWIN::thumbnailLoader();
        std::shared_ptr<RowGate> g = gate;
        return [g, base](const ThumbJob &job) {
            g->pass(job.key);
            return base(job);
        };
    }
};

void sizeClient(IMAGETHUMBSWIN &grid, int width, int height)
{
    grid.resize(width + grid.scrollBar()->sizeHint().width(), height);
}

GridRows pictureRows(PictureFolder &folder, int n, int width, int height, const QString &prefix = "p")
{
    GridRows rows;
    for (int i = 1; i <= n; ++i) {
        const QString name = QString("%1%2.png").arg(prefix).arg(i, 2, 10, QChar('0'));
        rows.emplace_back(folder.picture(name, width, height, i), name);
    }
    return rows;
}

// Lets events run until done() or 20 s.
template <class F> bool runUntil(F done)
{
    QDeadlineTimer deadline(20000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

class GridLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid = std::make_unique<GatedGrid>(&owner, 5, 5);
        gate = grid->gate;
        sizeClient(*grid, 640, 480); // 6 x 3 cells
        owner.resize(700, 520);
        owner.show();
    }
    void TearDown() override
    {
        gate->release();
        grid.reset();
        rt::setWorkerCount(0);
        // Jobs still queued run against the closed grid's share and post nothing.
        rt::waitForPoolIdle(20000);
        QCoreApplication::processEvents();
    }
    QProgressBar *progress() const { return grid->progressBar(); }

    RecordingOwner owner;
    PictureFolder folder;
    std::unique_ptr<GatedGrid> grid;
    std::shared_ptr<RowGate> gate;
};

} // namespace

TEST_F(GridLoading, ClicksAreAnsweredAndCellsShowWhileARowIsStillLoading)
{
    GridRows rows = pictureRows(folder, 6, 60, 40);
    const QString slow = rows[5].key;
    gate->held << slow;
    grid->CHANGEDATA(std::move(rows));
    // Five cells arrive and show their pictures while the sixth is still held.
    ASSERT_TRUE(runUntil([&] {
        for (int i = 0; i < 5; ++i)
            if (grid->cells()[size_t(i)].image->thumbnail() == nullptr)
                return false;
        return true;
    }));
    EXPECT_TRUE(grid->pageLoading());
    EXPECT_EQ(grid->cells()[5].image->thumbnail(), nullptr);
    EXPECT_EQ(grid->cells()[5].caption->text(), "p06.png"); // the name shows before the picture
    EXPECT_EQ(grid->cells()[2].caption->text(), "p03.png");
    ASSERT_NE(progress(), nullptr);
    EXPECT_EQ(progress()->parent(), owner.OSB());
    EXPECT_EQ(progress()->maximum(), 6);
    EXPECT_EQ(progress()->value(), 6); // one step at the start and one for each of five cells

    // A click on a caption is delivered and reported while the page still loads.
    QTest::mouseClick(grid->cells()[2].caption, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(owner.reports, std::vector<int>{1});
    EXPECT_TRUE(grid->rows()[2].selected);
    EXPECT_TRUE(grid->pageLoading());

    gate->release();
    ASSERT_TRUE(waitForPage(*grid));
    EXPECT_NE(grid->cells()[5].image->thumbnail(), nullptr);
    EXPECT_EQ(grid->cells()[5].image->key(), slow);
    EXPECT_EQ(grid->cells()[5].caption->text(), "p06.png");
    EXPECT_TRUE(grid->cells()[2].caption->SELECTED());
    EXPECT_EQ(progress(), nullptr);
    EXPECT_EQ(owner.OSB()->findChild<QProgressBar *>(), nullptr);
}

// How many pixels of the caption cell, as painted, have the colour.
int paintedPixels(WINCAPTION *caption, QColor colour)
{
    const QImage image = caption->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

// While every job of a page is held, the pool must keep free threads: Qt's raster engine
// borrows threads of the same pool for large fills and waits for them.
constexpr int WorkersWithRoom = 12;

TEST_F(GridLoading, EveryCaptionShowsAndTakesClicksBeforeAnyPictureArrives)
{
    rt::setWorkerCount(WorkersWithRoom);
    gate->holdAll = true;
    grid->CHANGEDATA(pictureRows(folder, 8, 60, 40));
    ASSERT_TRUE(gate->waitForCalls(1));
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->cells().size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const auto &cell = grid->cells()[i];
        EXPECT_TRUE(cell.caption->isVisible()) << i;
        EXPECT_EQ(cell.caption->text(), grid->rows()[i].caption) << i;
        EXPECT_EQ(cell.caption->shownText(), grid->rows()[i].caption) << i;
        EXPECT_EQ(cell.image->key(), grid->rows()[i].key) << i;
        EXPECT_EQ(cell.image->thumbnail(), nullptr) << i;
    }
    // The name is painted, not only kept: black characters on white.
    EXPECT_GT(paintedPixels(grid->cells()[4].caption, Qt::black), 0);

    // A click selects its row and a Ctrl click adds another, all while nothing has loaded.
    QTest::mouseClick(grid->cells()[4].caption, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseClick(grid->cells()[6].caption, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_EQ(owner.reports, (std::vector<int>{1, 2}));
    EXPECT_EQ(grid->GETSELECTEDFILES(), (QStringList{grid->rows()[4].key, grid->rows()[6].key}));
    EXPECT_TRUE(grid->cells()[4].caption->SELECTED());
    EXPECT_GT(paintedPixels(grid->cells()[4].caption, QColor(0, 0, 192)), 0);
    EXPECT_EQ(paintedPixels(grid->cells()[5].caption, QColor(0, 0, 192)), 0);
    EXPECT_TRUE(grid->pageLoading());
    for (const auto &cell : grid->cells())
        EXPECT_EQ(cell.image->thumbnail(), nullptr);

    gate->release();
    ASSERT_TRUE(waitForPage(*grid));
    EXPECT_TRUE(grid->cells()[6].caption->SELECTED());
    EXPECT_NE(grid->cells()[6].image->thumbnail(), nullptr);
}

TEST_F(GridLoading, APageShownAgainHoldsNoPictureOfThePageBeforeWhileItLoads)
{
    rt::setWorkerCount(WorkersWithRoom);
    sizeClient(*grid, 330, 260); // 3 x 2 cells
    GridRows rows = pictureRows(folder, 12, 30, 20);
    QStringList keys;
    for (const GridRow &r : rows)
        keys << r.key;
    grid->CHANGEDATA(std::move(rows));
    ASSERT_TRUE(waitForPage(*grid));
    ASSERT_EQ(grid->cells().size(), 6u);
    gate->holdAll = true;
    grid->VERTICALSCROLL(3); // rows 7..12, none loaded yet
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->firstRow(), 7);
    for (size_t i = 0; i < 6; ++i) {
        const auto &cell = grid->cells()[i];
        EXPECT_EQ(cell.image->thumbnail(), nullptr) << i;
        EXPECT_EQ(cell.image->key(), keys[int(6 + i)]) << i;
        EXPECT_EQ(cell.caption->text(), grid->rows()[6 + i].caption) << i;
    }
    gate->release();
    ASSERT_TRUE(waitForPage(*grid));
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(grid->cells()[i].image->thumbnail(), &grid->rows()[6 + i].thumbnail) << i;
}

TEST_F(GridLoading, PagingAwayDropsTheQueuedCellsOfTheOldPage)
{
    rt::setWorkerCount(1); // one worker: the queue's order is the order the rows are loaded in
    GridRows rows = pictureRows(folder, 40, 30, 20);
    QStringList keys;
    for (const GridRow &r : rows)
        keys << r.key;
    gate->holdAll = true;
    grid->CHANGEDATA(std::move(rows));
    ASSERT_TRUE(gate->waitForCalls(1)); // row 1 is being loaded; rows 2..18 wait in the queue
    grid->VERTICALSCROLL(3);            // rows 13..30
    ASSERT_EQ(grid->firstRow(), 13);
    gate->release();
    ASSERT_TRUE(waitForPage(*grid));

    QStringList expected{keys[0]};
    for (int j = 13; j <= 30; ++j)
        expected << keys[j - 1];
    EXPECT_EQ(gate->seen(), expected);
    for (int j = 2; j <= 12; ++j)
        EXPECT_FALSE(grid->rows()[size_t(j - 1)].loaded) << j;
    ASSERT_EQ(grid->cells().size(), 18u);
    for (size_t i = 0; i < grid->cells().size(); ++i) {
        EXPECT_EQ(grid->cells()[i].image->key(), keys[int(12 + i)]) << i;
        EXPECT_NE(grid->cells()[i].image->thumbnail(), nullptr) << i;
    }

    // Back to the first page: the dropped rows are loaded now, row 1 is not loaded again.
    grid->VERTICALSCROLL(1);
    ASSERT_TRUE(waitForPage(*grid));
    EXPECT_EQ(gate->seen().count(keys[0]), 1);
    EXPECT_EQ(gate->seen().count(keys[1]), 1);
    EXPECT_EQ(grid->cells()[1].image->key(), keys[1]);
}

TEST_F(GridLoading, ARowOfTheFolderBeforeIsNeverDrawnInTheNewOne)
{
    rt::setWorkerCount(1);
    PictureFolder other;
    GridRows before = pictureRows(folder, 4, 40, 30, "a");
    GridRows after = pictureRows(other, 4, 80, 20, "b");
    QStringList oldKeys;
    for (const GridRow &r : before)
        oldKeys << r.key;
    gate->holdAll = true;
    grid->CHANGEDATA(std::move(before));
    ASSERT_TRUE(gate->waitForCalls(1));
    grid->CHANGEDATA(std::move(after)); // the old row 1 finishes after this
    gate->release();
    ASSERT_TRUE(waitForPage(*grid));
    EXPECT_EQ(gate->seen().filter("/a").size(), 1); // the other old rows were dropped unread
    for (size_t i = 0; i < 4; ++i) {
        const GridRow &row = grid->rows()[i];
        EXPECT_FALSE(oldKeys.contains(grid->cells()[i].image->key())) << i;
        EXPECT_EQ(grid->cells()[i].image->key(), row.key);
        EXPECT_EQ(QSize(row.thumbWidth, row.thumbHeight), QSize(80, 20)) << i;
        EXPECT_EQ(row.thumbnail.width(), 80);
    }
}

TEST_F(GridLoading, AGridDestroyedWhileItsRowsLoadIsLeftAlone)
{
    gate->holdAll = true;
    grid->CHANGEDATA(pictureRows(folder, 6, 30, 20));
    ASSERT_TRUE(gate->waitForCalls(1));
    grid.reset(); // the held jobs end after the grid is gone
    gate->release();
    rt::waitForPoolIdle(20000);
    QCoreApplication::processEvents();
    EXPECT_GE(gate->seen().size(), 1);
}

TEST_F(GridLoading, AGridDestroyedWithFinishedRowsStillQueuedTakesNoneOfThem)
{
    rt::setWorkerCount(2);
    grid->CHANGEDATA(pictureRows(folder, 18, 30, 20));
    // Every job ends and posts its row before the window thread takes any of them.
    ASSERT_TRUE(gate->waitForCalls(18));
    QThreadPool::globalInstance()->waitForDone(20000);
    EXPECT_TRUE(grid->pageLoading());
    QPointer<QProgressBar> bar = progress();
    grid.reset();
    EXPECT_TRUE(bar.isNull());
    QCoreApplication::processEvents(); // the posted rows go with the grid's loader
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(gate->seen().size(), 18);
    EXPECT_TRUE(owner.findChildren<WINSLE *>().isEmpty());
}

TEST_F(GridLoading, RowsKeepOnlyThumbnailsAndTheDecodesStayWithinTheBound)
{
    GridRows rows;
    for (int i = 1; i <= 40; ++i)
        rows.emplace_back(folder.picture(QString("j%1.jpg").arg(i, 2, 10, QChar('0')), 640, 480, i), QString::number(i));
    grid->CHANGEDATA(std::move(rows));
    for (int page = 1; page <= 6; ++page) {
        grid->VERTICALSCROLL(page);
        ASSERT_TRUE(waitForPage(*grid)) << page;
    }
    const DecodeCache &cache = grid->decodeCache();
    EXPECT_LE(cache.bytes(), cache.bound());
    for (const GridRow &row : grid->rows()) {
        EXPECT_TRUE(row.loaded) << row.caption.toStdString();
        EXPECT_LE(row.thumbnail.width(), grid->thumbWidth());
        EXPECT_LE(row.thumbnail.height(), grid->thumbHeight());
    }
    // A box that the cached decodes still cover is made from them without reading the files.
    const int decodes = grid->decodeCount();
    grid->SMALLTHUMBNAILSIZE();
    ASSERT_TRUE(waitForPage(*grid));
    int fromCache = 0;
    for (size_t i = 0; i < grid->cells().size(); ++i)
        if (cache.peek(grid->rows()[size_t(grid->firstRow() - 1) + i].key))
            ++fromCache;
    EXPECT_GT(fromCache, 0);
    EXPECT_EQ(grid->decodeCount(), decodes + int(grid->cells().size()) - fromCache);
    EXPECT_EQ(grid->rows()[size_t(grid->firstRow() - 1)].thumbWidth, 50);
}

struct CacheCase {
    const char *what;
    std::vector<std::pair<const char *, int>> puts; // key and picture side (side x side x 3 bytes)
    std::vector<const char *> touch;                // found between the first two puts and the rest
    size_t bound;
    std::vector<const char *> kept;
    std::vector<const char *> gone;
};

class DecodeCacheBound : public ::testing::TestWithParam<CacheCase> {};

TEST_P(DecodeCacheBound, KeepsTheRecentlyUsedWithinTheBound)
{
    const CacheCase &c = GetParam();
    DecodeCache cache(c.bound);
    for (size_t i = 0; i < c.puts.size(); ++i) {
        if (i == 2) {
            for (const char *key : c.touch)
                EXPECT_NE(cache.find(key), nullptr) << key;
        }
        cache.put(c.puts[i].first, img::RgbImage::filled(c.puts[i].second, c.puts[i].second, 1, 2, 3));
        EXPECT_LE(cache.bytes(), c.bound);
    }
    size_t sum = 0;
    for (const char *key : c.kept) {
        const img::RgbImage *image = cache.peek(key);
        ASSERT_NE(image, nullptr) << key;
        sum += image->byteSize();
    }
    for (const char *key : c.gone)
        EXPECT_EQ(cache.peek(key), nullptr) << key;
    EXPECT_EQ(cache.bytes(), sum);
    EXPECT_EQ(cache.count(), int(c.kept.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeCacheBound,
    ::testing::Values(CacheCase{"oldest goes", {{"a", 10}, {"b", 10}, {"c", 10}}, {}, 700, {"b", "c"}, {"a"}},
                      CacheCase{"a hit is kept", {{"a", 10}, {"b", 10}, {"c", 10}}, {"a"}, 700, {"a", "c"}, {"b"}},
                      CacheCase{"too large is not kept", {{"a", 10}, {"b", 10}, {"c", 20}}, {}, 700, {"a", "b"}, {"c"}},
                      CacheCase{"replaced", {{"a", 10}, {"b", 10}, {"a", 5}}, {}, 700, {"a", "b"}, {}},
                      CacheCase{"one large pushes out many", {{"a", 8}, {"b", 8}, {"c", 8}, {"d", 14}}, {}, 700,
                                {"d"}, {"a", "b", "c"}}),
    [](const auto &info) {
        std::string name = info.param.what;
        for (char &ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(DecodeCache, TakeHandsThePictureOverAndForgetsIt)
{
    DecodeCache cache(1 << 20);
    cache.put("a", img::RgbImage::filled(20, 20, 1, 2, 3));
    cache.put("b", img::RgbImage::filled(10, 10, 0, 0, 0));
    const img::RgbImage taken = cache.take("a");
    EXPECT_EQ(taken, img::RgbImage::filled(20, 20, 1, 2, 3));
    EXPECT_EQ(cache.peek("a"), nullptr);
    EXPECT_EQ(cache.bytes(), size_t(300));
    EXPECT_EQ(cache.count(), 1);
    EXPECT_TRUE(cache.take("a").isNull());
    EXPECT_TRUE(cache.take("never").isNull());
    EXPECT_EQ(cache.bytes(), size_t(300));
}

TEST(DecodeCache, ClearAndRemoveGiveTheBytesBack)
{
    DecodeCache cache(1 << 20);
    cache.put("a", img::RgbImage::filled(20, 20, 0, 0, 0));
    cache.put("b", img::RgbImage::filled(10, 10, 0, 0, 0));
    EXPECT_EQ(cache.bytes(), size_t(1500));
    cache.remove("a");
    EXPECT_EQ(cache.bytes(), size_t(300));
    cache.put("c", img::RgbImage());
    EXPECT_EQ(cache.count(), 1);
    cache.clear();
    EXPECT_EQ(cache.bytes(), size_t(0));
    EXPECT_EQ(cache.find("b"), nullptr);
}
