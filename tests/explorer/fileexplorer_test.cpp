/*
 * Drives a FILEEXPLORER window through its menu table, folder tree and grid, and reads the outcome
 * back from captions, status texts, check marks and stored settings. The Explorer fixture supplies
 * a folder of three pictures that the tests list either by way of the tree or by setting the
 * folder directly. Commands reach the window through menuTable()->raise or by direct method calls,
 * while a recording answerer and a recording shell catch messages and handed-over file lists. The
 * placement test closes real subwindows and reads the stored numbers. The tree tests swap the
 * machine's drives for a fixture folder, or add that folder to the tree by hand.
 */
#include "gridwait.h"
#include "explorer/dirtree.h"
#include "explorer/fileexplorer.h"
#include "explorer/imagethumbswin.h"
#include "explorer/wincaption.h"
#include "gridfixtures.h"
#include "foundation/menus/menus.h"
#include "foundation/nameentry.h"
#include "foundation/settings.h"
#include "foundation/shellservices.h"
#include "platform/gui/commandmenu.h"
#include "platform/gui/dispatch.h"
#include "platform/gui/shellwindow.h"
#include "platform/gui/uiseam.h"
#include "platform/system/volumes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolBar>

#include <cstdlib>
#include <unistd.h>

using namespace gridfixtures;

namespace {

namespace exItem = menus::explorerItem;

// Captions in row order, so that comparing them with a list checks the sort as well as the
// content.
QStringList captions(const IMAGETHUMBSWIN *grid)
{
    QStringList out;
    for (const GridRow &r : grid->rows())
        out << r.caption;
    return out;
}

// Three pictures whose orders differ by name (a, b, c), by date (b, a, c) and by extension (c, a,
// b), so that the captions tell which sort is in force. The explorer starts without a folder; a
// test that needs the pictures listed has to do that itself.
class Explorer : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.picture("b.png", 60, 40);
        folder.picture("a.jpg", 120, 80);
        folder.picture("c.bmp", 20, 20);
        // Files written in one go would have nearly the same time, so each gets a year of its own:
        // b 2020, a 2021, c 2022.
        folder.setModified("a.jpg", QDateTime(QDate(2021, 5, 1), QTime(12, 0)));
        folder.setModified("b.png", QDateTime(QDate(2020, 5, 1), QTime(12, 0)));
        folder.setModified("c.bmp", QDateTime(QDate(2022, 5, 1), QTime(12, 0)));
        explorer = std::make_unique<FILEEXPLORER>(nullptr);
        explorer->resize(700, 420);
        explorer->show();
    }
    // cell counts the grid's cells from 0. A failed ASSERT leaves only this helper: the click is
    // then skipped and the calling test runs on with the failure recorded.
    void clickCaption(int cell, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // A caption shows once its row is loaded.
        ASSERT_TRUE(waitForPage(*explorer->grid()));
        QTest::mouseClick(explorer->grid()->cells()[size_t(cell)].caption, Qt::LeftButton, mods, QPoint(4, 4));
    }
    // Declared before the explorer and so destroyed after it: the window goes while its pictures
    // still exist.
    PictureFolder folder;
    std::unique_ptr<FILEEXPLORER> explorer;
};

} // namespace

TEST_F(Explorer, StartsEmptyWithItsChecksAndStatus)
{
    EXPECT_EQ(explorer->caption(), "Image Browser");
    EXPECT_EQ(explorer->statusText("NOOFFILES"), "Files: 0");
    EXPECT_EQ(explorer->statusText("SELFILES"), "Selected: 0");
    EXPECT_EQ(explorer->statusText("FILTER"), "Filter: No");
    // One item each of the size, sort key and direction groups is checked at the start; the loop
    // after this one holds the rest of those groups.
    for (int id : {exItem::NormalThumbnails, exItem::ArrangeByName, exItem::AscendingOrder})
        EXPECT_TRUE(explorer->isChecked(id)) << id;
    for (int id : {exItem::SmallThumbnails, exItem::LargeThumbnails, exItem::UserDefinedThumbnails,
                   exItem::ArrangeByExtension, exItem::ArrangeBySize, exItem::ArrangeByDate, exItem::DescendingOrder})
        EXPECT_FALSE(explorer->isChecked(id)) << id;
    EXPECT_EQ(explorer->grid()->verticalSpacing(), 5);
    QTreeWidgetItem *root = explorer->folderTree()->findItem("MYPC");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "My Computer");
    // The number of drives depends on the machine, so only a lower bound can be checked.
    EXPECT_GE(root->childCount(), 1);
}

