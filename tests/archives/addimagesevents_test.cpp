// The window thread while images are added to an archive: it keeps taking events (a timer,
// keys) within a small part of one thumbnail's time, the progress window keeps the rest of the
// program from closing under the run, and an owner destroyed during the run ends it without the
// archive being touched again.
#include "archivefixture.h"

#include "archives/addimages.h"
#include "archives/createthumb.h"
#include "platform/runtime/workpool.h"
#include "common/eventgaps.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

using namespace archivefixture;

namespace {

class AddImagesEvents : public ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        root_ = path("drive") + QDir::separator();
        ASSERT_TRUE(QDir().mkpath(root_ + "photos"));
        drives_.add(root_, "PHOTOS");
        for (int i = 0; i < 6; ++i) {
            files_ << root_ + QString("photos/p%1.jpg").arg(i);
            ASSERT_TRUE(writeImage(files_.last(), 4000, 3000, i));
        }
        rt::setWorkerCount(1);
    }
    void TearDown() override
    {
        rt::setWorkerCount(0);
        rt::waitForPoolIdle(60000);
        ArchiveTest::TearDown();
    }

    // What one thumbnail takes when made alone on this thread: the yardstick of the bounds.
    qint64 oneThumbnailMs() const
    {
        QByteArray thumb;
        QDate date;
        int w = 0, h = 0;
        qint64 size = 0;
        QString error;
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(CREATETHUMB(files_[0], thumb, date, w, h, size, error));
        return clock.elapsed();
    }

    QString root_;
    FakeDrives drives_;
    QStringList files_;
};

TEST_F(AddImagesEvents, TimerAndKeysAreTakenOnTheWindowThreadWhileThumbnailsAreMade)
{
    const qint64 thumbMs = oneThumbnailMs();
    ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
    ASSERT_TRUE(db);
    QWidget owner;
    owner.show();
    bool finished = false;
    AddImagesOutcome outcome;
    addImagesToArchive(&owner, *db, files_, false, {}, [&](const AddImagesOutcome &out) {
        outcome = out;
        finished = true;
    });
    // From the moment the run is under way: its window is made before.
    testutil::EventGaps gaps(&owner);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 120000));
    gaps.stop();
    const double bound = testutil::eventBoundMs(thumbMs);
    ASSERT_GT(double(thumbMs), bound) << "the pictures are too small to tell a held window thread";
    EXPECT_TRUE(gaps.allOnWindowThread());
    EXPECT_LT(gaps.longestTickGapMs(), bound) << "one thumbnail takes " << thumbMs << " ms";
    EXPECT_LT(gaps.longestKeyDelayMs(), bound) << "one thumbnail takes " << thumbMs << " ms";
    EXPECT_GE(gaps.keys(), 5);
    EXPECT_EQ(outcome.added, int(files_.size()));
}

TEST_F(AddImagesEvents, NeitherOwnerNorShellTakesInputUntilTheRunHasEnded)
{
    ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
    ASSERT_TRUE(db);
    testutil::ShellStandIn shell;
    ASSERT_TRUE(shell.exposed());
    bool finished = false;
    QString modalDuringRun;
    // Looked at on the first tick after the run has begun.
    QTimer::singleShot(20, [&] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modalDuringRun = modal->metaObject()->className();
        shell.clickQuit();
    });
    addImagesToArchive(&shell.window, *db, files_, false, {}, [&](const AddImagesOutcome &) { finished = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 120000));
    EXPECT_EQ(modalDuringRun, "COLLECTDATAWIN");
    EXPECT_EQ(shell.clicks, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    shell.clickQuit();
    EXPECT_EQ(shell.clicks, 1);
}

TEST_F(AddImagesEvents, OwnerDestroyedDuringTheRunEndsItWithoutTouchingTheArchive)
{
    ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
    ASSERT_TRUE(db);
    auto *owner = new QWidget;
    owner->show();
    bool finished = false;
    AddImagesOutcome outcome;
    int rebuilds = 0;
    QTimer::singleShot(20, [&] { delete owner; });
    addImagesToArchive(owner, *db, files_, false, {[&] { ++rebuilds; }, {}}, [&](const AddImagesOutcome &out) {
        outcome = out;
        finished = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 120000));
    EXPECT_TRUE(outcome.stopped);
    EXPECT_LT(outcome.added, int(files_.size()));
    EXPECT_EQ(rebuilds, 0);
    EXPECT_TRUE(answers_.messages.empty());
    ASSERT_TRUE(rt::waitForPoolIdle(60000));
}

} // namespace
