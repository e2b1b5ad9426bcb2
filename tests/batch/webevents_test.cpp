// The window thread during a web-page job: through the two batch runs and the page writing it
// keeps taking events (a timer, keys) within a small part of one file's time, and while the
// pages are written their wait window keeps the rest of the program from closing under them.
#include "batchtesting.h"
#include "webtesting.h"

#include "batch/batchrunfile.h"
#include "batch/htmlwriter.h"
#include "batch/imageruns.h"
#include "batch/pagejob.h"
#include "batch/virtualpages.h"
#include "batch/webfolders.h"
#include "foundation/waitwin.h"
#include "platform/gui/uiseam.h"
#include "platform/runtime/workpool.h"
#include "tests/common/eventgaps.h"
#include "tests/common/testutil.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace pagejob;
using rt::Value;

namespace {

class WebEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        base = dir.path() + "/";
        rt::setWorkerCount(1);
    }
    void TearDown() override
    {
        rt::setWorkerCount(0);
        rt::waitForPoolIdle(60000);
    }

    QTemporaryDir dir;
    QString base;
    gui::RecordingAnswerer answerer;
    gui::ScopedAnswerer scoped{&answerer};
};

TEST_F(WebEvents, TimerAndKeysAreTakenOnTheWindowThreadThroughTheWholeJob)
{
    QDir().mkpath(base + "src");
    QStringList sources;
    for (int i = 0; i < 4; ++i) {
        sources << base + QString("src/p%1.png").arg(i);
        ASSERT_TRUE(webtest::writeImage(sources.last(), 3000, 2000, i + 1));
    }
    const Value job = webtest::defaultJob(base, sources);
    ASSERT_TRUE(checkJobFolders(nullptr, job) && copySupportImages(nullptr, job));

    // The yardstick: one thumbnail made alone on this thread.
    BatchFileJob alone;
    alone.source = sources[0];
    alone.result = base + "alone.jpg";
    alone.process = true;
    alone.commands = thumbnailCommands(job);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(workBatchFile(alone).line, sources[0] + " - Finished");
    const qint64 fileMs = clock.elapsed();

    QWidget owner;
    owner.show();
    bool ended = false, written = false;
    GOHTML(&owner, job, false, false, [&](bool answer) {
        written = answer;
        ended = true;
    });
    // From the moment the job is under way: the first progress window is made before, as in the
    // batch run's own test. The windows of the later steps are made during the measure.
    testutil::EventGaps gaps(&owner);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 120000));
    gaps.stop();
    EXPECT_TRUE(written);
    EXPECT_TRUE(answerer.messages.empty());
    EXPECT_TRUE(QFile::exists(base + "THUMB0001.htm"));
    EXPECT_TRUE(QFile::exists(base + "IMAG0004.htm"));
    const double bound = testutil::eventBoundMs(fileMs);
    ASSERT_GT(double(fileMs), bound) << "the pictures are too small to tell a held window thread";
    EXPECT_TRUE(gaps.allOnWindowThread());
    EXPECT_LT(gaps.longestTickGapMs(), bound) << "one file takes " << fileMs << " ms";
    EXPECT_LT(gaps.longestKeyDelayMs(), bound) << "one file takes " << fileMs << " ms";
    EXPECT_GE(gaps.keys(), 5);
}

// Many pages: the window thread takes events between them, far sooner than the whole page loop
// took on one thread, and the shell takes no click while the wait window is up.
TEST_F(WebEvents, PagesAreWrittenBetweenEventsUnderAModalWaitWindow)
{
    Value thumbs = Value::array(), actual = Value::array();
    QDir().mkpath(base + "img");
    for (int i = 1; i <= 150; ++i) {
        const QString name = base + QString("img/t%1.png").arg(i);
        ASSERT_TRUE(testutil::writeFile(name, "x"));
        thumbs.append(name);
        actual.append(name);
    }
    const Value job = webtest::defaultJob(base, {});
    const Value pages = CREATEVIRTUALPAGES(thumbs, actual, job);

    // The same pages made and written one after another on this thread, as the loop once did
    // (into a folder of their own, so the run below finds none of them there).
    ASSERT_TRUE(QDir().mkpath(base + "loop"));
    const Value loopJob = webtest::defaultJob(base + "loop/", {});
    QElapsedTimer clock;
    clock.start();
    for (const PageFile &file : pageFiles(pages, loopJob))
        ASSERT_EQ(WRITE2FILE(nullptr, file.path, file.text(), loopJob), PageWrite::Written);
    const qint64 loopMs = clock.elapsed();

    testutil::ShellStandIn shell;
    ASSERT_TRUE(shell.exposed());
    QWidget owner(&shell.window, Qt::Window);
    owner.show();
    bool sawWaitWindow = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (sawWaitWindow || !qobject_cast<PLEASEWAITWIN *>(QApplication::activeModalWidget()))
            return;
        sawWaitWindow = true;
        shell.clickQuit();
    });
    poll.start(2);
    testutil::EventGaps gaps(&owner);
    EXPECT_TRUE(webtest::writePagesToEnd(&owner, pages, job));
    gaps.stop();
    poll.stop();
    EXPECT_TRUE(sawWaitWindow);
    EXPECT_EQ(shell.clicks, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const double bound = testutil::eventBoundMs(loopMs, 10);
    EXPECT_TRUE(gaps.allOnWindowThread());
    EXPECT_LT(gaps.longestTickGapMs(), bound) << "the page loop takes " << loopMs << " ms";
    EXPECT_LT(gaps.longestKeyDelayMs(), bound) << "the page loop takes " << loopMs << " ms";
    EXPECT_TRUE(answerer.messages.empty());
    EXPECT_TRUE(QFile::exists(base + "masteridx.htm"));
}

} // namespace
