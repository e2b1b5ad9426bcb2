// Which child of the shell's MDI area is maximised when another takes the activation: a
// maximised child hands its state on to a child that can be maximised, as MDI frames do; a child
// without a maximise box opens at its own size in front of it.
#include "platform/gui/childwindow.h"
#include "platform/gui/shellwindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

TEST(MdiActivation, AMaximisedChildHandsItsStateOnOnlyToAChildWithAMaximiseBox)
{
    struct Case {
        const char *label;
        bool maximiseBox;
        bool newMaximised;
        bool oldMaximised;
    };
    const Case cases[] = {
        {"a tool window with a maximise box", true, true, false},
        {"a window without one (an editor)", false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        gui::ShellWindow shell;
        shell.resize(900, 700);
        shell.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
        auto *first = new gui::ChildWindow(&shell);
        first->showWindow(Qt::WindowMaximized);
        QCoreApplication::processEvents();
        ASSERT_TRUE(first->subWindow()->isMaximized());

        auto *second = new gui::ChildWindow(&shell);
        QMdiSubWindow *sub = second->subWindow();
        if (!c.maximiseBox)
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                | Qt::WindowCloseButtonHint);
        const QRect own(40, 30, 220, 160);
        sub->setGeometry(own);
        second->showWindow();
        QCoreApplication::processEvents();
        EXPECT_EQ(shell.mdiArea()->activeSubWindow(), sub);
        EXPECT_EQ(sub->isMaximized(), c.newMaximised);
        EXPECT_EQ(first->subWindow()->isMaximized(), c.oldMaximised);
        if (!c.newMaximised) {
            EXPECT_EQ(sub->geometry(), own);
        }
        const QList<QMdiSubWindow *> order = shell.mdiArea()->subWindowList(QMdiArea::StackingOrder);
        EXPECT_EQ(order.last(), sub) << "the new child is in front";

        // Back to the first: it is maximised again (handed back, or never left), the second not.
        shell.mdiArea()->setActiveSubWindow(first->subWindow());
        QCoreApplication::processEvents();
        EXPECT_TRUE(first->subWindow()->isMaximized());
        EXPECT_FALSE(sub->isMaximized());
    }
}

} // namespace
