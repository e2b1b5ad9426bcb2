// The archive grid decodes its rows' stored thumbnails on the worker pool; the names of a page
// show and take selection clicks before any of them is decoded.
#include "archives/archivethumbswin.h"
#include "explorer/wincaption.h"
#include "explorer/winsle.h"
#include "platform/runtime/workpool.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// Holds every decode until opened; counts the decodes that reached it.
struct Latch {
    // Guards open and reached, which the pool threads and the test thread both use.
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int reached = 0;

    // Counts the decode and wakes the test before it waits, so waitForReached sees decodes that
    // are still held. The wait gives up the mutex, which lets further decodes and release in. Once
    // open is set, later calls pass straight through.
    void pass()
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++reached;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
    bool waitForReached(int n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return reached >= n; });
    }
};

class HeldArchiveGrid : public ARCHIVETHUMBSWIN {
public:
    using ARCHIVETHUMBSWIN::ARCHIVETHUMBSWIN;
    // Shared with the loader handed out below, so a decode still running on a pool thread keeps
    // the latch alive after the grid is gone.
    std::shared_ptr<Latch> latch = std::make_shared<Latch>();

protected:
    ThumbLoader thumbnailLoader() const override
    {
        ThumbLoader base = ARCHIVETHUMBSWIN::thumbnailLoader();
        std::shared_ptr<Latch> l = latch;
        // Captures copies of the latch and of the base loader instead of the grid, and waits
        // before the decode, so no picture can be ready early.
        return [l, base](const ThumbJob &job) {
            l->pass();
            return base(job);
        };
    }
};

} // namespace

TEST(ArchiveGridLoading, NamesShowAndTakeClicksBeforeTheStoredThumbnailsAreDecoded)
{
    // The raster engine borrows free threads of the worker pool for its fills: leave it some.
    rt::setWorkerCount(12);
    QWidget owner;
    // Declared after the owner so that it is destroyed first and leaves the owner's list of
    // children; the owner then has nothing left to delete twice.
    auto grid = std::make_unique<HeldArchiveGrid>(&owner);
    // 80 x 80 boxes with spacing 5: 4 x 2 cells.
    grid->resize(5 + 4 * 85 + 10 + grid->scrollBar()->sizeHint().width(), 2 * (80 + 5 + 21));
    owner.resize(500, 300);
    owner.show();
    std::vector<ARCHIVETHUMBSWIN::Row> rows;
    for (int i = 1; i <= 8; ++i)
        rows.push_back({"\\photos\\", QString("p%1.jpg").arg(i), false, QByteArray("not decoded yet")});
    grid->CHANGEDATA(rows);
    // One held decode proves that loading has started, so the checks down to the release run while
    // no thumbnail can be finished.
    ASSERT_TRUE(grid->latch->waitForReached(1));
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->cells().size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(grid->cells()[i].caption->text(), QString("p%1.jpg").arg(i + 1)) << i;
        EXPECT_EQ(grid->cells()[i].image->key(), QString("\\photos\\p%1.jpg").arg(i + 1)) << i;
        EXPECT_EQ(grid->cells()[i].image->thumbnail(), nullptr) << i;
    }
    QTest::mouseClick(grid->cells()[3].caption, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(grid->GETSELECTEDFILES(), QStringList{"\\photos\\p4.jpg"});
    EXPECT_TRUE(grid->cells()[3].caption->SELECTED());
    EXPECT_TRUE(grid->pageLoading());

    grid->latch->release();
    QDeadlineTimer deadline(20000);
    // Events are processed between the sleeps so that work queued to this thread can run. The
    // deadline turns a load that never ends into a failed check.
    while (grid->pageLoading() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    EXPECT_FALSE(grid->pageLoading());
    EXPECT_TRUE(grid->cells()[3].caption->SELECTED());
    EXPECT_EQ(grid->cells()[7].caption->text(), "p8.jpg");
    grid.reset();
    rt::setWorkerCount(0);
    QThreadPool::globalInstance()->waitForDone(20000);
}
