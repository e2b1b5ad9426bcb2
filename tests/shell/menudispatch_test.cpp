// The tools' menus in use inside the shell: accelerators fire (no mnemonic takes their keys),
// commands a tool lacks reach the shell, and "Close All" from an editor's own menu closes it.
#include "shelltesting.h"

#include "platform/gui/commandmenu.h"
#include "platform/gui/uiseam.h"
#include "shell/mainshellwindow.h"
#include "foundation/menus/menus.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A tool window answering some events of its menu, as the tools do.
class FakeTool : public gui::ChildWindow {
    Q_OBJECT
public:
    FakeTool(gui::ShellWindow *shell, const gui::MenuTable &menu, const gui::AcceleratorTable &keys)
        : gui::ChildWindow(shell)
    {
        setMenuTable(menu, &keys);
        resize(300, 200);
    }
    QStringList ran;
    Q_INVOKABLE void INVERTCOLORS() { ran.append("INVERTCOLORS"); }
    Q_INVOKABLE void HISTEQUALIZE() { ran.append("HISTEQUALIZE"); }
    Q_INVOKABLE void VIEWORIGINALIMAGE() { ran.append("VIEWORIGINALIMAGE"); }
    Q_INVOKABLE void HELPINDEX() { ran.append("HELPINDEX"); }
    Q_INVOKABLE void REMOVEFILE() { ran.append("REMOVEFILE"); }
};

class MenuDispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        shelltest::clearSettings();
        shell.resize(800, 600);
        shell.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
    }
    void TearDown() override { shelltest::clearSettings(); }

    FakeTool *open(const gui::MenuTable &menu, const gui::AcceleratorTable &keys)
    {
        auto *tool = new FakeTool(&shell, menu, keys);
        tool->showWindow();
        shell.ADD2CHILD(tool);
        QCoreApplication::processEvents();
        return tool;
    }

    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scoped{&answers};
    MAINSHELLWINDOW shell{nullptr, nullptr, ToolSet{}};
};

TEST_F(MenuDispatch, EditorAltKeysReachTheirCommands)
{
    FakeTool *editor = open(menus::EDITORMENU(), menus::EDITORMENU_ACCELERATOR());
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_V, Qt::AltModifier);
    QTest::keyClick(editor, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(editor->ran, (QStringList{"INVERTCOLORS", "HISTEQUALIZE"}));
}

TEST_F(MenuDispatch, ArchiveAltVViewsTheOriginal)
{
    FakeTool *archive = open(menus::ARCHIVESMENU(), menus::ARCHIVESMENU_ACCELERATOR());
    archive->setFocus();
    QTest::keyClick(archive, Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(archive->ran, QStringList{"VIEWORIGINALIMAGE"});
}

TEST_F(MenuDispatch, ExplorerKeysGoToTheExplorer)
{
    FakeTool *explorer = open(menus::EXPLORERMENU(), menus::EXPLORERMENU_ACCELERATOR());
    explorer->setFocus();
    QTest::keyClick(explorer, Qt::Key_F1);
    QTest::keyClick(explorer, Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(explorer->ran, (QStringList{"HELPINDEX", "REMOVEFILE"}));
}

TEST_F(MenuDispatch, WindowCommandsOfAToolRunInTheShell)
{
    FakeTool *first = open(menus::EDITORMENU(), menus::EDITORMENU_ACCELERATOR());
    FakeTool *second = open(menus::EDITORMENU(), menus::EDITORMENU_ACCELERATOR());
    QPointer<FakeTool> a = first, b = second;
    ASSERT_EQ(shell.childList().size(), 2);

    // "&Tile" from the editor's menu: the editor has no WINDOWTILE, the shell tiles.
    EXPECT_TRUE(second->menuTable()->raise(menus::editorItem::WindowTile));
    EXPECT_NE(first->subWindow()->geometry(), second->subWindow()->geometry());
    EXPECT_NEAR(first->subWindow()->width(), second->subWindow()->width(), 2);
    EXPECT_EQ(first->subWindow()->height(), second->subWindow()->height());

    // "Close &All" from the second editor's own menu closes both, itself included.
    EXPECT_TRUE(second->menuTable()->raise(menus::editorItem::CloseAll));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(shell.childList().isEmpty());
}

TEST_F(MenuDispatch, CommandsNobodyHasAreDropped)
{
    FakeTool *editor = open(menus::EDITORMENU(), menus::EDITORMENU_ACCELERATOR());
    EXPECT_FALSE(editor->menuTable()->raise(menus::editorItem::Save)); // "&Save": no editor yet has it
    EXPECT_TRUE(answers.messages.empty());
}

} // namespace

#include "menudispatch_test.moc"
