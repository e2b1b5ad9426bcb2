// The tool windows as the shell lays them out: each opens inside the shell's client area, tile
// and cascade arrange the document windows (the floating editor tool bar keeps its place) with
// every window at its own size and inside the area, and the archive explorer's "CloseAll"
// closes the windows of the child window list as the shell's "Close All" does.
#include "shelltesting.h"

#include "archives/archiveexplorer.h"
#include "editor/editorregistry.h"
#include "editor/editwin.h"
#include "editor/tbwin.h"
#include "explorer/fileexplorer.h"
#include "foundation/menus/menus.h"
#include "foundation/shellservices.h"
#include "platform/gui/uiseam.h"
#include "shell/app.h"
#include "shell/mainshellwindow.h"

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using shelltest::clearSettings;
using shelltest::setWindowValue;

class WindowLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearSettings();
        openArchiveList().clear();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openArchiveList().clear();
        clearSettings();
    }
    void makeShell(QSize size)
    {
        shell = std::make_unique<MAINSHELLWINDOW>(nullptr, nullptr);
        shell->resize(size);
        shell->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.get()));
    }
    QRect room() const { return QRect(QPoint(0, 0), shell->mdiArea()->contentsRect().size()); }
    bool areaScrolls() const
    {
        return shell->mdiArea()->horizontalScrollBar()->isVisible() || shell->mdiArea()->verticalScrollBar()->isVisible();
    }
    QString writePicture(const QString &name, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    FILEEXPLORER *explorer() const
    {
        for (QMdiSubWindow *sub : shell->mdiArea()->subWindowList())
            if (auto *e = qobject_cast<FILEEXPLORER *>(sub->widget()))
                return e;
        return nullptr;
    }
    EDITWIN *openEditor(QSize picture)
    {
        auto *editor = new EDITWIN(shell.get(), writePicture("p.png", picture));
        editor->showWindow();
        QCoreApplication::processEvents();
        return editor;
    }
    std::vector<ARCHIVEEXPLORER *> archiveExplorers() const
    {
        std::vector<ARCHIVEEXPLORER *> found;
        for (QMdiSubWindow *sub : shell->mdiArea()->subWindowList())
            if (auto *e = qobject_cast<ARCHIVEEXPLORER *>(sub->widget()))
                found.push_back(e);
        return found;
    }
    void expectInside(const QMdiSubWindow *sub, const char *what) const
    {
        EXPECT_TRUE(room().contains(sub->geometry()))
            << what << " at " << sub->x() << "," << sub->y() << " " << sub->width() << "x" << sub->height()
            << " runs past the area of " << room().width() << "x" << room().height();
    }

    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scoped{&answers};
    QTemporaryDir dir;
    std::unique_ptr<MAINSHELLWINDOW> shell;
};

