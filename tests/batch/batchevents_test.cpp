// The window thread during a batch run: it keeps taking events (a timer, keys) within a small
// part of one file's time, while the progress window keeps the rest of the program from closing
// under the run; and an owner destroyed during the run stops it after the files in work, each
// written whole.
#include "batchtesting.h"

#include "batch/batchprogresswin.h"
#include "batch/batchrun.h"
#include "batch/batchrunfile.h"
#include "engine/actions.h"
#include "engine/naming.h"
#include "platform/runtime/workpool.h"
#include "common/eventgaps.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace batchtest;
using rt::Value;

namespace {

class BatchEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path() + "/";
        QDir().mkpath(root + "out");
        for (int i = 0; i < 5; ++i) {
            sources << root + QString("p%1.png").arg(i);
            ASSERT_TRUE(writeImage(sources.last(), 2000, 1400, i));
        }
        rt::setWorkerCount(1);
    }
    void TearDown() override
    {
        rt::setWorkerCount(0);
        rt::waitForPoolIdle(60000);
    }

    static Value blur() { return Value::array({Value::array({Action::Blur, GETACTIONDESC(Action::Blur), 20})}); }

    // What one file takes when worked alone on this thread: the yardstick of the bounds.
    qint64 oneFileMs()
    {
        BatchFileJob job;
        job.source = sources[0];
        job.result = root + "alone.png";
        job.process = true;
        job.commands = blur();
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(workBatchFile(job).line, sources[0] + " - Finished");
        return clock.elapsed();
    }

    void start(QWidget *owner, BatchFinished finished)
    {
        BATCHPROCESS(owner, paths(sources), 0, root + "out/", NamingRule::Original, "", "", OverwriteRule::Always, 80,
                     0, blur(), false, "Batch Image Processing", true, std::move(finished));
    }

    QTemporaryDir dir;
    QString root;
    QStringList sources;
};

TEST_F(BatchEvents, TimerAndKeysAreTakenOnTheWindowThreadWhileFilesAreWorked)
{
    const qint64 fileMs = oneFileMs();
    QWidget owner;
    owner.show();
    bool finished = false;
    start(&owner, [&](const Value &) { finished = true; });
    // From the moment the run is under way: its window is made before.
    testutil::EventGaps gaps(&owner);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 120000));
    gaps.stop();
    const double bound = testutil::eventBoundMs(fileMs);
    ASSERT_GT(double(fileMs), bound) << "the pictures are too small to tell a held window thread";
    EXPECT_TRUE(gaps.allOnWindowThread());
    EXPECT_LT(gaps.longestTickGapMs(), bound) << "one file takes " << fileMs << " ms";
    EXPECT_LT(gaps.longestKeyDelayMs(), bound) << "one file takes " << fileMs << " ms";
    EXPECT_GE(gaps.keys(), 5);
    EXPECT_EQ(progressWindows(&owner).value(0)->linesInOrderAdded().size(), sources.size());
}

TEST_F(BatchEvents, NeitherOwnerNorShellTakesInputUntilTheRunHasEnded)
{
    testutil::ShellStandIn shell;
    ASSERT_TRUE(shell.exposed());
    QWidget owner(&shell.window, Qt::Window);
    owner.show();
    bool finished = false;
    QWidget *modalDuringRun = nullptr;
    start(&owner, [&](const Value &) { finished = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !progressWindows(&owner).isEmpty(); }, 5000));
    BATCHPROGRESSWIN *window = progressWindows(&owner).value(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished || !window->linesInOrderAdded().isEmpty(); }, 60000));
    modalDuringRun = QApplication::activeModalWidget();
    shell.clickQuit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 120000));
    EXPECT_EQ(modalDuringRun, window);
    EXPECT_EQ(shell.clicks, 0);
    // Afterwards the log stays beside an owner that takes input again.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->THEBUTTON()->isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    shell.clickQuit();
    EXPECT_EQ(shell.clicks, 1);
}

TEST_F(BatchEvents, OwnerDestroyedDuringTheRunLeavesEveryResultWhole)
{
    auto *owner = new QWidget;
    owner->show();
    bool finished = false;
    Value results;
    start(owner, [&](const Value &r) {
        results = r;
        finished = true;
    });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return finished || !progressWindows(owner).value(0)->linesInOrderAdded().isEmpty(); }, 60000));
    delete owner; // the progress window goes with it
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 120000));
    ASSERT_TRUE(rt::waitForPoolIdle(60000));
    ASSERT_EQ(results.size(), sources.size());
    // The files begun were finished, each a whole picture, and the rest were never begun;
    // nothing half-written is left.
    const QStringList left = QDir(root + "out").entryList(QDir::Files | QDir::Hidden);
    EXPECT_GE(left.size(), 1);
    EXPECT_LT(left.size(), sources.size()) << left.join(' ').toStdString();
    for (const QString &name : left) {
        const Identified id = identify(root + "out/" + name);
        EXPECT_TRUE(id.ok) << name.toStdString();
        EXPECT_EQ(id.width, 2000);
    }
}

} // namespace
