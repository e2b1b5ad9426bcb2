/*
 * Checks how commands, given as event names, travel from a window through its owners, and how
 * menus, accelerators and toolbar buttons feed into that path by item id. Small test windows
 * append a string to their call list for each command handler that runs, so a test sees both who
 * handled a command and that nobody else did. Tests build a shell first, hang children or plain
 * windows below it, then dispatch or trigger and compare the lists. The last test covers the
 * conversion between lower-left and top-left coordinates.
 */
#include "platform/gui/childwindow.h"
#include "platform/gui/commandmenu.h"
#include "platform/gui/coords.h"
#include "platform/gui/dispatch.h"
#include "platform/gui/shellwindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QToolBar>

namespace {

// Handlers are Q_INVOKABLE so that they can be found by name through the meta-object. Since this
// Q_OBJECT class lives in a source file, the moc output has to be included at the end.
class TestShell : public gui::ShellWindow {
    Q_OBJECT
public:
    QStringList calls;
    // Keeps the pointer ADD2CHILD received, to show that an object argument arrives intact.
    QObject *added = nullptr;
    Q_INVOKABLE void HELPINDEX() { calls << "shell:HELPINDEX"; }
    Q_INVOKABLE void EXITAPPLICATION() { calls << "shell:EXITAPPLICATION"; }
    Q_INVOKABLE void SAVEIMAGE() { calls << "shell:SAVEIMAGE"; }
    Q_INVOKABLE void ADD2CHILD(QWidget *w) { added = w; calls << "shell:ADD2CHILD"; }
    Q_INVOKABLE void SHOWHELPTOPIC(const QString &topic) { calls << "shell:" + topic; }
    // Leaves no entry in calls; its only effect is the result.
    Q_INVOKABLE int twice(int n) { return 2 * n; }
};

// SAVEIMAGE exists here and in the shell, which shows that the nearest handler wins.
class TestChild : public gui::ChildWindow {
    Q_OBJECT
public:
    using gui::ChildWindow::ChildWindow;
    QStringList calls;
    Q_INVOKABLE void SAVEIMAGE() { calls << "child:SAVEIMAGE"; }
    // A method of the command's name that needs arguments is not a command handler.
    Q_INVOKABLE void HELPINDEX(int) { calls << "child:HELPINDEX(int)"; }
};

// Derives straight from QWidget and offers its handler as a slot, so dispatch is shown to need
// neither a gui base class nor Q_INVOKABLE.
class Plain : public QWidget {
    Q_OBJECT
public:
    QStringList calls;
public slots:
    void PBREFRESH() { calls << "plain:PBREFRESH"; }
};

// Items pair an event name with an id: the name is dispatched, the id is what accelerators and
// toolbar buttons refer to. TestShell defines no OPENARCHIVE, which gives the menu test an
// unhandled item.
gui::MenuTable shellMenu()
{
    using gui::MenuItem;
    gui::MenuTable t;
    t.name = "EMPTYSHELLMENU";
    t.popups = {
        MenuItem::popup("&Actions", "_ACTIONS", 14954,
                        {MenuItem::popup("&Image Archives", "MEDIACATALOGS", 14959,
                                         {MenuItem::item("&Open archive database", "OPENARCHIVE", 14960)}),
                         MenuItem::line(), MenuItem::item("&Exit\tAlt+X", "EXITAPPLICATION", 14967)}),
        MenuItem::popup("&Window", "_WINDOW", 14968, {MenuItem::item("&Cascade", "WINDOWCASCADE", 14970)}),
        MenuItem::popup("&Help", "_HELP", 14974, {MenuItem::item("&Index\tF1", "HELPINDEX", 14975)}),
    };
    // Counted from zero, so 1 picks &Window.
    t.windowPopupPosition = 1;
    return t;
}

// The three items cover the three outcomes when dispatch starts at the child: handled there,
// handled by the shell, and dropped.
gui::MenuTable childMenu()
{
    using gui::MenuItem;
    gui::MenuTable t;
    t.name = "EDITORMENU";
    t.popups = {MenuItem::popup("&File", "_FILE", 14996,
                                {MenuItem::item("&Save", "SAVEIMAGE", 14998),
                                 MenuItem::item("&Index", "HELPINDEX", 15068),
                                 MenuItem::item("&Nothing", "NOBODYHASTHIS", 15099)})};
    return t;
}

TEST(Dispatch, CommandGoesUpTwoOwnersAndIsDroppedWhenNobodyHasIt)
{
    TestShell shell;
    auto *child = new TestChild(&shell);
    Plain dialogLike; // a window opened by the child, owned by it
    // dialogLike has no Qt parent, so the owner link alone connects it to the child.
    gui::setOwner(&dialogLike, child);

    EXPECT_EQ(gui::ownerOf(child), &shell);
    EXPECT_EQ(gui::ownerOf(&dialogLike), child);

    // expected is the object dispatchCommand returns, null for a dropped command; call is the
    // single entry that must be recorded, null for none.
    struct Case { QObject *start; const char *event; QObject *expected; const char *call; };
    const Case cases[] = {
        {&dialogLike, "PBREFRESH", &dialogLike, "plain:PBREFRESH"},
        {&dialogLike, "SAVEIMAGE", child, "child:SAVEIMAGE"},
        {&dialogLike, "EXITAPPLICATION", &shell, "shell:EXITAPPLICATION"},
        // the child's HELPINDEX(int) is no command; the shell's HELPINDEX() is
        {&dialogLike, "HELPINDEX", &shell, "shell:HELPINDEX"},
        {&dialogLike, "NOBODYHASTHIS", nullptr, nullptr},
        {child, "PBREFRESH", nullptr, nullptr}, // owners only, never down
    };
    for (const Case &c : cases) {
        shell.calls.clear();
        child->calls.clear();
        dialogLike.calls.clear();
        EXPECT_EQ(gui::dispatchCommand(c.start, c.event), c.expected) << c.event;
        // Joining the three lists also catches a command that ran in a second window after the
        // first had handled it.
        const QStringList all = shell.calls + child->calls + dialogLike.calls;
        if (c.call)
            EXPECT_EQ(all, QStringList{c.call}) << c.event;
        else
            EXPECT_TRUE(all.isEmpty()) << c.event;
    }
}

namespace {

// The messages of the dropped-command category while it lives.
class DroppedCommandLog {
public:
    // The Qt message handler is process-wide, so the previous one is kept and put back by the
    // destructor.
    DroppedCommandLog() { previous_ = qInstallMessageHandler(&DroppedCommandLog::handle); }
    ~DroppedCommandLog() { qInstallMessageHandler(previous_); }
    // Static because a message handler is a plain function without an object. The list therefore
    // outlives each instance, and a test clears it before use.
    static QStringList &lines()
    {
        static QStringList captured;
        return captured;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &text)
    {
        // The category may be null, so it is tested before the comparison.
        if (context.category && QLatin1String(context.category) == QLatin1String("lumetra.gui.droppedcommands"))
            lines() << text;
    }
    QtMessageHandler previous_ = nullptr;
};

} // namespace

TEST(Dispatch, ADroppedCommandIsLoggedInADeveloperBuild)
{
    TestShell shell;
    auto *child = new TestChild(&shell);
    DroppedCommandLog log;
    DroppedCommandLog::lines().clear();

    EXPECT_EQ(gui::dispatchCommand(child, "EXITAPPLICATION"), &shell);
    EXPECT_TRUE(DroppedCommandLog::lines().isEmpty()) << "a command that is handled is not logged";

    // One letter short of the real event name, so neither the child nor the shell has a handler.
    EXPECT_EQ(gui::dispatchCommand(child, "EXITAPPLICATIN"), nullptr);
    EXPECT_TRUE(shell.calls == QStringList{"shell:EXITAPPLICATION"}) << "the user sees nothing of the drop";
#ifndef NDEBUG
    // One line for the whole dispatch, although both the child and the shell were asked. With
    // NDEBUG defined nothing is logged.
    ASSERT_EQ(DroppedCommandLog::lines().size(), 1);
    EXPECT_TRUE(DroppedCommandLog::lines().front().contains("\"EXITAPPLICATIN\"")) << DroppedCommandLog::lines().front().toStdString();
    // The line names the class of the window where the command started.
    EXPECT_TRUE(DroppedCommandLog::lines().front().contains("TestChild"));
#else
    EXPECT_TRUE(DroppedCommandLog::lines().isEmpty());
#endif
}

TEST(Dispatch, OwnerLinkDiesWithTheOwner)
{
    Plain window;
    {
        Plain owner;
        gui::setOwner(&window, &owner);
        EXPECT_EQ(gui::ownerOf(&window), &owner);
    }
    // The owner was destroyed at the end of the inner block; the link must read as null instead of
    // dangling, and dispatch then ends at the window itself.
    EXPECT_EQ(gui::ownerOf(&window), nullptr);
    EXPECT_EQ(gui::dispatchCommand(&window, "HELPINDEX"), nullptr);
}

TEST(Dispatch, CallOwnerWithArgumentsAndResult)
{
    TestShell shell;
    auto *child = new TestChild(&shell);
    // The variant is made as QWidget * to match the parameter type of ADD2CHILD, since child
    // itself is a TestChild *.
    EXPECT_TRUE(gui::callOwner(child, "ADD2CHILD", {QVariant::fromValue<QWidget *>(child)}));
    EXPECT_EQ(shell.added, child);
    EXPECT_TRUE(gui::callOwner(child, "SHOWHELPTOPIC", {QString("Wizards")}));
    QVariant result;
    EXPECT_TRUE(gui::callOwner(child, "twice", {21}, &result));
    EXPECT_EQ(result.toInt(), 42);
    // Only two entries, because twice() records nothing.
    EXPECT_EQ(shell.calls, (QStringList{"shell:ADD2CHILD", "shell:Wizards"}));
    // Missing methods and wrong argument counts are refused, not crashed on.
    EXPECT_FALSE(gui::callOwner(child, "NOSUCH"));
    // The method exists but takes one argument, and none is given.
    EXPECT_FALSE(gui::callOwner(child, "SHOWHELPTOPIC"));
    EXPECT_FALSE(gui::callOwner(&shell, "HELPINDEX")); // the shell has no owner
    // sendUp walks further than the direct owner.
    Plain grandchild;
    gui::setOwner(&grandchild, child);
    // callOwner asks the direct owner only: that is child, which has no SHOWHELPTOPIC. sendUp goes
    // on to the shell.
    EXPECT_FALSE(gui::callOwner(&grandchild, "SHOWHELPTOPIC", {QString("x")}));
    EXPECT_TRUE(gui::sendUp(&grandchild, "SHOWHELPTOPIC", {QString("Quick Start")}));
    EXPECT_EQ(shell.calls.last(), "shell:Quick Start");
}

TEST(Menus, ActionsCarryEventAndIdAndRunThroughTheOwners)
{
    TestShell shell;
    // Keys are tied to item ids, not to event names; the event comes from the menu item with that
    // id.
    gui::AcceleratorTable acc{"EMPTYSHELLMENU_ACCELERATOR", {{"Alt+X", 14967}, {"F1", 14975}}};
    gui::CommandMenu *menu = shell.setMenuTable(shellMenu(), &acc);
    ASSERT_EQ(menu->popups().size(), 3);
    EXPECT_EQ(menu->popups()[0]->title(), "&Actions");
    EXPECT_EQ(menu->windowPopup(), menu->popups()[1]);
    EXPECT_EQ(shell.menuBar()->actions().size(), 3);

    QAction *exit = menu->action(14967);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->property("event").toString(), "EXITAPPLICATION");
    EXPECT_EQ(exit->data().toInt(), 14967);
    EXPECT_EQ(exit->text(), "&Exit\tAlt+X");
    ASSERT_NE(menu->action(14960), nullptr); // nested popup items are bound too
    EXPECT_EQ(menu->action(14960)->property("event").toString(), "OPENARCHIVE");

