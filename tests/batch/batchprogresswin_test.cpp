// The batch progress window: file numbers, the sorted log, the preview, and Close during a run.
#include "batchtesting.h"

#include "batch/batchprogresswin.h"
#include "batch/batchrun.h"
#include "engine/previewft.h"
#include "platform/gui/listbox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "common/testutil.h"

using namespace batchtest;

namespace {

// Drives the window by hand, without a run, so each text can be checked right after the call that
// sets it.
TEST(BatchProgressWin, TextsAndSortedLog)
{
    QWidget owner;
    BATCHPROGRESSWIN w(&owner);
    EXPECT_EQ(w.caption(), "Batch Editing in Progress ...");
    w.showModeless();
    w.NOOFFILES(1, 1);
    EXPECT_EQ(w.fileNumberText(), "File 1 of 1");
    w.NOOFFILES(12, 12);
    EXPECT_EQ(w.fileNumberText(), "File 12 of 12");
    // The figure changes from run to run, so only its unit is checked.
    EXPECT_TRUE(w.memoryText().endsWith(" kb"));
    // Added b before a and read back a before b: the list box sorts its lines, so logLines does
    // not tell the order of adding.
    w.UPDATELOG("/f/b.jpg - Finished");
    w.UPDATELOG("/f/a.jpg - Finished");
    EXPECT_EQ(logLines(&w), QStringList({"/f/a.jpg - Finished", "/f/b.jpg - Finished"}));
    w.setFILE("/f/a.jpg");
    w.setCURRENTACTION("Saving ...");
    EXPECT_EQ(w.currentFileText(), "/f/a.jpg");
    EXPECT_EQ(w.currentActionText(), "Saving ...");
}

TEST(BatchProgressWin, PreviewFitsWithoutEnlarging)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeImage(dir.path() + "/small.png", 40, 30));
    ASSERT_TRUE(writeImage(dir.path() + "/wide.png", 800, 100));
    QWidget owner;
    BATCHPROGRESSWIN w(&owner);
    w.showModeless();
    // The box is measured, not assumed, so the expected positions below follow the layout of the
    // window.
    const QSize box = w.preview()->size();
    w.PREVIEWFILE(dir.path() + "/small.png");
    EXPECT_EQ(w.previewImage().width(), 40);
    EXPECT_EQ(w.previewImage().height(), 30);
    // Centred with whole-number division: a box 201 wide would put a picture 40 wide at x = 80.
    EXPECT_EQ(w.preview()->imageOrigin(), QPoint((box.width() - 40) / 2, (box.height() - 30) / 2));
    w.PREVIEWFILE(dir.path() + "/wide.png");
    // A picture wider than the box is scaled to the full width with its 8 to 1 shape kept, so it
    // starts at x = 0 and leaves room above or below.
    EXPECT_EQ(w.previewImage().width(), box.width());
    EXPECT_LT(w.previewImage().height(), box.height());
    EXPECT_EQ(w.preview()->imageOrigin().x(), 0);
    // Loaded after a good picture on purpose: a failed load must clear the preview, not leave the
    // previous file on show.
    w.PREVIEWFILE(dir.path() + "/missing.png");
    EXPECT_TRUE(w.previewImage().isNull());
    EXPECT_EQ(w.preview()->image(), nullptr);
}

TEST(BatchProgressWin, CloseIsDisabledWhileTheRunWorks)
{
    QTemporaryDir dir;
    const QString src = dir.path() + "/";
    QDir().mkpath(src + "out");
    ASSERT_TRUE(writeImage(src + "a.png", 10, 10));
    ASSERT_TRUE(writeImage(src + "b.png", 10, 10));
    ASSERT_TRUE(testutil::writeFile(src + "out/b.png", "old"));
    QWidget owner;
    WatchingAnswerer answerer;
    gui::ScopedAnswerer scoped(&answerer);
    bool looked = false;
    // The overwrite question is used as a way into the middle of the run. It comes at the second
    // file, as only out/b.png exists beforehand.
    answerer.onMessage = [&](const gui::MessageRequest &) {
        const auto windows = progressWindows(&owner);
        ASSERT_EQ(windows.size(), 1);
        BATCHPROGRESSWIN *w = windows[0];
        looked = true;
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->THEBUTTON()->isEnabled());
        EXPECT_EQ(w->fileNumberText(), "File 2 of 2");
        EXPECT_EQ(w->currentFileText(), src + "b.png");
        EXPECT_EQ(logLines(w), QStringList({src + "a.png - Finished"}));
    };
    answerer.messageAnswers = {gui::IdYes};
    runToEnd(&owner, paths({src + "a.png", src + "b.png"}), 0, src + "out/", 1, "", "", 3, 80, 0,
             rt::Value::array(), false, "Batch Image Processing", true);
    // Without this the test would pass even if the question never came and nothing in the callback
    // was checked.
    EXPECT_TRUE(looked);
    BATCHPROGRESSWIN *w = progressWindows(&owner).value(0);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->THEBUTTON()->isEnabled());
    EXPECT_FALSE(w->previewImage().isNull());
    // The click hides the window and empties its preview at once, but the object lives until its
    // deferred deletion, so w may still be read in the next two checks.
    QTest::mouseClick(w->THEBUTTON(), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->previewImage().isNull());
    // Deferred deletions are delivered by hand because no event loop is running here. After this
    // call w is dangling.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(progressWindows(&owner).isEmpty());
}

TEST(BatchProgressWin, ThumbnailOffLeavesThePreviewEmpty)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeImage(dir.path() + "/a.png", 10, 10));
    QDir().mkpath(dir.path() + "/out");
    QWidget owner;
    runToEnd(&owner, paths({dir.path() + "/a.png"}), 0, dir.path() + "/out/", 1, "", "", 1, 80, 0,
             rt::Value::array(), false, "x", false);
    BATCHPROGRESSWIN *w = progressWindows(&owner).value(0);
    ASSERT_NE(w, nullptr);
    // The source is readable, so the empty preview comes from the last argument of the run being
    // false.
    EXPECT_TRUE(w->previewImage().isNull());
    delete w;
}

} // namespace