TEST_F(Explorer, ChoosingAFolderInTheTreeListsIt)
{
    DIRTREE *tree = explorer->folderTree();
    QTreeWidgetItem *item = tree->addItem(tree->findItem("MYPC"), folder.path(), "pics",
                                          rt::Value::array({folder.path(), false}), 3);
    // Making the item current is enough to set the folder, the caption and the grid; no refresh is
    // called here.
    tree->setCurrentItem(item);
    EXPECT_EQ(explorer->caption(), "Image Browser  [" + folder.path() + "]");
    EXPECT_EQ(explorer->CURRENTDIR(), folder.path());
    EXPECT_EQ(captions(explorer->grid()), (QStringList{"a.jpg", "b.png", "c.bmp"}));
    EXPECT_EQ(explorer->statusText("NOOFFILES"), "Files: 3");

    // "My Computer" has no folder: the grid keeps what it shows, and a refresh does nothing.
    tree->setCurrentItem(tree->findItem("MYPC"));
    EXPECT_EQ(explorer->CURRENTDIR(), "");
    // A fourth picture on disk while no folder is current: a refresh that still listed the old
    // folder would raise the counts of 3 below.
    folder.picture("d.gif");
    explorer->menuTable()->raise(exItem::RefreshThumbnails);
    EXPECT_EQ(explorer->fileCount(), 3);
    EXPECT_EQ(explorer->grid()->rowCount(), 3);
}

TEST_F(Explorer, ArrangementCommandsSortKeptEntriesAndClearTheSelection)
{
    explorer->setCURRENTDIR(folder.path());
    explorer->REFRESHTHUMBNAILS();
    clickCaption(0);
    clickCaption(1, Qt::ControlModifier);
    EXPECT_EQ(explorer->statusText("SELFILES"), "Selected: 2");

    // The arrangement in force changes nothing.
    explorer->menuTable()->raise(exItem::ArrangeByName);
    EXPECT_EQ(explorer->selectedCount(), 2);

    // Added after the listing and missing from the orders below: the commands sort the entries
    // already held and do not read the folder again.
    folder.picture("0.png");
    struct Step { int id; QStringList order; int checked; };
    // The steps build on each other, as key and direction are kept apart. Date ascending gives b,
    // a, c, and descending turns it to c, a, b. Extension then still runs descending (png, jpg,
    // bmp), which is b, a, c, until ascending makes it c, a, b.
    const Step steps[] = {
        {exItem::ArrangeByDate, {"b.png", "a.jpg", "c.bmp"}, exItem::ArrangeByDate},
        {exItem::DescendingOrder, {"c.bmp", "a.jpg", "b.png"}, exItem::DescendingOrder},
        {exItem::ArrangeByExtension, {"b.png", "a.jpg", "c.bmp"}, exItem::ArrangeByExtension},
        {exItem::AscendingOrder, {"c.bmp", "a.jpg", "b.png"}, exItem::AscendingOrder},
    };
    for (const Step &s : steps) {
        explorer->menuTable()->raise(s.id);
        EXPECT_EQ(captions(explorer->grid()), s.order) << s.id;
        EXPECT_TRUE(explorer->isChecked(s.checked)) << s.id;
        EXPECT_EQ(explorer->statusText("SELFILES"), "Selected: 0");
    }
    // Extension and ascending are in force by now, so the marks of the earlier key and direction
    // must have gone.
    EXPECT_FALSE(explorer->isChecked(exItem::ArrangeByDate));
    EXPECT_FALSE(explorer->isChecked(exItem::DescendingOrder));
    explorer->menuTable()->raise(exItem::ArrangeBySize);
    EXPECT_TRUE(explorer->isChecked(exItem::ArrangeBySize));
    // Sizes depend on the image encoders, so no fixed order is expected, only that no file is
    // smaller than the one before it. Starting at -1 lets the first file pass whatever its size.
    qint64 last = -1;
    for (const GridRow &r : explorer->grid()->rows()) {
        EXPECT_GE(QFileInfo(r.key).size(), last) << r.caption.toStdString();
        last = QFileInfo(r.key).size();
    }
}

TEST_F(Explorer, MenuCommandsReachTheGrid)
{
    // Sets the folder and lists it in one call, without going through the tree.
    explorer->NEWPATHSELECTED(folder.path());
    explorer->menuTable()->raise(exItem::SelectAll);
    EXPECT_EQ(explorer->statusText("SELFILES"), "Selected: 3");
    // With all three selected, inverting leaves none.
    explorer->menuTable()->raise(exItem::InvertSelection);
    EXPECT_EQ(explorer->selectedCount(), 0);
    explorer->menuTable()->raise(exItem::SmallThumbnails);
    EXPECT_EQ(explorer->grid()->thumbWidth(), 50);
    EXPECT_TRUE(explorer->isChecked(exItem::SmallThumbnails));
    EXPECT_FALSE(explorer->isChecked(exItem::NormalThumbnails));
    explorer->menuTable()->raise(exItem::LargeThumbnails);
    EXPECT_EQ(explorer->grid()->thumbWidth(), 150);
}