    // Runs the whole path: the action's event is dispatched from the shell, which handles it
    // itself.
    exit->trigger();
    EXPECT_EQ(shell.calls, QStringList{"shell:EXITAPPLICATION"});
    // A command without a handler is dropped.
    EXPECT_FALSE(menu->raise(14960));
    // A disabled item is not raised by its id.
    exit->setEnabled(false);
    EXPECT_FALSE(menu->raise(14967));
    // Still the one entry from the trigger above, so neither refused raise reached a handler.
    EXPECT_EQ(shell.calls.size(), 1);

    ASSERT_EQ(menu->acceleratorActions().size(), 2);
    EXPECT_EQ(menu->acceleratorActions()[1]->shortcut(), QKeySequence("F1"));
    // F1 leads to id 14975, whose event is HELPINDEX.
    menu->acceleratorActions()[1]->trigger();
    EXPECT_EQ(shell.calls.last(), "shell:HELPINDEX");
}

TEST(Menus, ActiveChildShowsItsMenuAndItsCommandsStartAtTheChild)
{
    TestShell shell;
    shell.setMenuTable(shellMenu());
    shell.resize(600, 400);
    shell.show();
    auto *child = new TestChild(&shell);
    child->setCaption("photo.jpg");
    gui::CommandMenu *menu = child->setMenuTable(childMenu());
    child->showWindow();
    // Lets the pending show and activation events run before the active child is queried.
    QCoreApplication::processEvents();
    ASSERT_EQ(shell.activeChild(), child);
    EXPECT_EQ(shell.shownMenu(), menu);
    // The child's single popup replaces the shell's three; the two menus are not merged.
    ASSERT_EQ(shell.menuBar()->actions().size(), 1);
    EXPECT_EQ(shell.menuBar()->actions()[0]->text(), "&File");

    // The first command stops at the child. The second passes it, as its HELPINDEX(int) does not
    // count, and reaches the shell. The third is dropped.
    menu->action(14998)->trigger();
    menu->action(15068)->trigger();
    menu->action(15099)->trigger();
    EXPECT_EQ(child->calls, QStringList{"child:SAVEIMAGE"});
    EXPECT_EQ(shell.calls, QStringList{"shell:HELPINDEX"});

    child->closeWindow();
    // No event loop runs here to carry out deferred deletions, so they are delivered by hand. The
    // child pointer is not used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shell.childWindows().isEmpty());
    EXPECT_EQ(shell.shownMenu(), shell.menuTable());
}

