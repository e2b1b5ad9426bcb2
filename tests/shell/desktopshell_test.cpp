// The shell as a user meets it: an explorer opened among other windows keeps its stored
// placement, and the shell's Alt+X works from every tool window that does not bind the key
// itself.
#include "shelltesting.h"

#include "editor/editwin.h"
#include "explorer/fileexplorer.h"
#include "platform/gui/uiseam.h"
#include "shell/mainshellwindow.h"

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using shelltest::clearSettings;
using shelltest::setWindowValue;

class DesktopShell : public ::testing::Test {
protected:
    void SetUp() override { clearSettings(); }
    void TearDown() override
    {
        // Destroying the shell can queue deferred deletions, and no event loop runs between tests
        // to deliver them, so they are sent by hand. The settings go last, so nothing written
        // while the windows close reaches the next test.
        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clearSettings();
    }
    // Returns void because a fatal gtest assertion can only be used in a void function.
    void makeShell(ToolSet tools)
    {
        shell = std::make_unique<MAINSHELLWINDOW>(nullptr, nullptr, std::move(tools));
        shell->resize(1000, 760);
        shell->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.get()));
    }

    // scoped takes the address of answers, and members are destroyed in reverse order, so the
    // shell goes first and answers last.
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scoped{&answers};
    shelltest::ToolRecorder recorder;
    std::unique_ptr<MAINSHELLWINDOW> shell;
};

TEST_F(DesktopShell, AnExplorerOpenedAmongOtherWindowsTakesItsStoredPlacement)
{
    struct Case {
        const char *label;
        int zoomed;
        QRect stored;
    };
    const std::vector<Case> cases = {
        {"normal", 1, QRect(40, 30, 700, 520)},
        {"maximised", 2, QRect(10, 10, 300, 300)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        makeShell(recorder.tools());
        // Two windows are open already; the shell cascades them when the explorer comes.
        for (const char *name : {"first", "second"}) {
            auto *other = new shelltest::FakeChild(shell.get(), QString::fromLatin1(name));
            other->showWindow();
        }
        // Written after the other windows are up but before BROWSEIMAGES, the call that opens the
        // explorer. Zoomed 2 means maximised and 1 normal, as the check below shows.
        setWindowValue("ExplorerZoomed", c.zoomed);
        setWindowValue("ExplorerIconic", 1);
        setWindowValue("ExplorerX", c.stored.x());
        setWindowValue("ExplorerY", c.stored.y());
        setWindowValue("ExplorerW", c.stored.width());
        setWindowValue("ExplorerH", c.stored.height());
        shell->BROWSEIMAGES();
        ASSERT_FALSE(recorder.made.empty());
        QMdiSubWindow *frame = recorder.made.back()->subWindow();
        QTest::qWait(20);
        EXPECT_EQ(frame->isMaximized(), c.zoomed == 2);
        // A maximised frame fills the area, so its geometry is not the stored 300 x 300 rectangle;
        // only its state is checked.
        if (c.zoomed != 2) {
            EXPECT_EQ(frame->geometry(), c.stored);
        }
        EXPECT_EQ(shell->mdiArea()->activeSubWindow(), frame);
        shell.reset();
        // The recorder outlives the shell. Without this, windows of the old shell would satisfy
        // the empty check in the next pass.
        recorder.made.clear();
    }
}

TEST_F(DesktopShell, AltXEndsTheProgramFromEveryToolWindow)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("p.png");
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture));
    for (const char *tool : {"editor", "explorer", "shell"}) {
        SCOPED_TRACE(tool);
        makeShell(defaultToolSet());
        gui::ChildWindow *child = nullptr;
        if (QLatin1String(tool) == QLatin1String("editor")) {
            child = new EDITWIN(shell.get(), picture);
            child->showWindow();
        } else if (QLatin1String(tool) == QLatin1String("explorer")) {
            child = new FILEEXPLORER(shell.get());
            child->showWindow();
        }
        QTest::qWait(20);
        EXPECT_EQ(shell->activeChild(), child);
        // In the "shell" pass child stays null: no active child is expected, and the key goes to
        // the shell itself.
        QWidget *target = child ? child : static_cast<QWidget *>(shell.get());
        target->setFocus();
        // Focus may sit on a control inside the tool, so the key goes to the widget that holds it;
        // target serves when none does.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : target, Qt::Key_X, Qt::AltModifier);
        QTest::qWait(20);
        EXPECT_FALSE(shell->isVisible()) << "Alt+X left the program running";
        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