TEST_F(Explorer, BatchAndWebPagesGetTheSelection)
{
    RecordingShell shell;
    // As the explorer's owner, the recording shell receives the file lists of both commands.
    gui::setOwner(explorer.get(), &shell);
    explorer->NEWPATHSELECTED(folder.path());
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    // Nothing is selected yet: the command must end in one message and hand no list to the shell.
    explorer->menuTable()->raise(exItem::BatchEdit);
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].caption, "Info");
    EXPECT_EQ(answers.messages[0].text, "Select at least one image file");
    EXPECT_TRUE(shell.batch.isEmpty());

    // c.bmp is clicked before a.jpg, yet a.jpg comes first in the expected list: files are handed
    // over in row order, not in click order.
    clickCaption(2);
    clickCaption(0, Qt::ControlModifier);
    explorer->BATCHEDIT();
    explorer->HTMLGENERATE();
    const QStringList expected = {folder.path() + "a.jpg", folder.path() + "c.bmp"};
    ASSERT_EQ(shell.batch.size(), 1);
    EXPECT_EQ(shell.batch[0], expected);
    ASSERT_EQ(shell.html.size(), 1);
    EXPECT_EQ(shell.html[0], expected);
}

TEST(ExplorerPlacement, CloseStoresWhereTheWindowWas)
{
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    gui::ShellWindow shell;
    shell.resize(1000, 800);
    shell.show();
    auto *explorer = new FILEEXPLORER(&shell);
    explorer->showWindow();
    // The negative x is stored as 0, while y, width and height are stored as set. For Zoomed and
    // Iconic, 1 stands for no and 2 for yes, as the minimized window further down shows.
    explorer->subWindow()->setGeometry(-30, 40, 520, 330);
    explorer->CLOSEEXPLORER();
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "ExplorerX"), 0);
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "ExplorerY"), 40);
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "ExplorerW"), 520);
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "ExplorerH"), 330);
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "ExplorerZoomed"), 1);
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "ExplorerIconic"), 1);
    // The recorder answers messages silently, so an unexpected one has to be turned into a failure
    // here.
    for (const auto &m : answers.messages)
        ADD_FAILURE() << m.caption.toStdString() << ": " << m.text.toStdString();

    auto *second = new FILEEXPLORER(&shell);
    second->showWindow(Qt::WindowMinimized);
    second->CLOSE();
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "ExplorerIconic"), 2);
    // A second CLOSE (the shell's "Close All") stores nothing again.
    ORVAN_SETRTREGINT("Window", "ExplorerIconic", 1);
    second->CLOSE();
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "ExplorerIconic"), 1);
}

// A folder tree of its own that stands as the machine's only drive, so that filling whole walks
// the fixture and not the real file system.
class WholeTreeFill : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The link one/loop leads back to the top folder; a fill that followed it would go round
        // in circles.
        folder.subfolder("one/two/three");
        folder.subfolder("b");
        ASSERT_EQ(::symlink(QFile::encodeName(folder.path()).constData(),
                            QFile::encodeName(folder.path() + "one/loop").constData()),
                  0);
        // The path is captured by value, so the provider does not depend on the fixture object.
        sys::setVolumeProvider([root = folder.path()] {
            sys::Volume drive;
            drive.root = root;
            drive.fileSystemType = "ext4";
            drive.device = "/dev/fixture";
            return std::vector<sys::Volume>{drive};
        });
        // Both the provider and this setting must be in place before an explorer is built, because
        // its tree is filled during construction.
        saved = foldersOnDemand();
        setFoldersOnDemand(false);
    }
    // Provider and setting outlive the test object, so they are put back for the tests that
    // follow.
    void TearDown() override
    {
        setFoldersOnDemand(saved);
        sys::setVolumeProvider({});
    }
    // b, then one/two/three; the link back to the top is not followed.
    static void expectFixtureTree(QTreeWidgetItem *top)
    {
        ASSERT_EQ(top->childCount(), 2);
        EXPECT_EQ(top->child(0)->text(0), "b");
        // A count of 1 means that the link is not merely left unopened but not listed at all.
        QTreeWidgetItem *one = top->child(1);
        ASSERT_EQ(one->childCount(), 1);
        EXPECT_EQ(one->child(0)->text(0), "two");
        ASSERT_EQ(one->child(0)->childCount(), 1);
        EXPECT_EQ(one->child(0)->child(0)->text(0), "three");
        // three has no subfolders and still counts as filled, so the mark does not depend on
        // having children.
        EXPECT_TRUE(DIRTV::itemFilled(one->child(0)->child(0)));
    }

    PictureFolder folder;
    // Restored as it stands if SetUp stops at the link, because gtest runs TearDown even then.
    bool saved = true;
};