TEST(Menus, WindowPopupListsTheChildren)
{
    TestShell shell;
    gui::CommandMenu *menu = shell.setMenuTable(shellMenu());
    shell.resize(600, 400);
    shell.show();
    auto *a = new TestChild(&shell);
    a->setCaption("first");
    a->showWindow();
    auto *b = new TestChild(&shell);
    b->setCaption("second");
    b->showWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(shell.childWindows(), (QList<gui::ChildWindow *>{a, b}));

    QMenu *popup = menu->windowPopup();
    // Emitted by hand because the window list is filled in on this signal; the popup need not
    // open.
    emit popup->aboutToShow();
    // Reads the popup anew on each call, as the entries can change whenever the signal is emitted.
    // Only actions marked windowList count, and separators are left out.
    auto listed = [popup] {
        QList<QAction *> list;
        for (QAction *act : popup->actions()) {
            if (act->property("windowList").toBool() && !act->isSeparator())
                list << act;
        }
        return list;
    };
    QStringList texts;
    for (QAction *act : listed())
        texts << act->text();
    EXPECT_EQ(texts, (QStringList{"&1 first", "&2 second"}));
    // The second child was shown last, so it is the active one and carries the check mark.
    EXPECT_TRUE(listed()[1]->isChecked());
    // Showing the popup again does not repeat the list.
    emit popup->aboutToShow();
    ASSERT_EQ(listed().size(), 2);
    listed()[0]->trigger();
    EXPECT_EQ(shell.activeChild(), a);
}

