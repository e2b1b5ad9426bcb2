// The source-images pages: the folder tree, the available list and the transfer buttons.
#include "batchtesting.h"

#include "batch/sourceimagespages.h"
#include "foundation/dirtv.h"
#include "platform/gui/listbox.h"
#include "platform/system/filenames.h"
#include "platform/system/safefile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "common/testutil.h"

using namespace batchtest;

namespace {

// Drives two source-image pages through their real controls: a folder is chosen in the tree, files
// move between the available and selected lists by button clicks, and the tests compare the shown
// lists and SELECTEDFILES. The fixture is a template, so the same tests run for BESOURCEIMAGESWIN
// and SOURCEIMAGEWIN. Every test gets a fresh temporary folder and page, and a recording answerer
// collects the messages for the tests to check.
template <class Page> class SourcePages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path() + "/";
        QDir().mkpath(root + "sub/.hidden");
        // The last three must stay out of the lists: the page takes .jpg in either case, but
        // neither .jpeg nor .tiff.
        for (const char *name : {"b.jpg", "a.png", "c.JPG", "d.jpeg", "e.tiff", "notes.txt"})
            ASSERT_TRUE(testutil::writeFile(root + QLatin1String(name), "x"));
        ASSERT_TRUE(testutil::writeFile(root + "sub/s.gif", "x"));
        ASSERT_TRUE(testutil::writeFile(root + "sub/.hidden/h.bmp", "x"));
        // A folder with a picture's extension must not be taken for a file.
        QDir().mkpath(root + "folder.jpg");
        // This link leads back to the top, so a recursive search that followed it blindly would
        // find files again or not end.
        ASSERT_TRUE(QFile::link(root, root + "sub/loop"));
        page.showModeless();
    }
    // Adds an item carrying the folder under the tree's top item and makes it current, which is
    // what the page reacts to. The tree owns the item from then on.
    void chooseFolder(const QString &folder)
    {
        DIRTV *tree = page.folderTree();
        QTreeWidgetItem *item = new QTreeWidgetItem;
        gui::TreeView::setItemValue(item, rt::Value::array({folder, false}));
        tree->topLevelItem(0)->addChild(item);
        tree->setCurrentItem(item);
    }
    QStringList texts(gui::ListBox *list) const
    {
        QStringList l;
        for (int r = 0; r < list->count(); ++r)
            l << list->item(r)->text();
        return l;
    }
    // The template keyword is required since the type of page depends on a template parameter.
    void click(const char *button) { QTest::mouseClick(page.template control<QPushButton>(button), Qt::LeftButton); }

    // Order matters: members are destroyed from the bottom up, so the page goes before its owner,
    // the answerer and the folder.
    QTemporaryDir dir;
    QString root;
    gui::RecordingAnswerer answerer;
    gui::ScopedAnswerer scoped{&answerer};
    QWidget owner;
    Page page{&owner};
};

using PageTypes = ::testing::Types<BESOURCEIMAGESWIN, SOURCEIMAGEWIN>;
TYPED_TEST_SUITE(SourcePages, PageTypes);

TYPED_TEST(SourcePages, StartsWithTheTreeAndEmptyLists)
{
    EXPECT_EQ(this->page.folderTree()->topLevelItem(0)->text(0), "My Computer");
    EXPECT_EQ(this->page.SELECTEDFILES().size(), 0);
    EXPECT_EQ(this->page.currentFolder(), "");
    for (const char *button : {"PBDESELECTALL", "PBDESELECTSOME", "PBSELECTALL", "PBSELECTSOME"})
        EXPECT_FALSE(this->page.template control<QPushButton>(button)->icon().isNull()) << button;
}

TYPED_TEST(SourcePages, FolderFillsTheAvailableImagesSorted)
{
    this->chooseFolder(this->root);
    EXPECT_EQ(this->page.currentFolder(), this->root);
    EXPECT_EQ(this->texts(this->page.availableList()), QStringList({"a.png", "b.jpg", "c.JPG"}));
    // The top item stands for no folder, so the list empties and the buttons clicked below stay
    // silent and add nothing.
    this->page.folderTree()->setCurrentItem(this->page.folderTree()->topLevelItem(0));
    EXPECT_EQ(this->page.currentFolder(), "");
    EXPECT_EQ(this->page.availableList()->count(), 0);
    this->click("PBSELECTSOME");
    this->click("PBSELECTALL");
    this->click("PBSELECTPATH");
    EXPECT_TRUE(this->answerer.messages.empty());
    EXPECT_EQ(this->page.SELECTEDFILES().size(), 0);
}

