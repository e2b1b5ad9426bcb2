// The grid's row jobs on the program's one schedule of pool work: a row dropped from the queue
// (another page, box, folder, or the grid closing) never runs and gives its travelling decode back
// to the cache; a page waits while a long run holds the memory budget; and a row's estimate covers
// what the thumbnail road really holds.
#include "explorer/imagethumbswin.h"
#include "explorer/thumbpageloader.h"
#include "gridfixtures.h"
#include "gridgate.h"
#include "gridwait.h"
#include "engine/imagefiles.h"
#include "platform/imaging/thumbnail.h"
#include "platform/runtime/jobrunner.h"
#include "platform/runtime/workpool.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

using gridfixtures::PictureFolder;
using gridfixtures::RecordingOwner;

namespace {

// A loader that passes the gate and hands back a thumbnail and a decode worth caching.
ThumbLoader gatedLoader(const std::shared_ptr<RowGate> &gate)
{
    return [gate](const ThumbJob &job) {
        gate->pass(job.key);
        ThumbResult result;
        result.thumbnail = img::RgbImage::filled(10, 10, 1, 2, 3);
        result.thumbWidth = result.thumbHeight = 10;
        result.width = result.height = 40;
        result.decode = job.decode.isNull() ? img::RgbImage::filled(40, 40, 4, 5, 6) : job.decode;
        result.decoded = true;
        return result;
    };
}

ThumbJob jobFor(const QString &key)
{
    ThumbJob job;
    job.key = key;
    job.boxWidth = job.boxHeight = 100;
    return job;
}

class LoaderDrops : public ::testing::Test {
protected:
    void TearDown() override
    {
        gate->release();
        EXPECT_TRUE(rt::waitForPoolIdle(20000));
        QCoreApplication::processEvents();
        rt::setWorkerCount(0);
        rt::setMemoryBudget(0);
    }
    std::shared_ptr<RowGate> gate = std::make_shared<RowGate>();
};

struct DropCase {
    const char *what;
    std::function<void(ThumbPageLoader &)> drop;
    QStringList run;      // the keys the workers are given, in order
    std::vector<int> got; // the rows delivered
    bool decodeBack;      // the decode row 2 took along is in the cache again
};

} // namespace

TEST_F(LoaderDrops, AQueuedRowDroppedNeverRunsAndGivesItsDecodeBack)
{
    const DropCase cases[] = {
        {"paged away", [](ThumbPageLoader &l) { l.setPage(3, 4); }, {"k1", "k3", "k4"}, {1, 3, 4}, true},
        {"a new box", [](ThumbPageLoader &l) { l.restart(false); }, {"k1"}, {}, true},
        {"new rows", [](ThumbPageLoader &l) { l.restart(true); }, {"k1"}, {}, false},
        {"stopped", [](ThumbPageLoader &l) { l.stop(); }, {"k1"}, {}, false},
    };
    rt::setWorkerCount(1); // one worker: row 1 holds it and the other rows stay queued
    for (const DropCase &c : cases) {
        gate = std::make_shared<RowGate>();
        ThumbPageLoader loader;
        std::vector<int> got;
        QObject::connect(&loader, &ThumbPageLoader::rowLoaded, [&](int row, ThumbResult &) { got.push_back(row); });
        // Row 9 leaves its decode of "k2" in the cache, for row 2 to take along.
        loader.setPage(1, 9);
        loader.submit(9, jobFor("k2"), gatedLoader(gate), 10);
        ASSERT_TRUE(QTest::qWaitFor([&] { return loader.cache().peek("k2") != nullptr; }, 10000)) << c.what;
        got.clear();
        gate->calls.clear();

        gate->held << "k1";
        for (int row = 1; row <= 4; ++row)
            loader.submit(row, jobFor(QString("k%1").arg(row)), gatedLoader(gate), 10);
        ASSERT_TRUE(QTest::qWaitFor([&] { return gate->seen() == QStringList{"k1"}; }, 10000)) << c.what;
        EXPECT_EQ(loader.cache().peek("k2"), nullptr) << c.what;
        EXPECT_EQ(rt::jobLoad().waiting, 3) << c.what;

        c.drop(loader);
        const int left = int(c.run.size()) - 1;
        EXPECT_EQ(rt::jobLoad().waiting, left) << c.what; // off the schedule at once, holding nothing
        EXPECT_FALSE(loader.isPending(2)) << c.what;
        EXPECT_EQ(loader.cache().peek("k2") != nullptr, c.decodeBack) << c.what;

        gate->release();
        ASSERT_TRUE(rt::waitForPoolIdle(10000)) << c.what;
        QCoreApplication::processEvents();
        EXPECT_EQ(gate->seen(), c.run) << c.what;
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.got) << c.what;
    }
}