TEST(Menus, ToolBarButtonsRaiseMenuItemsWithImagesFromTheStrip)
{
    TestShell shell;
    gui::CommandMenu *menu = shell.setMenuTable(shellMenu());
    QPixmap strip(48, 16);
    strip.fill(Qt::white);
    {
        QPainter p(&strip);
        // Paints only the middle of three 16-pixel cells. Pixel (8, 8) of images[1] is strip pixel
        // (24, 8), so a wrong cutting offset would show up as white.
        p.fillRect(16, 0, 16, 16, Qt::red);
    }
    const QList<QPixmap> images = gui::cutStrip(strip, 16, 16);
    ASSERT_EQ(images.size(), 3);
    EXPECT_EQ(images[1].toImage().pixelColor(8, 8), QColor(Qt::red));

    gui::ToolBarTable table;
    table.strip = "MAINRIBBON";
    // Each entry gives the image index in the strip, the menu item id and the tooltip; the
    // separator uses -1 and 0 for the first two. Image order and button order differ on purpose of
    // the check: the first button takes image 1.
    table.buttons = {{1, 14975, "Help"}, {-1, 0, {}, true}, {0, 14967, "Exit"}};
    QToolBar *bar = shell.setToolBarTable(table, strip);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 3);
    EXPECT_TRUE(bar->actions()[1]->isSeparator());
    EXPECT_EQ(bar->actions()[0]->toolTip(), "Help");
    EXPECT_FALSE(bar->actions()[0]->icon().isNull());
    // The buttons hold only ids, so the events recorded below come from the menu table set
    // earlier.
    bar->actions()[0]->trigger();
    bar->actions()[2]->trigger();
    EXPECT_EQ(shell.calls, (QStringList{"shell:HELPINDEX", "shell:EXITAPPLICATION"}));
    (void)menu;
}

// Top-left y is client height - lower-left y - control height: 400 - 20 - 50 = 330. The same
// formula converts back, 400 - 330 - 50 = 20, while x is unchanged.
TEST(Coordinates, LowerLeftAndTopLeftConvert)
{
    struct Case { int clientHeight; QPoint origin; QSize size; QRect topLeft; };
    const Case cases[] = {
        {400, {0, 0}, {100, 50}, {0, 350, 100, 50}},
        {400, {10, 20}, {100, 50}, {10, 330, 100, 50}},
        {400, {0, 350}, {100, 50}, {0, 0, 100, 50}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(gui::fromLowerLeft(c.clientHeight, c.origin, c.size), c.topLeft);
        EXPECT_EQ(gui::toLowerLeft(c.clientHeight, c.topLeft), c.origin);
    }
    QWidget owner;
    owner.resize(300, 200);
    QWidget control(&owner);
    // The client height is taken from the owner: 200 - 10 - 20 = 170 from the top.
    gui::placeLowerLeft(&control, &owner, {5, 10}, {50, 20});
    EXPECT_EQ(control.geometry(), QRect(5, 170, 50, 20));
    EXPECT_EQ(gui::lowerLeftOrigin(&control, &owner), QPoint(5, 10));
}

} // namespace

#include "dispatch_test.moc"
