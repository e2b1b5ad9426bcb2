// The archive explorer window: the volume tree built from the records, the grid filled by a
// folder choice, the status bar, selection by clicks, the open archive list and the placement
// written on close.
#include "tests/explorer/gridwait.h"
#include "archivefixture.h"
#include "generatedarchive.h"

#include "archives/archiveexplorer.h"
#include "archives/archivethumbswin.h"
#include "archives/voltree.h"
#include "explorer/wincaption.h"
#include "explorer/winsle.h"
#include "foundation/settings.h"
#include "foundation/shellservices.h"
#include "platform/gui/commandmenu.h"
#include "platform/gui/uiseam.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using generatedarchive::Record;

namespace {

// The tree as text: one line per item, indented two blanks per level.
QStringList treeLines(const VOLTREE &tree)
{
    QStringList lines;
    // The lambda calls itself through the captured variable, which needs a named std::function
    // type rather than auto. An item at depth 2 is indented by four blanks.
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
        lines << QString(depth * 2, ' ') + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), 0);
    return lines;
}

// Searches all levels and returns the first match, or null. A folder text may occur under several
// volumes; where that matters, look the item up with VOLTREE::findItem, whose key includes medium
// and label.
QTreeWidgetItem *itemByText(const VOLTREE &tree, const QString &text)
{
    const auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// The path here is the full one, file name included. Date and size are fixed, as no test here
// depends on them; w and h give the size of the picture, and the tests read them back as thumbnail
// size.
Record rec(const QString &media, const QString &label, const QString &path, int w = 40, int h = 30)
{
    return {media, label, path, QDate(2020, 1, 2), 1000, {}, {}, w, h};
}

// Holds one archive with generated records and at most one explorer window on it. The tree is
// taken from the records when the window is made, so a test adds its records first and then calls
// open(). Message boxes go to the recorder instead of the screen.
class ArchiveExplorerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list of open archives outlives a single test, so names left by an earlier one would
        // break the exact comparisons.
        openArchiveList().clear();
        // As start-up does: removed records are hidden from every walk.
        xbase::DbServer::SetDeleted(true);
        ASSERT_TRUE(archive.isOpen());
    }
    void TearDown() override
    {
        // The window goes first, because closing it takes its own name out of the list; whatever
        // is left is cleared afterwards.
        explorer.reset();
        openArchiveList().clear();
    }
    ARCHIVEEXPLORER &open()
    {
        // The window shares the table with the fixture, so a test can still add or look up records
        // through archive while the window is open.
        explorer = std::make_unique<ARCHIVEEXPLORER>(nullptr, archive.shared(), archive.path());
        explorer->resize(900, 600);
        explorer->show();
        return *explorer;
    }
    // Needs open() before it. A missing item fails the test but leaves only this helper; the
    // caller carries on with the selection unchanged.
    void choose(const QString &text)
    {
        QTreeWidgetItem *item = itemByText(*explorer->volumeTree(), text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        explorer->volumeTree()->setCurrentItem(item);
    }
    // Reads the rows, not the cells, so files outside the visible part of the grid are included.
    QStringList captions() const
    {
        QStringList out;
        for (const GridRow &row : explorer->grid()->rows())
            out << row.caption;
        return out;
    }

    // The order of these members matters: scoped points to answers and must be destroyed before
    // it, and the window, declared last, goes before the archive it shows.
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scoped{&answers};
    generatedarchive::Archive archive;
    std::unique_ptr<ARCHIVEEXPLORER> explorer;
};

TEST_F(ArchiveExplorerTest, AnEmptyArchiveShowsTheRootAndTheFourMedia)
{
    ARCHIVEEXPLORER &w = open();
    EXPECT_EQ(treeLines(*w.volumeTree()),
              (QStringList{"Images Archive", "  Fixed Disks", "  Network Disks", "  CD ROMs", "  Removable Disks"}));
    EXPECT_TRUE(w.volumeTree()->topLevelItem(0)->isExpanded());
    EXPECT_EQ(w.caption(), "Image Archive: " + archive.path());
    EXPECT_EQ(w.statusText("NOOFFILES"), "Files: 0");
    EXPECT_EQ(w.statusText("SELFILES"), "Selected: 0");
    EXPECT_EQ(openArchiveList(), QStringList{archive.path()});
    EXPECT_TRUE(w.grid()->cells().empty());
    // The panes keep about 3 to 7 of the width when the window grows after it was made.
    w.resize(1400, 600);
    // Lets the layout react to the new size before the widths are read.
    QCoreApplication::processEvents();
    // The tree's part of both panes together; 3 to 7 means 0.3, and 0.25 to 0.35 is accepted.
    const double share = double(w.volumeTree()->width()) / (w.volumeTree()->width() + w.grid()->width());
    EXPECT_NEAR(share, 0.3, 0.05);
}