TEST_F(LoaderDrops, AGridPageWaitsWhileALongRunHoldsTheBudget)
{
    rt::setWorkerCount(4);
    rt::setMemoryBudget(1 << 20);
    PictureFolder folder;
    RecordingOwner owner;
    IMAGETHUMBSWIN grid(&owner, 5, 5);
    grid.resize(640 + grid.scrollBar()->sizeHint().width(), 480);
    GridRows rows;
    for (int i = 1; i <= 6; ++i)
        rows.emplace_back(folder.picture(QString("p%1.png").arg(i), 60, 40, i), QString("p%1.png").arg(i));

    // A long run's job that takes the whole budget, held at the gate.
    rt::OrderedRunner run;
    run.add(1 << 20, [g = gate](const rt::OrderedRunner::Post &) { g->pass("run"); });
    gate->held << "run";
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->seen() == QStringList{"run"}; }, 10000));

    grid.CHANGEDATA(std::move(rows));
    const rt::JobLoad load = rt::jobLoad();
    EXPECT_EQ(load.running, 1);
    EXPECT_EQ(load.bytes, std::uint64_t(1) << 20);
    EXPECT_EQ(load.waiting, 6);
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid.pageLoading());
    for (const GridRow &row : grid.rows())
        EXPECT_FALSE(row.loaded);

    gate->release();
    ASSERT_TRUE(waitForPage(grid));
    for (const GridRow &row : grid.rows())
        EXPECT_FALSE(row.thumbnail.isNull()) << row.caption.toStdString();
    run.stop();
}

namespace {

// The grid's estimate, open to the test.
class EstimatingGrid : public IMAGETHUMBSWIN {
public:
    using IMAGETHUMBSWIN::IMAGETHUMBSWIN;
    using IMAGETHUMBSWIN::thumbnailBytes;
};

struct EstimateCase {
    const char *name;
    int width, height, box;
};

class RowEstimate : public ::testing::TestWithParam<EstimateCase> {};

} // namespace

TEST_P(RowEstimate, CoversWhatTheThumbnailRoadHolds)
{
    const EstimateCase &c = GetParam();
    PictureFolder folder;
    const QString path = folder.picture(c.name, c.width, c.height, 7);
    int w = 0, h = 0, tw = 0, th = 0;
    const img::RgbImage read = img::ISReadThumbnail(path, c.box, c.box, &w, &h);
    ASSERT_FALSE(read.isNull());
    CALCNEWDIMS(w, h, c.box, c.box, tw, th);
    const std::uint64_t held = std::uint64_t(read.byteSize()) + std::uint64_t(tw) * std::uint64_t(th) * 3;

    RecordingOwner owner;
    EstimatingGrid grid(&owner, 5, 5);
    ThumbJob job = jobFor(path);
    job.boxWidth = job.boxHeight = c.box;
    const std::uint64_t fromHeader = grid.thumbnailBytes(job);
    EXPECT_GE(fromHeader, held);
    EXPECT_EQ(fromHeader, thumbJobBytes(c.width, c.height, c.box, c.box));
    // Far below the whole picture, which the road never holds for a large file.
    if (c.width >= 8 * c.box) {
        EXPECT_LT(fromHeader, std::uint64_t(c.width) * std::uint64_t(c.height) * 3 / 8);
    }
    // Known sizes spare the header read and give the same.
    job.width = c.width;
    job.height = c.height;
    EXPECT_EQ(grid.thumbnailBytes(job), fromHeader);
}

INSTANTIATE_TEST_SUITE_P(Cases, RowEstimate,
                         ::testing::Values(EstimateCase{"large.jpg", 1600, 1200, 100},
                                           EstimateCase{"odd.jpg", 333, 251, 100},
                                           EstimateCase{"small.jpg", 60, 40, 100},
                                           EstimateCase{"wide.jpg", 2000, 90, 150},
                                           EstimateCase{"large.png", 1200, 900, 50},
                                           EstimateCase{"large.bmp", 900, 700, 100}),
                         [](const auto &info) {
                             QString name = QString::fromLatin1(info.param.name);
                             return name.replace('.', '_').toStdString();
                         });

TEST(RowEstimateWithoutSize, AnUnreadableFileGetsAWorkersShareAndAStoredThumbnailItsDecode)
{
    rt::setWorkerCount(4);
    rt::setMemoryBudget(4000000);
    PictureFolder folder;
    RecordingOwner owner;
    EstimatingGrid grid(&owner, 5, 5);
    EXPECT_EQ(grid.thumbnailBytes(jobFor(folder.junk("junk.jpg"))), 1000000u);
    EXPECT_EQ(grid.thumbnailBytes(jobFor(folder.path() + "missing.jpg")), 1000000u);

    QFile file(folder.picture("stored.jpg", 80, 60, 3));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    EXPECT_EQ(storedThumbJobBytes(stored, 80, 80), std::uint64_t(stored.size()) + 2 * 80 * 60 * 3);
    EXPECT_EQ(storedThumbJobBytes(stored, 40, 40), std::uint64_t(stored.size()) + (80 * 60 + 40 * 30) * 3);
    EXPECT_EQ(storedThumbJobBytes("no picture", 80, 80), 10u);
    rt::setMemoryBudget(0);
    rt::setWorkerCount(0);
}
