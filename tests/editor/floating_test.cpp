// The floating histogram and tool-bar windows, their toggles and the focus list.
#include "editortesting.h"

#include "common/testimages.h"
#include "editor/histowin.h"
#include "editor/tbwin.h"
#include "foundation/menus/menus.h"
#include "platform/gui/commandmenu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>
#include <QTest>

using namespace editortest;

namespace {

class Floating : public EditorTest {
protected:
    // Activating one editor takes the focus from the one active before, and that loss is what puts
    // an editor on the focus list.
    void activate(EDITWIN *e) { shell->mdiArea()->setActiveSubWindow(e->subWindow()); }
};

TEST_F(Floating, FirstEditorBringsTheToolBarAndTheLastTakesThemAway)
{
    QPointer<EDITWIN> a = open(writeImage("a.png", img::RgbImage::filled(30, 20, 255, 0, 0)));
    ASSERT_TRUE(registry()->toolBarWindow());
    EXPECT_FALSE(registry()->histogramWindow());
    EXPECT_TRUE(a->menuTable()->action(menus::editorItem::ShowToolBar)->isChecked());
    EXPECT_FALSE(a->menuTable()->action(menus::editorItem::ShowHistograms)->isChecked());
    QToolBar *bar = registry()->toolBarWindow()->toolBar();
    EXPECT_EQ(registry()->toolBarWindow()->caption(), "Editor ToolBar");
    int buttons = 0;
    // Separators are actions of the bar as well, so they are left out of the count.
    for (QAction *act : bar->actions())
        buttons += act->isSeparator() ? 0 : 1;
    EXPECT_EQ(buttons, 12);
    // In front of the editors only, not of every window of the area (workspacefit_test).
    EXPECT_FALSE(registry()->toolBarWindow()->subWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    a->TOGGLEHISTOWIN();
    ASSERT_TRUE(registry()->histogramWindow());
    EXPECT_EQ(registry()->histogramWindow()->caption(), "Histogram: a.png");
    EXPECT_TRUE(a->menuTable()->action(menus::editorItem::ShowHistograms)->isChecked());

    QPointer<EDITWIN> b = open(writeImage("b.png", img::RgbImage::filled(30, 20, 0, 0, 255)));
    EXPECT_TRUE(b->menuTable()->action(menus::editorItem::ShowHistograms)->isChecked());
    EXPECT_EQ(registry()->histogramWindow()->caption(), "Histogram: b.png");
    // With a still open, closing b must leave both floating windows alone. Closing a, the last
    // editor, takes them away and switches both toggles off, which is why c later opens with
    // neither window.
    b->CLOSEEDITOR();
    flush();
    EXPECT_TRUE(registry()->histogramWindow());
    EXPECT_TRUE(registry()->toolBarWindow());
    a->CLOSEEDITOR();
    flush();
    EXPECT_FALSE(registry()->histogramWindow());
    EXPECT_FALSE(registry()->toolBarWindow());
    EXPECT_FALSE(registry()->histogramsToggle());
    EXPECT_FALSE(registry()->toolBarToggle());

    EDITWIN *c = open(writeImage("c.png", img::RgbImage::filled(30, 20, 0, 0, 255)));
    EXPECT_FALSE(registry()->toolBarWindow());
    EXPECT_FALSE(c->menuTable()->action(menus::editorItem::ShowHistograms)->isChecked());
    EXPECT_FALSE(c->menuTable()->action(menus::editorItem::ShowToolBar)->isChecked());
    // The window closed by its own close box comes back new.
    c->TOGGLETOOLBARWIN();
    ASSERT_TRUE(registry()->toolBarWindow());
    registry()->toolBarWindow()->closeWindow();
    EXPECT_FALSE(registry()->toolBarToggle());
    // Toggled again before the event loop has run, so the closed window may still be waiting for
    // deletion. The flush that follows must not take the new window or its toggle with it.
    c->TOGGLETOOLBARWIN();
    flush();
    EXPECT_TRUE(registry()->toolBarWindow());
    EXPECT_TRUE(registry()->toolBarToggle());
}

TEST_F(Floating, FocusListOrdersEditorsByTheirLastLossOfFocus)
{
    EDITWIN *a = open(writeImage("a.png", img::RgbImage::filled(30, 20, 10, 10, 10)));
    EDITWIN *b = open(writeImage("b.png", img::RgbImage::filled(30, 20, 20, 20, 20)));
    // Opening the editors may already have moved the focus between them, so the list starts empty
    // here.
    registry()->focusList().clear();
    // Repeated losses by the same editor must leave one entry, not three.
    for (int i = 0; i < 3; ++i)
        a->FOCUSCHANGE(false);
    ASSERT_EQ(registry()->focusList().size(), 1);
    activate(a);
    activate(b); // a loses the focus
    shell->mdiArea()->setActiveSubWindow(registry()->toolBarWindow()->subWindow()); // b loses it
    ASSERT_EQ(registry()->focusList().size(), 2);
    // The latest loss stands last: a lost the focus to b, then b lost it to the tool bar. The tool
    // bar therefore works on b.
    EXPECT_EQ(registry()->focusList()[0].data(), a);
    EXPECT_EQ(registry()->focusList()[1].data(), b);

    // A tool-bar button acts on b and gives it the focus back.
    const img::RgbImage before = b->image();
    QToolBar *bar = registry()->toolBarWindow()->toolBar();
    QAction *mirror = nullptr;
    for (QAction *act : bar->actions())
        if (act->toolTip() == "Mirror")
            mirror = act;
    ASSERT_NE(mirror, nullptr);
    // The click goes to the button itself, so the bar's own wiring is exercised along with the
    // command.
    QTest::mouseClick(bar->widgetForAction(mirror), Qt::LeftButton);
    EXPECT_EQ(b->undoList().size(), 1u);
    EXPECT_EQ(b->undoList()[0].label, "Mirroring");
    EXPECT_TRUE(a->undoList().empty());
    EXPECT_EQ(shell->mdiArea()->activeSubWindow(), b->subWindow());

    // Commands the floating windows do not forward go nowhere.
    registry()->toolBarWindow()->menuTable()->raise(menus::editorItem::InvertColors); // Invert Colors is forwarded
    // Mirroring left one snapshot and inverting adds a second. The count staying at 2 after the
    // next command shows that it never reached the editor.
    EXPECT_EQ(b->undoList().size(), 2u);
    registry()->toolBarWindow()->menuTable()->raise(menus::editorItem::SwapRedBlue); // Swap red and blue is not
    EXPECT_EQ(b->undoList().size(), 2u);

    // A closed editor leaves the list and never comes back.
    b->CLOSE();
    b->FOCUSCHANGE(false);
    ASSERT_EQ(registry()->focusList().size(), 1);
    EXPECT_EQ(registry()->focusList()[0].data(), a);
}

TEST_F(Floating, HistogramToggleThroughTheFloatingMenus)
{
    EDITWIN *a = open(writeImage("a.png", img::RgbImage::filled(30, 20, 10, 10, 10)));
    // Puts a on the focus list, so that the floating menus have an editor to send their commands
    // to.
    a->FOCUSCHANGE(false);
    registry()->toolBarWindow()->menuTable()->raise(menus::editorItem::ShowHistograms);
    ASSERT_TRUE(registry()->histogramWindow());
    // The histogram window is closed by a command from its own menu, so it must not be destroyed
    // while that command still runs. The flush completes the deletion.
    registry()->histogramWindow()->menuTable()->raise(menus::editorItem::ShowHistograms);
    flush();
    EXPECT_FALSE(registry()->histogramWindow());
    EXPECT_FALSE(registry()->histogramsToggle());
}

TEST_F(Floating, OpenWorksWithAnEmptyFocusList)
{
    open(writeImage("a.png", img::RgbImage::filled(8, 8, 1, 1, 1)));
    registry()->focusList().clear();
    // "Open an image file" reaches the shell, which this test shell does not have: dropped quietly.
    EXPECT_FALSE(registry()->toolBarWindow()->menuTable()->raise(menus::editorItem::Open));
    EXPECT_TRUE(answers.messages.empty());
}

} // namespace