TEST_F(ArchiveExplorerTest, TreeListsVolumesAndFoldersSortedWithoutNesting)
{
    archive.add({
        rec("1", "B", "\\z\\1.jpg"),
        rec("1", "A", "\\z\\1.jpg"),
        rec("1", "C", "\\z\\1.jpg"),
        rec("1", "A", "\\a\\b\\2.jpg"),
        rec("1", "A", "\\a\\3.jpg"),
        rec("1", "A", "\\a\\4.jpg"), // a second file in a folder adds no folder
        rec("3", "SAME", "\\cd\\x.jpg"),
        rec("4", "SAME", "\\stick\\x.jpg"),
        rec("2", "NET  ", "\\share\\x.jpg"), // stored with trailing blanks
    });
    ARCHIVEEXPLORER &w = open();
    const QStringList expected = {
        "Images Archive",
        "  Fixed Disks", "    A", "      \\a\\", "      \\a\\b\\", "      \\z\\", "    B", "      \\z\\", "    C",
        "      \\z\\",
        "  Network Disks", "    NET", "      \\share\\",
        "  CD ROMs", "    SAME", "      \\cd\\",
        "  Removable Disks", "    SAME", "      \\stick\\",
    };
    EXPECT_EQ(treeLines(*w.volumeTree()), expected);
    // Item values: only folders carry label, folder and media code; the label is trimmed.
    QTreeWidgetItem *share = itemByText(*w.volumeTree(), "\\share\\");
    ASSERT_NE(share, nullptr);
    const rt::Value v = gui::TreeView::itemValue(share);
    const auto folder = VOLTREE::folderItem(v);
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->label, "NET");
    // The folder text keeps its backslashes at both ends, as the records store it.
    EXPECT_EQ(folder->folder, "\\share\\");
    EXPECT_EQ(folder->media, "2");
    // The stored layout stays positional: {kind, label, folder, media code}.
    EXPECT_EQ(v, rt::Value::array({QStringLiteral("F"), QStringLiteral("NET"), QStringLiteral("\\share\\"),
                                   QStringLiteral("2")}));
    // Volumes and media carry no folder to choose.
    EXPECT_FALSE(VOLTREE::folderItem(gui::TreeView::itemValue(share->parent())).has_value());
    EXPECT_FALSE(VOLTREE::folderItem(gui::TreeView::itemValue(share->parent()->parent())).has_value());
    EXPECT_EQ(w.volumeTree()->itemImage(share), 6);
    EXPECT_EQ(w.volumeTree()->itemImage(share->parent()), 3); // a network volume
    EXPECT_FALSE(share->parent()->isExpanded());
}

