// Editor windows stay inside the workspace: a zoom or a new size keeps the window's size rule and
// moves it back inside where it would run past the area; a maximised editor stays maximised
// after its picture changes size. The floating tool bar stands in front of the editors only and
// opens where it covers no window's controls.
#include "editortesting.h"

#include "common/testimages.h"
#include "editor/editorcanvas.h"
#include "editor/mdiframe.h"
#include "editor/tbwin.h"
#include "foundation/menus/menus.h"
#include "operations/rotatewin.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

using namespace editortest;

namespace {

class WorkspaceFit : public EditorTest {
protected:
    QRect room() const { return QRect(QPoint(0, 0), shell->mdiArea()->contentsRect().size()); }
    // The area's own scroll bars: shown only while a window lies outside it.
    bool areaScrolls() const
    {
        return shell->mdiArea()->horizontalScrollBar()->isVisible() || shell->mdiArea()->verticalScrollBar()->isVisible();
    }
    // Whether a lies above b in the area's stacking order.
    bool above(const QMdiSubWindow *a, const QMdiSubWindow *b) const
    {
        const QList<QMdiSubWindow *> order = shell->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        return order.indexOf(const_cast<QMdiSubWindow *>(a)) > order.indexOf(const_cast<QMdiSubWindow *>(b));
    }
};

img::RgbImage picture(int width, int height)
{
    return testimages::byRule(width, height, [](int x, int y, uint8_t *p) {
        p[0] = uint8_t(x);
        p[1] = uint8_t(y);
        p[2] = 90;
    });
}

TEST_F(WorkspaceFit, AZoomNearTheEdgesKeepsTheSizeRuleAndMovesTheWindowInside)
{
    struct Case {
        const char *label;
        QPoint moveTo; // where the user left the window before zooming, from the far corner
        int zoomIndex;
    };
    const std::vector<Case> cases = {
        {"near the right edge, 2:1", {-60, 40}, 5},
        {"near the bottom right corner, 3:1", {-40, -30}, 6},
        {"at the top left, 4:1", {0, 0}, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EDITWIN *e = open(writeImage("p.png", picture(200, 150)));
        QMdiSubWindow *sub = e->subWindow();
        const QRect r = room();
        const QPoint at(c.moveTo.x() < 0 ? r.right() + c.moveTo.x() - sub->width() + 1 + 50 : c.moveTo.x(),
                        c.moveTo.y() < 0 ? r.bottom() + c.moveTo.y() - sub->height() + 1 + 40 : c.moveTo.y());
        sub->move(std::max(0, at.x()), std::max(0, at.y()));
        e->CHANGEVIEW(c.zoomIndex);
        QCoreApplication::processEvents();
        // The size rule: the window is the view plus frame and bars, the view no larger than the area.
        EXPECT_EQ(sub->size(), e->windowSize());
        EXPECT_LE(e->viewSize().width(), r.width());
        EXPECT_TRUE(r.contains(sub->geometry())) << "window " << sub->geometry().x() << "," << sub->geometry().y()
                                                 << " " << sub->width() << "x" << sub->height();
        EXPECT_FALSE(areaScrolls());
        // Zooming back out leaves the window where it was moved to: it only moves when it must.
        const QPoint afterZoom = sub->pos();
        e->CHANGEVIEW(4);
        EXPECT_EQ(sub->pos(), afterZoom);
        e->closeWindow();
        flush();
    }
}

TEST_F(WorkspaceFit, AMaximisedEditorStaysMaximisedWhenItsPictureChangesSize)
{
    EDITWIN *e = open(writeImage("wide.png", picture(300, 120)));
    QMdiSubWindow *sub = e->subWindow();
    sub->showMaximized();
    QCoreApplication::processEvents();
    const QRect maximised = sub->geometry();
    answerDialog<ROTATEWIN>([](ROTATEWIN *d) {
        chooseEntry(d->rotationList(), 2);
        d->angleEdit()->setText("30");
    }, "PBAPPLY");
    e->ROTATEIMAGE();
    QCoreApplication::processEvents();
    ASSERT_NE(QSize(e->imageWidth(), e->imageHeight()), QSize(300, 120)) << "the rotation did not change the size";
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(sub->geometry(), maximised) << "a strip of the area shows beside the editor";
    // The picture is laid out anew inside the maximised window.
    EXPECT_EQ(e->canvas()->size(), e->viewSize());
    EXPECT_TRUE(e->rect().contains(e->pictureArea()));
}

TEST_F(WorkspaceFit, AnEditorOpenedOverAMaximisedExplorerKeepsItsOwnSizeAndPlace)
{
    // The shell with its menu, as the program has it, and the explorer, maximised, as the user
    // leaves it before clicking a thumbnail.
    shell->setMenuTable(menus::EMPTYSHELLMENU());
    auto *explorer = new gui::ChildWindow(shell.get());
    explorer->setCaption("Image Browser");
    explorer->showWindow(Qt::WindowMaximized);
    QCoreApplication::processEvents();
    ASSERT_TRUE(explorer->subWindow()->isMaximized());

    for (const QSize size : {QSize(200, 150), QSize(30, 20)}) {
        SCOPED_TRACE(QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        EDITWIN *e = open(writeImage("p.png", picture(size.width(), size.height())));
        QMdiSubWindow *sub = e->subWindow();
        QCoreApplication::processEvents();
        // Without a maximise box the editor is not maximised: it has the size that shows its
        // picture, centred in the area, in front of the explorer.
        EXPECT_FALSE(sub->isMaximized());
        EXPECT_EQ(sub->size(), e->windowSize());
        EXPECT_EQ(sub->pos(), e->CENTERWITHINOWNER());
        EXPECT_EQ(shell->mdiArea()->activeSubWindow(), sub);
        EXPECT_TRUE(above(sub, explorer->subWindow()));
        // The picture fills the window from its top-left corner, no white beside it, except
        // right of a picture narrower than the smallest window.
        EXPECT_EQ(e->canvas()->geometry(), QRect(QPoint(0, 0), e->viewSize()));
        EXPECT_EQ(e->size().height(), e->viewSize().height());
        EXPECT_EQ(e->size().width(), std::max(e->viewSize().width(), 40 - (sub->width() - e->width())));
        EXPECT_TRUE(explorer->subWindow()->isMaximized()) << "the explorer behind it stays maximised";
        e->closeWindow();
        flush();
    }
}

TEST_F(WorkspaceFit, TheToolBarStandsInFrontOfTheEditorsOnly)
{
    EDITWIN *e = open(writeImage("p.png", picture(200, 150)));
    TBWIN *tb = registry()->toolBarWindow();
    ASSERT_NE(tb, nullptr);
    // Another tool window, such as the explorer, brought forward covers the tool bar.
    auto *other = new gui::ChildWindow(shell.get());
    other->setCaption("Explorer");
    other->showWindow();
    other->subWindow()->setGeometry(room());
    shell->mdiArea()->setActiveSubWindow(other->subWindow());
    QCoreApplication::processEvents();
    EXPECT_TRUE(above(other->subWindow(), tb->subWindow()));
    // Activating the editor brings the tool bar in front of it again.
    shell->mdiArea()->setActiveSubWindow(e->subWindow());
    QCoreApplication::processEvents();
    EXPECT_TRUE(above(e->subWindow(), other->subWindow()));
    EXPECT_TRUE(above(tb->subWindow(), e->subWindow()));
}

TEST_F(WorkspaceFit, TheToolBarOpensWhereItCoversNoWindowsControls)
{
    struct Case {
        const char *label;
        QRect other; // a tool window already open, as a share of the room (in tenths)
        bool maximisedEditor;
    };
    const std::vector<Case> cases = {
        {"an explorer over the left", {0, 0, 6, 10}, false},
        {"an explorer over the right half", {5, 0, 5, 10}, false},
        {"an explorer over the top", {0, 0, 10, 6}, false},
        {"a maximised editor with a small picture", {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QRect r = room();
        QPointer<gui::ChildWindow> other;
        if (!c.maximisedEditor) {
            other = new gui::ChildWindow(shell.get());
            other->showWindow();
            other->subWindow()->setGeometry(r.width() * c.other.x() / 10, r.height() * c.other.y() / 10,
                                            r.width() * c.other.width() / 10, r.height() * c.other.height() / 10);
        }
        // The editor opens centred; the tool bar comes with it (the last editor of the case before
        // took it away).
        registry()->setToolBarToggle(true);
        EDITWIN *e = open(writeImage("p.png", picture(120, 90)));
        if (c.maximisedEditor) {
            // Shown anew over the maximised editor: off, then on again.
            e->subWindow()->showMaximized();
            QCoreApplication::processEvents();
            e->TOGGLETOOLBARWIN();
            flush();
            e->TOGGLETOOLBARWIN();
        }
        QCoreApplication::processEvents();
        TBWIN *tb = registry()->toolBarWindow();
        ASSERT_NE(tb, nullptr);
        const QRect bar = tb->subWindow()->geometry();
        EXPECT_TRUE(r.contains(bar));
        if (other) {
            EXPECT_FALSE(bar.intersects(other->subWindow()->geometry()));
        }
        const QRect picture = c.maximisedEditor
                                  ? e->pictureArea().translated(e->mapTo(e->subWindow()->parentWidget(), QPoint()))
                                  : e->subWindow()->geometry();
        EXPECT_FALSE(bar.intersects(picture)) << "the tool bar covers the editor";
        e->closeWindow();
        if (other)
            delete other->subWindow();
        flush();
    }
}

} // namespace
