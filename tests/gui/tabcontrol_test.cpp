/*
 * Checks that a tab control shows one page at a time: pages made as top-level windows are
 * appended, the first appears with the window, and choosing another index swaps pages.
 */
#include "platform/gui/tabcontrol.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

TEST(TabControl, OnlyTheChosenPageShows)
{
    QWidget window;
    auto *tabs = new gui::TabControl(&window);
    tabs->resize(300, 200);
    QWidget *pages[3];
    for (int i = 0; i < 3; ++i) {
        pages[i] = new QWidget;
        pages[i]->setWindowFlags(Qt::Window); // pages are dialogs, windows of their own until placed
        EXPECT_EQ(tabs->appendPage(pages[i], QStringLiteral("Page %1").arg(i + 1)), i);
    }
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(pages[0]->isVisible());
    EXPECT_FALSE(pages[1]->isVisible());
    EXPECT_FALSE(pages[2]->isVisible());
    // Appending has to turn a page from a window into a child.
    EXPECT_FALSE(pages[1]->isWindow());

    tabs->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_FALSE(pages[0]->isVisible());
    EXPECT_TRUE(pages[2]->isVisible());
}