TEST_F(ArchiveExplorerTest, ChoosingAFolderFillsTheGridInIndexOrder)
{
    // The last two records must stay out of the grid: one lies in a subfolder of \trip\, the other
    // in a folder of the same name on another volume.
    archive.add({
        rec("1", "PHOTOS", "\\trip\\c.jpg"),
        rec("1", "PHOTOS", "\\trip\\a.jpg"),
        rec("1", "PHOTOS", "\\trip\\b.jpg"),
        rec("1", "PHOTOS", "\\trip\\sub\\d.jpg"),
        rec("1", "OTHER", "\\trip\\e.jpg"),
    });
    ARCHIVEEXPLORER &w = open();
    choose("PHOTOS"); // a volume item leaves the grid alone
    EXPECT_EQ(w.fileCount(), 0);
    EXPECT_TRUE(w.currentFolder().isEmpty());
    QTreeWidgetItem *trip = w.volumeTree()->findItem("1PHOTOS\\trip\\");
    ASSERT_NE(trip, nullptr);
    w.volumeTree()->setCurrentItem(trip);
    EXPECT_EQ(captions(), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    // The row key is the full path, while the caption shows the name alone.
    EXPECT_EQ(w.grid()->rows().front().key, "\\trip\\a.jpg");
    EXPECT_EQ(w.statusText("NOOFFILES"), "Files: 3");
    EXPECT_EQ(w.statusText("SELFILES"), "Selected: 0");
    EXPECT_EQ(w.currentMedia(), "1");
    EXPECT_EQ(w.currentLabel(), "PHOTOS");
    EXPECT_EQ(w.currentFolder(), "\\trip\\");
    // The visible cells got their stored thumbnails.
    ASSERT_TRUE(waitForPage(*w.grid()));
    // There are rows for all files, but cells only for those in view; here all three fit.
    ASSERT_EQ(w.grid()->cells().size(), 3u);
    EXPECT_NE(w.grid()->cells()[0].image->thumbnail(), nullptr);
    EXPECT_EQ(w.grid()->rows()[0].thumbWidth, 40);
    EXPECT_EQ(w.grid()->cells()[1].caption->text(), "b.jpg");
    w.volumeTree()->expandAll();
    archivefixture::grab(&w, "archiveexplorer");

    // The root and the media items leave grid and status bar as they are.
    choose("Images Archive");
    // The medium is chosen after the root, so both kinds of item have been tried when the counts
    // are checked.
    choose("Fixed Disks");
    EXPECT_EQ(w.fileCount(), 3);
    EXPECT_EQ(w.statusText("NOOFFILES"), "Files: 3");
}

// The tree shows labels trimmed; records whose label was stored with leading blanks belong to the
// volume shown and are found through it, for the grid and for a look-up of one record.
TEST_F(ArchiveExplorerTest, ALabelStoredWithLeadingBlanksIsFoundAsItIsShown)
{
    // Three spellings of one label: two records share a folder, and the third has a folder of its
    // own, reached below with the trimmed label.
    archive.add({
        rec("1", "  PHOTOS", "\\trip\\a.jpg"),
        rec("1", "PHOTOS", "\\trip\\b.jpg"),
        rec("1", " PHOTOS", "\\other\\c.jpg"),
    });
    ARCHIVEEXPLORER &w = open();
    // Filtering by the label counts volume lines only, since no folder here contains that word.
    EXPECT_EQ(treeLines(*w.volumeTree()).filter("PHOTOS").size(), 1) << "one volume, shown trimmed";
    QTreeWidgetItem *trip = w.volumeTree()->findItem("1PHOTOS\\trip\\");
    ASSERT_NE(trip, nullptr);
    w.volumeTree()->setCurrentItem(trip);
    EXPECT_EQ(captions(), (QStringList{"a.jpg", "b.jpg"}));
    EXPECT_EQ(w.statusText("NOOFFILES"), "Files: 2");
    w.NEWPATHSELECTED("PHOTOS", "\\other\\", "1");
    EXPECT_EQ(captions(), QStringList{"c.jpg"});
    EXPECT_TRUE(archive.server().LOCATEREC("1", "PHOTOS", "\\trip\\a.jpg"));
    // Blanks around the label asked for count as little as those stored: neither side here equals
    // the other as written.
    EXPECT_TRUE(archive.server().LOCATEREC("1", " PHOTOS ", "\\other\\c.jpg"));
    // A shorter label must not match by its beginning.
    EXPECT_FALSE(archive.server().LOCATEREC("1", "PHOTO", "\\trip\\a.jpg"));
}

TEST_F(ArchiveExplorerTest, LongFoldersSharingTheStoredWidthKeepTheirOwnFiles)
{
    // The base takes 56 bytes, past the 50 that PATH holds, so the folders ending in 1 and 2 are
    // stored with the same PATH. Only the full path tells their files apart.
    const QString base = "\\" + QString(55, 'x');
    archive.add({
        rec("1", "V", base + "1\\one.jpg"),
        rec("1", "V", base + "2\\two.jpg"),
        rec("1", "V", base + "2\\three.jpg"),
    });
    ARCHIVEEXPLORER &w = open();
    // A path wider than the pane scrolls sideways instead of losing its end.
    w.volumeTree()->expandAll();
    // The scroll range is worked out during layout, so pending events have to run before it is
    // read.
    QCoreApplication::processEvents();
    EXPECT_GT(w.volumeTree()->horizontalScrollBar()->maximum(), 0);
    w.NEWPATHSELECTED("V", base + "2\\", "1");
    // Sorted by name, so three comes before two although it was added later.
    EXPECT_EQ(captions(), (QStringList{"three.jpg", "two.jpg"}));
    w.NEWPATHSELECTED("V", base + "1\\", "1");
    EXPECT_EQ(captions(), QStringList{"one.jpg"});
    // A folder whose records are gone gives an empty grid.
    w.NEWPATHSELECTED("V", "\\gone\\", "1");
    EXPECT_TRUE(captions().isEmpty());
    EXPECT_EQ(w.statusText("NOOFFILES"), "Files: 0");
}

TEST_F(ArchiveExplorerTest, FoldersAndNamesBeyondAsciiAreShown)
{
    // Wide enough in UTF-8 to reach the stored width in bytes before it does in characters.
    const QString cjk = "\\" + QString::fromUtf8("写真").repeated(9) + "\\";
    archive.add({
        rec("1", QString::fromUtf8("Ürlaub"), QString::fromUtf8("\\Ürlaub\\café.jpg")),
        rec("1", QString::fromUtf8("Ürlaub"), QString::fromUtf8("\\Ürlaub\\été.jpg")),
        rec("1", QString::fromUtf8("Ürlaub"), cjk + QString::fromUtf8("海.jpg")),
    });
    ARCHIVEEXPLORER &w = open();
    ASSERT_NE(itemByText(*w.volumeTree(), QString::fromUtf8("Ürlaub")), nullptr);
    choose(QString::fromUtf8("\\Ürlaub\\"));
    EXPECT_EQ(captions(), (QStringList{QString::fromUtf8("café.jpg"), QString::fromUtf8("été.jpg")}));
    EXPECT_EQ(w.currentLabel(), QString::fromUtf8("Ürlaub"));
    // The folder is 20 characters but 56 bytes: 18 letters of three bytes and two backslashes.
    // PATH cannot hold it whole, so finding the item by its complete text shows that the tree does
    // not use the cut field.
    choose(cjk);
    EXPECT_EQ(captions(), QStringList{QString::fromUtf8("海.jpg")});
}

TEST_F(ArchiveExplorerTest, CaptionClicksSelectAndReportTheCount)
{
    // All three files lie in one folder, so a single choice brings them into view as cells 0 to 2.
    archive.add({rec("1", "V", "\\f\\a.jpg"), rec("1", "V", "\\f\\b.jpg"), rec("1", "V", "\\f\\c.jpg")});
    ARCHIVEEXPLORER &w = open();
    w.NEWPATHSELECTED("V", "\\f\\", "1");
    const auto &cells = w.grid()->cells();
    ASSERT_EQ(cells.size(), 3u);
    ASSERT_TRUE(waitForPage(*w.grid()));
    QTest::mouseClick(cells[0].caption, Qt::LeftButton);
    EXPECT_EQ(w.statusText("SELFILES"), "Selected: 1");
    QTest::mouseClick(cells[0].caption, Qt::LeftButton); // again: deselected
    EXPECT_EQ(w.statusText("SELFILES"), "Selected: 0");
    // With Ctrl held, each click adds to the selection instead of replacing it, so all three end
    // up selected.
    for (const auto &c : cells)
        QTest::mouseClick(c.caption, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(w.selectedCount(), 3);
    QTest::mouseClick(cells[1].caption, Qt::LeftButton); // a selected one: only it goes
    EXPECT_EQ(w.selectedCount(), 2);
    // The selection is given as full paths in row order.
    EXPECT_EQ(w.grid()->GETSELECTEDFILES(), (QStringList{"\\f\\a.jpg", "\\f\\c.jpg"}));
    w.SELECTALL();
    EXPECT_EQ(w.statusText("SELFILES"), "Selected: 3");
    w.INVERTSELECTION();
    // Everything was selected before, so inverting leaves nothing.
    EXPECT_EQ(w.selectedCount(), 0);
}

TEST_F(ArchiveExplorerTest, CellsCarryTheArchiveMenuAndTheGridItsOwn)
{
    archive.add({rec("1", "V", "\\f\\a.jpg")});
    ARCHIVEEXPLORER &w = open();
    w.NEWPATHSELECTED("V", "\\f\\", "1");
    ASSERT_EQ(w.grid()->cells().size(), 1u);
    // The menu is asked for by child widget: a cell's caption leads to the archive menu, the grid
    // itself to another one, checked at the end.
    gui::CommandMenu *cell = w.grid()->contextMenuFor(w.grid()->cells()[0].caption);
    ASSERT_NE(cell, nullptr);
    QStringList texts;
    for (QAction *a : cell->contextMenu()->actions())
        if (!a->isSeparator())
            texts << a->text();
    EXPECT_EQ(texts.first(), "&Add images to archive");
    EXPECT_TRUE(texts.contains("&Unselect  All"));
    EXPECT_EQ(w.grid()->contextMenuFor(w.grid()->cells()[0].image), w.grid()->contextMenuFor(w.grid()->cells()[0].image));
    // Chosen in a cell, a command goes up to the first of grid and explorer that has it.
    auto trigger = [&](const QString &text) {
        // Texts are compared exactly, including the & and the double blank in Unselect  All. If
        // none matches, nothing is triggered and the check after the call shows it.
        for (QAction *a : cell->contextMenu()->actions())
            if (a->text() == text)
                a->trigger();
    };
    trigger("Select &All"); // the grid's own
    EXPECT_EQ(w.statusText("SELFILES"), "Selected: 1");
    trigger("&Unselect  All");
    EXPECT_EQ(w.statusText("SELFILES"), "Selected: 0");
    trigger("Image &Info"); // the explorer's
    // The command before left nothing selected, so Image Info can only ask for a selection, which
    // shows that it reached the explorer.
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "Select image to view/edit info");
    gui::CommandMenu *grid = w.grid()->contextMenuFor(w.grid());
    ASSERT_NE(grid, nullptr);
    EXPECT_NE(grid->contextMenu()->actions().first()->text(), "&Add images to archive");
}

TEST_F(ArchiveExplorerTest, ThumbnailsAreDecodedOnceAndNotForRowsNeverShown)
{
    std::vector<Record> many;
    // Three digits with leading zeros make the order by name equal to the order by number, so 000
    // is in the first page and 059 is the last row.
    for (int i = 0; i < 60; ++i)
        many.push_back(rec("1", "V", QString("\\f\\%1.jpg").arg(i, 3, 10, QChar('0'))));
    archive.add(many);
    ARCHIVEEXPLORER &w = open();
    // Small enough that the 60 rows do not all fit; the checks on shown below make sure of it.
    w.resize(500, 300);
    QCoreApplication::processEvents();
    w.NEWPATHSELECTED("V", "\\f\\", "1");
    ARCHIVETHUMBSWIN &grid = *w.grid();
    ASSERT_TRUE(waitForPage(grid));
    const int shown = int(grid.cells().size());
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 60);
    // One decode per visible cell; rows out of view cost nothing.
    EXPECT_EQ(grid.decodeCount(), shown);
    grid.CHANGETHUMBSSPACING(9, 7);
    ASSERT_TRUE(waitForPage(grid));
    EXPECT_EQ(grid.decodeCount(), shown); // the box stays 80 x 80: nothing decoded again
    EXPECT_EQ(grid.verticalSpacing(), 9);
    EXPECT_EQ(grid.horizontalSpacing(), 7);
    int width = 0, height = 0;
    // Asking for a thumbnail does not decode it: a row that was never in view gives a null image,
    // whereas the first row gives a copy with its stored size of 40 by 30.
    EXPECT_TRUE(grid.DUPLICATERGBTHUMBHANDLE("\\f\\059.jpg", width, height).isNull()); // never shown
    const img::RgbImage copy = grid.DUPLICATERGBTHUMBHANDLE("\\f\\000.jpg", width, height);
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
    w.NEXTPAGE();
    ASSERT_TRUE(waitForPage(grid));
    // Rows are counted from 1, so any greater value means the page has moved.
    EXPECT_GT(grid.firstRow(), 1);
    // The new page brings rows not seen before, so the count has to grow.
    EXPECT_GT(grid.decodeCount(), shown);
    // A folder with fewer rows than the first shown row starts at row 1 again.
    archive.add({rec("1", "V", "\\small\\x.jpg")});
    w.NEWPATHSELECTED("V", "\\small\\", "1");
    EXPECT_EQ(grid.firstRow(), 1);
    EXPECT_EQ(grid.cells().size(), 1u);
}