TEST_F(WindowLayout, AToolWindowOpensInsideTheClientArea)
{
    struct Case {
        const char *label;
        QSize shell;
        std::vector<std::pair<const char *, int>> stored;
        QRect expected; // empty: fitted to the room (checked by containment)
    };
    const std::vector<Case> cases = {
        // The shell of a first start is 400 x 400: its client area is smaller than 400 x 400.
        {"first start", {400, 400}, {}, {}},
        {"stored larger than the area", {800, 600}, {{"ExplorerX", 10}, {"ExplorerY", 10}, {"ExplorerW", 1200}, {"ExplorerH", 900}}, {}},
        {"stored beyond the right edge", {800, 600}, {{"ExplorerX", 700}, {"ExplorerY", 20}, {"ExplorerW", 300}, {"ExplorerH", 200}}, {}},
        {"stored inside stays as stored", {800, 600}, {{"ExplorerX", 30}, {"ExplorerY", 40}, {"ExplorerW", 500}, {"ExplorerH", 300}}, {30, 40, 500, 300}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        clearSettings();
        for (const auto &[name, value] : c.stored)
            setWindowValue(name, value);
        makeShell(c.shell);
        shell->BROWSEIMAGES();
        QCoreApplication::processEvents();
        ASSERT_NE(explorer(), nullptr);
        QMdiSubWindow *frame = explorer()->subWindow();
        expectInside(frame, "the explorer");
        EXPECT_FALSE(areaScrolls());
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(frame->geometry(), c.expected);
        } else if (c.stored.size() > 2 && c.stored[2].second <= room().width()) {
            EXPECT_EQ(frame->size(), QSize(c.stored[2].second, c.stored[3].second)); // moved, not shrunk
        }
        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The archive explorer of a first start too.
    clearSettings();
    makeShell({400, 400});
    answers.fileAnswers.push_back({dir.filePath("first.dbf")});
    shell->NEWARCHIVE();
    ASSERT_EQ(archiveExplorers().size(), 1u);
    expectInside(archiveExplorers()[0]->subWindow(), "the archive explorer");
}

TEST_F(WindowLayout, TileLaysTheExplorerAndAnEditorSideBySide)
{
    makeShell({1000, 760});
    shell->BROWSEIMAGES();
    EDITWIN *editor = openEditor({640, 480});
    TBWIN *toolBar = editor->editors()->toolBarWindow();
    ASSERT_NE(toolBar, nullptr);
    const QRect toolBarPlace = toolBar->subWindow()->geometry();
    const QSize editorSize = editor->subWindow()->size();

    shell->WINDOWTILE();
    QCoreApplication::processEvents();
    const QRect e = explorer()->subWindow()->geometry();
    const QRect r = room();
    // The explorer, opened first, takes the left half, the whole height; the editor keeps the
    // size that shows its picture at the right, inside the area.
    EXPECT_EQ(e, QRect(0, 0, r.width() / 2, r.height()));
    EXPECT_EQ(editor->subWindow()->size(), editorSize);
    EXPECT_EQ(editor->subWindow()->geometry().right(), r.right());
    EXPECT_EQ(editor->subWindow()->y(), 0);
    expectInside(editor->subWindow(), "the editor");
    EXPECT_FALSE(areaScrolls());
    // The floating tool bar is no document: it keeps its size, moves to the room that the tiling
    // left free below the editor and stays in front of it.
    EXPECT_EQ(toolBar->subWindow()->size(), toolBarPlace.size());
    expectInside(toolBar->subWindow(), "the tool bar");
    for (QMdiSubWindow *document : {explorer()->subWindow(), editor->subWindow()})
        EXPECT_FALSE(toolBar->subWindow()->geometry().intersects(document->geometry())) << qPrintable(document->windowTitle());
    const QList<QMdiSubWindow *> order = shell->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    EXPECT_EQ(order.last(), toolBar->subWindow());
}

TEST_F(WindowLayout, CascadeLeavesEveryToolWindowItsSize)
{
    makeShell({1000, 760});
    setWindowValue("ExplorerX", 0);
    setWindowValue("ExplorerY", 0);
    setWindowValue("ExplorerW", 720);
    setWindowValue("ExplorerH", 520);
    shell->BROWSEIMAGES();
    answers.fileAnswers.push_back({dir.filePath("one.dbf")});
    shell->NEWARCHIVE();
    EDITWIN *editor = openEditor({300, 200});
    QMdiSubWindow *explorerFrame = explorer()->subWindow();
    QMdiSubWindow *archiveFrame = archiveExplorers().at(0)->subWindow();
    QMdiSubWindow *editorFrame = editor->subWindow();
    const QSize explorerSize = explorerFrame->size();
    const QSize archiveSize = archiveFrame->size();
    const QSize editorSize = editorFrame->size();
    ASSERT_EQ(explorerSize, QSize(720, 520));

    shell->WINDOWCASCADE();
    QCoreApplication::processEvents();
    EXPECT_EQ(explorerFrame->size(), explorerSize);
    EXPECT_EQ(archiveFrame->size(), archiveSize);
    EXPECT_EQ(editorFrame->size(), editorSize);
    for (QMdiSubWindow *sub : {explorerFrame, archiveFrame, editorFrame})
        expectInside(sub, qPrintable(sub->windowTitle()));
    // A staircase: each window stands lower and further right than the one under it, the active
    // editor on top.
    const QList<QMdiSubWindow *> order = shell->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    QList<QMdiSubWindow *> documents;
    for (QMdiSubWindow *sub : order)
        if (sub != editor->editors()->toolBarWindow()->subWindow())
            documents.append(sub);
    ASSERT_EQ(documents.size(), 3);
    EXPECT_EQ(documents.last(), editorFrame);
    for (int i = 1; i < documents.size(); ++i) {
        EXPECT_GT(documents[i]->x(), documents[i - 1]->x());
        EXPECT_GT(documents[i]->y(), documents[i - 1]->y());
    }
    EXPECT_EQ(order.last(), editor->editors()->toolBarWindow()->subWindow());
    // The right of the staircase is free: the tool bar moves there, off the documents.
    for (QMdiSubWindow *sub : documents)
        EXPECT_FALSE(order.last()->geometry().intersects(sub->geometry())) << qPrintable(sub->windowTitle());
}

TEST_F(WindowLayout, ArrangingLeavesTheWindowInUseActiveOverAMaximisedExplorer)
{
    struct Step {
        const char *label;
        void (MAINSHELLWINDOW::*command)();
    };
    for (const Step &step : {Step{"cascade", &MAINSHELLWINDOW::WINDOWCASCADE}, Step{"tile", &MAINSHELLWINDOW::WINDOWTILE},
                             Step{"arrange", &MAINSHELLWINDOW::ARRANGEHORIZONTAL}}) {
        SCOPED_TRACE(step.label);
        makeShell({1000, 760});
        shell->BROWSEIMAGES();
        explorer()->subWindow()->showMaximized();
        QCoreApplication::processEvents();
        // An editor opened from a click in the maximised explorer, then the arrangement from
        // the editor's own "Window" menu.
        EDITWIN *editor = openEditor({300, 200});
        ASSERT_EQ(shell->mdiArea()->activeSubWindow(), editor->subWindow());
        ASSERT_TRUE(explorer()->subWindow()->isMaximized());
        (shell.get()->*step.command)();
        QCoreApplication::processEvents();
        EXPECT_FALSE(explorer()->subWindow()->isMaximized());
        EXPECT_EQ(shell->mdiArea()->activeSubWindow(), editor->subWindow())
            << "restoring the explorer made it the active window, with its menu";
        EXPECT_EQ(shell->shownMenu(), editor->menuTable());
    }
}

TEST_F(WindowLayout, ArchiveCloseAllClosesTheChildListAndLeavesTheArchivesOpen)
{
    makeShell({1000, 760});
    answers.fileAnswers.push_back({dir.filePath("one.dbf")});
    shell->NEWARCHIVE();
    answers.fileAnswers.push_back({dir.filePath("two.dbf")});
    shell->NEWARCHIVE();
    ASSERT_EQ(archiveExplorers().size(), 2u);
    shell->BROWSEIMAGES();
    QPointer<FILEEXPLORER> browser = explorer();
    QPointer<EDITWIN> editor = openEditor({100, 80});
    ASSERT_TRUE(browser && editor);

    ARCHIVEEXPLORER *archive = archiveExplorers()[1];
    shell->mdiArea()->setActiveSubWindow(archive->subWindow());
    ASSERT_TRUE(archive->menuTable()->raise(menus::archivesItem::CloseAll));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!browser || !browser->isVisible());
    EXPECT_TRUE(!editor || !editor->isVisible());
    EXPECT_TRUE(shell->childList().isEmpty());
    // Archive explorers are not in the child window list: both stay, with their archives open.
    EXPECT_EQ(archiveExplorers().size(), 2u);
    EXPECT_EQ(openArchiveList(), (QStringList{dir.filePath("one"), dir.filePath("two")}));
    EXPECT_TRUE(answers.messages.empty());

    // With only the two archives open it has nothing to close; "WindowTile" lays them out.
    ASSERT_TRUE(archive->menuTable()->raise(menus::archivesItem::CloseAll));
    EXPECT_EQ(archiveExplorers().size(), 2u);
    ASSERT_TRUE(archive->menuTable()->raise(menus::archivesItem::WindowTile));
    const QRect left = archiveExplorers()[0]->subWindow()->geometry();
    const QRect right = archiveExplorers()[1]->subWindow()->geometry();
    EXPECT_EQ(left.top(), 0);
    EXPECT_EQ(right.top(), 0);
    EXPECT_FALSE(left.intersects(right));
}

} // namespace