TYPED_TEST(SourcePages, TransferButtons)
{
    this->chooseFolder(this->root);
    this->click("PBSELECTSOME");
    ASSERT_EQ(this->answerer.messages.size(), 1u);
    EXPECT_EQ(this->answerer.messages[0].text, "Select at least one file on available files list");
    EXPECT_EQ(this->answerer.messages[0].caption, "Warning");

    // Marked in the order 2, 0, yet the files are added in list order.
    this->page.availableList()->item(2)->setSelected(true);
    this->page.availableList()->item(0)->setSelected(true);
    this->click("PBSELECTSOME");
    EXPECT_EQ(strings(this->page.SELECTEDFILES()), QStringList({this->root + "a.png", this->root + "c.JPG"}));
    // Adds just b.jpg, since the other two are already chosen. SELECTEDFILES keeps the order of
    // adding, while the shown list is sorted.
    this->click("PBSELECTALL");
    EXPECT_EQ(strings(this->page.SELECTEDFILES()),
              QStringList({this->root + "a.png", this->root + "c.JPG", this->root + "b.jpg"}));
    EXPECT_EQ(this->texts(this->page.selectedList()),
              QStringList({this->root + "a.png", this->root + "b.jpg", this->root + "c.JPG"}));

    this->answerer.clear();
    this->click("PBDESELECTSOME");
    ASSERT_EQ(this->answerer.messages.size(), 1u);
    EXPECT_EQ(this->answerer.messages[0].text, "Select at least one file on selected files list");
    // Row 0 of the sorted list is a.png.
    this->page.selectedList()->item(0)->setSelected(true);
    this->click("PBDESELECTSOME");
    EXPECT_EQ(strings(this->page.SELECTEDFILES()), QStringList({this->root + "c.JPG", this->root + "b.jpg"}));
    this->click("PBDESELECTALL");
    EXPECT_EQ(this->page.SELECTEDFILES().size(), 0);
    EXPECT_EQ(this->page.selectedList()->count(), 0);
}

TYPED_TEST(SourcePages, RecursiveSelectionFindsImageKindsOnlyOnceAndEndsAtTheStart)
{
    this->chooseFolder(this->root);
    this->click("PBSELECTALL");
    this->click("PBSELECTPATH");
    const QStringList chosen = strings(this->page.SELECTEDFILES());
    const QStringList expected = {this->root + "a.png", this->root + "b.jpg", this->root + "c.JPG",
                                  this->root + "sub/.hidden/h.bmp", this->root + "sub/s.gif"};
    // Comparing sets leaves the order of the search open; the size check then catches duplicates,
    // which a set would hide.
    EXPECT_EQ(QSet<QString>(chosen.begin(), chosen.end()), QSet<QString>(expected.begin(), expected.end()));
    EXPECT_EQ(chosen.size(), expected.size());
    EXPECT_EQ(this->page.selectedList()->count(), expected.size());
    EXPECT_EQ(this->page.currentFolder(), this->root);
    EXPECT_TRUE(this->answerer.messages.empty());
}

TYPED_TEST(SourcePages, LoadFilesKeepsTheOrderOfAdding)
{
    // The repeated path is dropped, but /Z/last.jpg differs in case and counts as another file.
    this->page.LOADFILES(QStringList({"/z/last.jpg", "/a/first.jpg", "/z/last.jpg", "/Z/last.jpg"}));
    EXPECT_EQ(strings(this->page.SELECTEDFILES()), QStringList({"/z/last.jpg", "/a/first.jpg", "/Z/last.jpg"}));
    EXPECT_EQ(this->texts(this->page.selectedList()).first(), "/a/first.jpg");
}

// Names that are not UTF-8 are shown and chosen like any other: the batch reads and writes them
// by their real bytes.
TYPED_TEST(SourcePages, NamesThatAreNotUtf8AreListedAndChosen)
{
    QTemporaryDir odd;
    const QString folder = odd.path() + "/";
    // A lone \xe9 and the bytes \xff\xfe are not valid UTF-8, so these names go through
    // fileNameFromNative to keep their bytes.
    const QString latin1 = sys::fileNameFromNative("caf\xe9.jpg"), ffFe = sys::fileNameFromNative("\xff\xfe.jpg");
    ASSERT_TRUE(sys::writeFileSafely(folder + latin1, "x"));
    ASSERT_TRUE(sys::writeFileSafely(folder + ffFe, "x"));
    this->chooseFolder(folder);
    EXPECT_EQ(this->page.availableList()->count(), 2);
    this->click("PBSELECTALL");
    const QStringList chosen = strings(this->page.SELECTEDFILES());
    EXPECT_EQ(QSet<QString>(chosen.begin(), chosen.end()), QSet<QString>({folder + latin1, folder + ffFe}));
    this->click("PBDESELECTALL");
    // The search starts from the page's current folder, set here without the tree.
    this->page.setCurrentFolder(folder);
    this->click("PBSELECTPATH");
    EXPECT_EQ(this->page.SELECTEDFILES().size(), 2);
    EXPECT_TRUE(this->answerer.messages.empty());
}

} // namespace