TEST_F(ArchiveExplorerTest, AStoredThumbnailThatDoesNotDecodeGivesABlankCell)
{
    archive.add({rec("1", "V", "\\f\\bad.jpg", 0, 0)}); // no thumbnail stored
    // Makes the new record the current one, since the field written next belongs to whichever
    // record is current.
    ASSERT_TRUE(archive.goToPath("\\f\\bad.jpg"));
    // The bytes begin like a JPEG file but hold no picture. The length of 13 covers the two marker
    // bytes and the 11 characters after them.
    EXPECT_TRUE(archive.server().fieldPutBytes("RGB", QByteArray("\xFF\xD8 not a jpeg", 13)));
    ASSERT_TRUE(archive.server().Commit());
    ARCHIVEEXPLORER &w = open();
    w.NEWPATHSELECTED("V", "\\f\\", "1");
    ASSERT_EQ(w.grid()->cells().size(), 1u);
    // The wait has to end although the thumbnail fails to decode; a failed cell counts as done.
    ASSERT_TRUE(waitForPage(*w.grid()));
    EXPECT_EQ(w.grid()->cells()[0].image->thumbnail(), nullptr);
    EXPECT_EQ(w.grid()->cells()[0].caption->text(), "bad.jpg");
    // A bad thumbnail costs its own picture only: the caption stays and the user is not
    // interrupted by a box.
    EXPECT_TRUE(answers.messages.empty());
}

