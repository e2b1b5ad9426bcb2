/*
 * Covers the two windows shown during long work: one with a message, one with a progress bar.
 * Neither is modal to the work, and the user cannot dismiss them, so the program must call end()
 * itself. The message window is up as soon as it is constructed, while the progress window waits
 * for showWindow(), which leaves time to set its caption and range.
 */
#include "foundation/progresswin.h"
#include "foundation/waitwin.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

namespace {

TEST(WaitWindows, WaitWindowShowsAtOnceAndTakesNewTexts)
{
    PLEASEWAITWIN empty(nullptr);
    EXPECT_TRUE(empty.isVisible());
    EXPECT_EQ(empty.caption(), "Please Wait ...");
    EXPECT_EQ(empty.message(), "");
    empty.end();

    PLEASEWAITWIN wait(nullptr, "Creating HTML pages");
    EXPECT_TRUE(wait.isVisible());
    EXPECT_FALSE(wait.isModal()); // the work goes on
    EXPECT_EQ(wait.message(), "Creating HTML pages");
    wait.setNEWMESSAGE("page 2");
    // Painted without a return to the event loop: the label's own grab shows the new text.
    EXPECT_EQ(wait.label()->text(), "page 2");
    wait.end();
    EXPECT_FALSE(wait.isVisible());
}

TEST(WaitWindows, TheUserCannotCloseThem)
{
    PLEASEWAITWIN wait(nullptr, "Building Archive Tree");
    COLLECTDATAWIN progress(nullptr);
    progress.showWindow();
    // Both windows go through the same attempts: the missing close button, a refused close and
    // Escape.
    for (QWidget *w : {static_cast<QWidget *>(&wait), static_cast<QWidget *>(&progress)}) {
        EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
        // close() returns false when the window ignores the close event.
        EXPECT_FALSE(w->close()); // the window manager's close
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
    }
    wait.end();
    progress.end();
    EXPECT_FALSE(wait.isVisible());
    EXPECT_FALSE(progress.isVisible());
}

TEST(WaitWindows, ProgressWindowCaptionAndBar)
{
    COLLECTDATAWIN progress(nullptr);
    EXPECT_EQ(progress.caption(), "Dialog Caption");
    ASSERT_NE(progress.PB(), nullptr);
    progress.setCaption("Compact Archive ...");
    // From 1 in a range of 1 to 3, two steps reach 3 and the third must leave it there.
    progress.PB()->setRange(1, 3);
    progress.PB()->setValue(1);
    progress.showWindow();
    EXPECT_TRUE(progress.isVisible());
    progress.step();
    progress.step();
    progress.step();
    EXPECT_EQ(progress.PB()->value(), 3); // never past the end
    EXPECT_EQ(progress.caption(), "Compact Archive ...");
    progress.end();
}

} // namespace
