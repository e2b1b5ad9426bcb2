// The keypad's Delete key removes the selected thumbnails' files: "Num Del" with NumLock off
// and the keypad's decimal sign with NumLock on, from the grid and from the folder tree alike;
// the tree never takes a keypad decimal key (Shift held, say) as the start of a folder name.
#include "explorer/dirtree.h"
#include "explorer/fileexplorer.h"
#include "explorer/imagethumbswin.h"
#include "gridfixtures.h"
#include "platform/gui/shellwindow.h"
#include "platform/gui/uiseam.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace gridfixtures;

namespace {

// One key press and what it must do: the label names the test instance, and removes says whether
// b.png has to be gone afterwards.
struct KeyCase {
    const char *label;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool removes;
};

// Each instance starts with three pictures listed and b.png alone selected, so a lost a.png or
// c.png shows a removal that went beyond the selection.
class RemoveKey : public ::testing::TestWithParam<KeyCase> {
protected:
    void SetUp() override
    {
        folder.picture("a.png", 40, 30, 10);
        folder.picture("b.png", 50, 20, 20);
        folder.picture("c.png", 30, 30, 30);
        shell.resize(900, 700);
        shell.show();
        explorer = new FILEEXPLORER(&shell);
        explorer->showWindow(Qt::WindowMaximized);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
        DIRTREE *tree = explorer->folderTree();
        // Folder names that the key's text would find if the tree searched for it.
        QTreeWidgetItem *pics = tree->addItem(tree->findItem("MYPC"), folder.path(), "pics",
                                              rt::Value::array({folder.path(), false}), 3);
        // These sit under the same parent item as the picture folder but live in another
        // directory, so the picture listing stays at three files.
        for (const char *name : {".hidden", "..dots", "9.folder"}) {
            const QString sub = other.subfolder(QLatin1String(name));
            tree->addItem(tree->findItem("MYPC"), sub, QLatin1String(name), rt::Value::array({sub, false}), 3);
        }
        // Making the item current is what loads its folder into the grid, as the count of three
        // confirms.
        tree->setCurrentItem(pics);
        ASSERT_EQ(explorer->fileCount(), 3);
        // A caption click through this call toggles its row, so the selection is emptied first to
        // be sure that b.png ends up selected.
        explorer->grid()->UNSELECTALL(true);
        explorer->grid()->MOUSECLICKONCAPTION("b.png");
        ASSERT_EQ(explorer->grid()->selectedCount(), 1);
    }
    // Runs before the members are destroyed, so the explorer goes while the shell it was built on
    // and the answerer still exist.
    void TearDown() override { delete explorer; }

    PictureFolder folder;
    PictureFolder other;
    gui::ShellWindow shell;
    FILEEXPLORER *explorer = nullptr;
    gui::RecordingAnswerer answers;
    // Declared after answers and so destroyed before it: the scope holds a pointer to that object.
    gui::ScopedAnswerer scope{&answers};
};

TEST_P(RemoveKey, ActsOnTheSelectedThumbnailsOnly)
{
    const KeyCase &c = GetParam();
    DIRTREE *tree = explorer->folderTree();
    for (QWidget *focus : {static_cast<QWidget *>(tree), static_cast<QWidget *>(explorer->grid())}) {
        SCOPED_TRACE(focus == tree ? "focus in the folder tree" : "focus in the grid");
        // In the removing cases the first round has deleted b.png, so the second round needs it
        // made anew.
        if (!folder.exists("b.png"))
            folder.picture("b.png", 50, 20, 20);
        explorer->REFRESHTHUMBNAILS();
        // This click toggles too, so it counts on the refresh having left b.png unselected.
        explorer->grid()->MOUSECLICKONCAPTION("b.png");
        QTreeWidgetItem *before = tree->currentItem();
        answers.clear();
        answers.messageAnswers = {gui::IdYes};
        focus->setFocus();
        QTest::keyClick(focus, c.key, c.modifiers);
        // Lets the event loop run briefly, so that work the key press put off is done before the
        // checks.
        QTest::qWait(10);
        EXPECT_EQ(tree->currentItem(), before) << "the tree jumped to " << tree->currentItem()->text(0).toStdString();
        EXPECT_EQ(explorer->CURRENTDIR(), folder.path());
        EXPECT_TRUE(folder.exists("a.png"));
        EXPECT_TRUE(folder.exists("c.png"));
        if (c.removes) {
            // Exactly one question may be asked, and the Yes prepared above answers it.
            ASSERT_EQ(answers.messages.size(), 1u);
            EXPECT_EQ(answers.messages[0].text, "Selected file(s) will be removed and they cannot be restored later.");
            EXPECT_FALSE(folder.exists("b.png"));
            EXPECT_EQ(explorer->fileCount(), 2);
        } else {
            EXPECT_TRUE(answers.messages.empty());
            EXPECT_TRUE(folder.exists("b.png"));
        }
    }
}

// The keypad modifier decides: the main Delete key removes nothing here, and neither does the
// keypad period once Shift is held. The labels become part of the test names, so they must stay
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Keys, RemoveKey,
                         ::testing::Values(KeyCase{"NumDel", Qt::Key_Delete, Qt::KeypadModifier, true},
                                           KeyCase{"NumPeriod", Qt::Key_Period, Qt::KeypadModifier, true},
                                           KeyCase{"NumComma", Qt::Key_Comma, Qt::KeypadModifier, true},
                                           KeyCase{"ShiftNumPeriod", Qt::Key_Period, Qt::KeypadModifier | Qt::ShiftModifier, false},
                                           KeyCase{"MainDelete", Qt::Key_Delete, Qt::NoModifier, false}),
                         [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.label); });

} // namespace