TEST_F(ArchiveExplorerTest, ClosingRemovesItsOwnNameAndStoresThePlacement)
{
    // Stands for an archive open in another window; its name must survive when this one closes.
    openArchiveList() << "/other/archive";
    ARCHIVEEXPLORER &w = open();
    EXPECT_EQ(openArchiveList(), (QStringList{"/other/archive", archive.path()}));
    // Off the left edge on purpose: the negative x is stored as 0, while y is stored as it is.
    w.move(-30, 40);
    w.resize(640, 480);
    w.CLOSEARCHIVE();
    EXPECT_EQ(openArchiveList(), QStringList{"/other/archive"});
    // The fixture still holds the table through its shared pointer, so closing the window must
    // close the table itself and not merely drop a reference.
    EXPECT_FALSE(archive.server().isOpen());
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "ArchiveX"), 0);
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "ArchiveY"), 40);
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "ArchiveW"), 640);
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "ArchiveH"), 480);
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "ArchiveZoomed"), 1);
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "ArchiveIconic"), 1);
    explorer.reset(); // closing twice changes nothing more
    EXPECT_EQ(openArchiveList(), QStringList{"/other/archive"});
}

TEST_F(ArchiveExplorerTest, MenuToolBarAndAcceleratorsComeFromTheArchiveTables)
{
    archive.add({rec("1", "V", "\\f\\a.jpg"), rec("1", "V", "\\f\\b.jpg")});
    ARCHIVEEXPLORER &w = open();
    w.NEWPATHSELECTED("V", "\\f\\", "1");
    w.activateWindow();
    // Key shortcuts work in the active window only, so the key presses have to wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier); // Select All
    EXPECT_EQ(w.statusText("SELFILES"), "Selected: 2");
    QString opened;
    // Set up before the key press, because the dialog is modal: the press returns only once this
    // callback has closed it.
    archivefixture::onModal([&](QWidget *dialog) {
        opened = dialog->metaObject()->className();
        dialog->close();
    });
    QTest::keyClick(&w, Qt::Key_F6); // Find Image
    EXPECT_EQ(opened, "FINDINARCHIVEWIN");
    QStringList tips;
    // Separators are left out, so the tips follow the order of the buttons alone.
    for (QAction *a : w.toolBar()->actions())
        if (!a->isSeparator())
            tips << a->toolTip();
    EXPECT_EQ(tips, (QStringList{"Close archive", "Add a group of images to archive", "Edit selected thumbnail info",
                                 "View/Edit original image", "Remove selected thumbnails from archive",
                                 "Preview selected thumbnails", "Print selected thumbnails", "Find an image"}));
}

} // namespace