TEST_F(WholeTreeFill, FoldersNotOnDemandFillWholeWithoutFollowingLinks)
{
    FILEEXPLORER explorer(nullptr);
    DIRTREE *tree = explorer.folderTree();
    // The drive is filled whole when the tree is built.
    QTreeWidgetItem *pc = tree->findItem("MYPC");
    ASSERT_NE(pc, nullptr);
    ASSERT_EQ(pc->childCount(), 1);
    expectFixtureTree(pc->child(0));

    // A second item for the same folder, outside My Computer, is filled by the direct call instead
    // of by building the tree.
    QTreeWidgetItem *top = tree->addItem(nullptr, "top", "top", rt::Value::array({folder.path(), false}), 3);
    tree->FILLSUBTREE(top, folder.path());
    expectFixtureTree(top);
    // A second double click adds nothing.
    QTreeWidgetItem *one = top->child(1);
    tree->MOUSEDCLICK(one);
    EXPECT_EQ(one->childCount(), 1);
}

TEST(ExplorerTree, NewFolderTakesOneNameOnly)
{
    PictureFolder folder;
    FILEEXPLORER explorer(nullptr);
    DIRTREE *tree = explorer.folderTree();
    QTreeWidgetItem *item = tree->addItem(tree->findItem("MYPC"), folder.path(), "pics",
                                          rt::Value::array({folder.path(), false}), 3);
    tree->setCurrentItem(item);
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    struct Case { QString typed; bool made; };
    // The refused names come first, so that the single child counted after "fresh" also shows that
    // they added no item.
    for (const Case &c : {Case{"../escape", false}, Case{"", false}, Case{"fresh", true}}) {
        answers.clear();
        // Set up before the command is raised, because raise does not return until the name dialog
        // has been answered.
        onModal<GETNAMEWIN>([c](GETNAMEWIN *d) {
            d->nameEdit()->setText(c.typed);
            d->PBOK();
        });
        explorer.menuTable()->raise(exItem::NewFolder);
        if (c.made) {
            EXPECT_TRUE(QDir(folder.path() + c.typed).exists());
            EXPECT_TRUE(answers.messages.empty());
            ASSERT_EQ(item->childCount(), 1);
            EXPECT_EQ(item->child(0)->text(0), c.typed);
            EXPECT_TRUE(item->isExpanded());
        } else {
            ASSERT_EQ(answers.messages.size(), 1u) << c.typed.toStdString();
            EXPECT_EQ(answers.messages[0].text, "Unable to create folder " + folder.path() + c.typed);
        }
    }
    // Joined to the folder's path, this name would have landed beside the temporary folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).absoluteFilePath("../escape")));
}

TEST_F(Explorer, ScreenshotOfAFolderOfPictures)
{
    for (int i = 0; i < 14; ++i)
        folder.picture(QString("photo%1.png").arg(i, 2, 10, QChar('0')), 80 + 10 * i, 60 + 3 * i, i * 18);
    explorer->resize(820, 520);
    explorer->NEWPATHSELECTED(folder.path());
    // Selecting and unselecting everything first shows that the final count of 2 comes from the
    // two clicks alone.
    explorer->SELECTALL();
    explorer->UNSELECTALL();
    clickCaption(1);
    clickCaption(4, Qt::ControlModifier);
    // Lets pending paint events run before the window is grabbed.
    QTest::qWait(20);
    const QImage shot = explorer->grab().toImage();
    // Only the saving of the picture depends on this variable; the pixel checks below run either
    // way.
    const char *dir = std::getenv("LUMETRA_SCREENSHOT_DIR");
    if (dir)
        shot.save(QString::fromLocal8Bit(dir) + "/explorer.png");
    // A caption cell of a selected row is dark blue behind its text.
    WINCAPTION *selected = explorer->grid()->cells()[1].caption;
    const QImage cell = selected->grab().toImage();
    int blue = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            blue += (cell.pixelColor(x, y) == QColor(0, 0, 192)) ? 1 : 0;
    // Only exact matches of the selection colour are counted, and the caption's text covers some
    // of them, hence a modest threshold.
    EXPECT_GT(blue, 100);
    EXPECT_EQ(explorer->statusText("SELFILES"), "Selected: 2");
    EXPECT_EQ(explorer->toolBar()->actions().size(), 17);
}
