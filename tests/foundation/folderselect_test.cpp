/*
 * Drives the folder tree, its new and rename commands and the folder selection dialog against real
 * folders in a temporary directory. The fixture feeds the tree a made-up list of two volumes and
 * records message boxes, so the results do not hang on the machine's own drives. Items are found
 * by key and carry a value made of a path and a flag for "subfolders read", which the tests
 * compare with the disk. Commands that ask for a name block in a modal dialog, so the answer has
 * to be queued on a timer before the command is called.
 */
#include "foundation/dirtv.h"
#include "foundation/folderselect.h"
#include "foundation/menus/menus.h"
#include "foundation/nameentry.h"
#include "platform/gui/uiseam.h"
#include "platform/system/volumes.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

// Polls until a modal widget is up and then runs the action on it once. Call it before the
// blocking call: the dialog's own event loop delivers the timer. If no dialog opens, the timer
// stays alive and acts on the next modal one.
void onModal(std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            // Stopped before the action runs, so an action that spins the event loop is not
            // entered a second time. The timer is in the middle of its own signal here, hence
            // deleteLater instead of delete.
            timer->stop();
            timer->deleteLater();
            action(w);
        }
    });
    timer->start();
}

// Answers the next name-entry dialog with text (nullptr: Cancel).
void answerName(const char *text)
{
    // Captures the bare pointer, so the text must live until the dialog has been answered; string
    // literals do.
    onModal([text](QWidget *w) {
        auto *dialog = qobject_cast<GETNAMEWIN *>(w);
        ASSERT_NE(dialog, nullptr);
        if (text) {
            dialog->nameEdit()->setText(text);
            dialog->control<QPushButton>("PBOK")->click();
        } else {
            dialog->control<QPushButton>("PBCANCEL")->click();
        }
    });
}

// Direct children only, in row order, so a comparison checks the sorting as well as the content.
QStringList childTexts(QTreeWidgetItem *item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

// Shared setting: a small folder tree on disk, a volume list that points at it, and a recorder for
// messages.
class FolderTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // cleanPath drops a trailing slash and one is added back, so names can be appended
        // directly and the result matches the "path/" form of the item values.
        root = QDir::cleanPath(dir.path()) + "/";
        // mkpath makes the parents too, so gamma appears with both inner and deeper below it. The
        // names mix letter case and arrive unsorted to give the sorting something to do.
        for (const char *f : {"beta", "Alpha", "gamma/inner", "gamma/deeper/deepest"})
            ASSERT_TRUE(QDir().mkpath(root + f));
        ASSERT_TRUE(QFile::link(root + "gamma", root + "loop"));   // a link back into the tree
        QFile file(root + "notafolder.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The provider reads root through this when it is called, so it must not outlive the
        // fixture.
        sys::setVolumeProvider([this] {
            std::vector<sys::Volume> v(2);
            v[0].root = "/";
            v[0].label = "SYSTEM";
            v[1].root = root;
            v[1].label = "DATA";
            return v;
        });
        gui::installAnswerer(&answers);
    }
    void TearDown() override
    {
        // Both hooks point into this fixture, so they are taken out before it is destroyed.
        gui::installAnswerer(nullptr);
        sys::setVolumeProvider({});
    }

    // A drive's key is its caption, while a folder's key is its full path with a closing slash.
    // Looked up afresh at each use because a rebuild replaces the items.
    QTreeWidgetItem *dataDrive(DIRTV &tree) { return tree.findItem("Drive " + root + " [DATA]"); }

    QTemporaryDir dir;
    QString root;
    gui::RecordingAnswerer answers;
};

TEST_F(FolderTree, BuildsRootAndDrivesOnlyAndFillsOnDemand)
{
    QWidget holder;
    DIRTV tree(&holder);
    tree.INITTREE();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem *pc = tree.topLevelItem(0);
    EXPECT_EQ(pc->text(0), "My Computer");
    EXPECT_EQ(tree.key(pc), "MYPC");
    EXPECT_EQ(tree.itemImage(pc), DIRTV::ComputerImage);
    // The value is {path, read flag}. The top item has no path, and its flag is already true
    // because building the tree adds the drives.
    EXPECT_EQ(DIRTV::itemValue(pc), rt::Value::array({QString(), true}));
    EXPECT_EQ(tree.imageList().size(), 3);
    EXPECT_FALSE(tree.imageList()[2].isNull());

    EXPECT_EQ(childTexts(pc), (QStringList{"Drive / [SYSTEM]", "Drive " + root + " [DATA]"}));
    QTreeWidgetItem *drive = dataDrive(tree);
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(DIRTV::itemValue(drive), rt::Value::array({root, false}));
    EXPECT_EQ(tree.itemImage(drive), DIRTV::DriveImage);
    EXPECT_EQ(drive->childCount(), 0); // nothing read until asked

    // The true flag makes this double-click add nothing, so the two drives are not listed twice.
    tree.MOUSEDCLICK(pc); // the root is filled already
    EXPECT_EQ(pc->childCount(), 2);

    tree.MOUSEDCLICK(drive);
    // Sorted, case ignored; no files; the directory link is not followed.
    EXPECT_EQ(childTexts(drive), (QStringList{"Alpha", "beta", "gamma"}));
    EXPECT_TRUE(DIRTV::itemFilled(drive));
    QTreeWidgetItem *gamma = tree.findItem(root + "gamma/");
    ASSERT_NE(gamma, nullptr);
    EXPECT_EQ(DIRTV::itemValue(gamma), rt::Value::array({root + "gamma/", false}));
    EXPECT_EQ(tree.itemImage(gamma), DIRTV::FolderImage);

    // A filled item is not read again.
    ASSERT_TRUE(QDir().mkdir(root + "later"));
    // The folder "later" was made after the drive was read; a second read would give 4 children.
    tree.MOUSEDCLICK(drive);
    EXPECT_EQ(drive->childCount(), 3);

    // The whole tree, level by level.
    tree.MOUSEDCLICK(gamma);
    EXPECT_EQ(childTexts(gamma), (QStringList{"deeper", "inner"}));
    // This item exists only because gamma was read just before; levels have to be opened from the
    // top down.
    tree.MOUSEDCLICK(tree.findItem(root + "gamma/deeper/"));
    EXPECT_EQ(childTexts(tree.findItem(root + "gamma/deeper/")), QStringList{"deepest"});

    // A rebuild forgets every folder item.
    tree.BUILDTREE();
    EXPECT_EQ(tree.findItem(root + "gamma/"), nullptr);
    // The drive had been filled before the rebuild, so its read flag is reset along with its
    // children.
    EXPECT_EQ(dataDrive(tree)->childCount(), 0);
    EXPECT_TRUE(answers.messages.empty());
}

TEST_F(FolderTree, NewFolderChecksTheNameAndRereadsTheItem)
{
    QWidget holder;
    DIRTV tree(&holder);
    tree.INITTREE();
    QTreeWidgetItem *drive = dataDrive(tree);

    // No answer is queued for these two calls: a dialog opened by mistake would wait with nobody
    // to close it.
    tree.NEWFOLDER(); // nothing selected: nothing asked
    tree.setCurrentItem(tree.topLevelItem(0));
    tree.NEWFOLDER(); // the root: nothing asked
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    tree.setCurrentItem(drive);
    answerName("fresh");
    tree.NEWFOLDER();
    EXPECT_TRUE(QFileInfo(root + "fresh").isDir());
    // The unfilled item now shows every subfolder, the new one among them.
    EXPECT_EQ(childTexts(drive), (QStringList{"Alpha", "beta", "fresh", "gamma"}));
    EXPECT_TRUE(DIRTV::itemFilled(drive));
    EXPECT_TRUE(drive->isExpanded());
    EXPECT_EQ(tree.currentItem(), drive);

    // shown is the path the message must end with: the item's path followed by the trimmed name,
    // so three blanks leave just root.
    struct Bad { const char *name; QString shown; };
    const Bad bad[] = {
        {"", root},                    // the item's own folder
        {"   ", root},
        {"beta", root + "beta"},       // exists
        {"x/y", root + "x/y"},         // more than one folder
        {"..", root + ".."},
    };
    for (const Bad &b : bad) {
        answers.clear();
        answerName(b.name);
        tree.NEWFOLDER();
        // Stops here on a wrong count, since the next lines read messages[0].
        ASSERT_EQ(answers.messages.size(), 1u) << b.name;
        EXPECT_EQ(answers.messages[0].text, "Unable to create folder " + b.shown);
        EXPECT_EQ(answers.messages[0].caption, "Error");
        EXPECT_EQ(answers.messages[0].owner, &holder);
    }
    // "x/y" must not leave its first part behind as a new folder.
    EXPECT_FALSE(QFileInfo::exists(root + "x"));
    // Still Alpha, beta, fresh and gamma from the successful call.
    EXPECT_EQ(drive->childCount(), 4);

    answers.clear();
    // Cancel is no error, so it leaves no message, unlike an empty name confirmed with OK.
    answerName(nullptr);
    tree.NEWFOLDER();
    EXPECT_TRUE(answers.messages.empty());
}

TEST_F(FolderTree, RenameRereadsChildrenAndNeverReplaces)
{
    QWidget holder;
    DIRTV tree(&holder);
    tree.INITTREE();
    QTreeWidgetItem *drive = dataDrive(tree);
    tree.MOUSEDCLICK(drive);

    tree.setCurrentItem(drive); // a drive is not renamed, silently
    tree.RENAMEFOLDER();
    tree.setCurrentItem(tree.topLevelItem(0));
    tree.RENAMEFOLDER();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    QTreeWidgetItem *gamma = tree.findItem(root + "gamma/");
    // Read before the rename, so that its children hold paths below the old name and have to be
    // read again.
    tree.MOUSEDCLICK(gamma);
    tree.setCurrentItem(gamma);
    QString preset;
    // Capturing preset by reference works because RENAMEFOLDER does not return until the dialog is
    // closed.
    onModal([&preset](QWidget *w) {
        auto *d = qobject_cast<GETNAMEWIN *>(w);
        preset = d->nameEdit()->text();
        d->nameEdit()->setText("delta");
        d->control<QPushButton>("PBOK")->click();
    });
    tree.RENAMEFOLDER();
    EXPECT_EQ(preset, "gamma");
    EXPECT_TRUE(QFileInfo(root + "delta/inner").isDir());
    EXPECT_EQ(gamma->text(0), "delta");
    // The key keeps the old path while the value moves to the new one. To learn where a folder is
    // now, use itemPath, not the key.
    EXPECT_EQ(tree.key(gamma), root + "gamma/"); // keeps its key
    EXPECT_EQ(DIRTV::itemValue(gamma), rt::Value::array({root + "delta/", true}));
    ASSERT_EQ(gamma->childCount(), 2);
    EXPECT_EQ(DIRTV::itemPath(gamma->child(0)), root + "delta/deeper/");

    // Onto an existing (empty) folder: refused, both kept.
    QTreeWidgetItem *alpha = tree.findItem(root + "Alpha/");
    // beta is empty, and a plain POSIX rename would silently replace an empty folder, so the
    // refusal needs a check of its own.
    tree.setCurrentItem(alpha);
    answerName("beta");
    tree.RENAMEFOLDER();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "Unable to rename folder: " + root + "beta");
    EXPECT_TRUE(QFileInfo(root + "Alpha").isDir());
    EXPECT_EQ(alpha->text(0), "Alpha");

    answers.clear();
    // A name with a separator would move the folder out of its parent; it is refused with one
    // message like the other bad names.
    answerName("../escaped");
    tree.RENAMEFOLDER();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_TRUE(QFileInfo(root + "Alpha").isDir());
}

TEST_F(FolderTree, DialogFollowsTheSelectionAndTheFoldersMenu)
{
    GETDIRWIN dialog(nullptr);
    ASSERT_TRUE(dialog.loaded());
    EXPECT_EQ(dialog.caption(), "Select Directory");
    EXPECT_EQ(dialog.control<QLabel>("FIXEDTEXT1")->text(), "Press right mouse button to add or rename a folder");
    EXPECT_EQ(dialog.okButton()->text(), "Ok");
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    DIRTV *tree = dialog.tree();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 1); // built before it shows

    // Selection alone drives the label and the OK button: an item with a path enables it, and the
    // pathless top item clears both again.
    tree->setCurrentItem(dataDrive(*tree));
    EXPECT_EQ(dialog.pathLabel()->text(), root);
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_EQ(dialog.pathLabel()->text(), "");
    EXPECT_FALSE(dialog.okButton()->isEnabled());

    // The context menu: its commands reach the tree, and refresh reaches the dialog.
    gui::CommandMenu *menu = tree->contextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->action(menus::foldersItem::NewFolder)->text(), "&New folder");
    EXPECT_EQ(menu->action(menus::foldersItem::RenameFolder)->text(), "R&ename folder");
    EXPECT_EQ(menu->action(menus::foldersItem::RefreshFolders)->text(), "Re&fresh folders");
    tree->setCurrentItem(dataDrive(*tree));
    answerName("viaMenu");
    // trigger() runs the command at once and blocks in the name dialog, so the answer is queued
    // first.
    menu->action(menus::foldersItem::NewFolder)->trigger();
    EXPECT_TRUE(QFileInfo(root + "viaMenu").isDir());
    EXPECT_EQ(dialog.pathLabel()->text(), root); // the new folder is not selected

    // Refreshing rebuilds the tree and loses the selection, so the dialog must drop the old path
    // as well.
    menu->action(menus::foldersItem::RefreshFolders)->trigger();
    EXPECT_EQ(dialog.pathLabel()->text(), "");
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    EXPECT_EQ(dataDrive(*tree)->childCount(), 0);

    // Double-click reads the folders.
    emit tree->itemDoubleClicked(dataDrive(*tree), 0);
    // Alpha, beta and gamma plus viaMenu from the menu command make 4.
    EXPECT_EQ(dataDrive(*tree)->childCount(), 4);
}

TEST_F(FolderTree, SelectFolderHandsBackThePathOrNothing)
{
    onModal([this](QWidget *w) {
        auto *d = qobject_cast<GETDIRWIN *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->caption(), "Select folder to start search");
        // The drive is read first, because the beta item does not exist until then.
        d->tree()->MOUSEDCLICK(dataDrive(*d->tree()));
        d->tree()->setCurrentItem(d->tree()->findItem(root + "beta/"));
        d->okButton()->click();
    });
    // A starting text that must not survive either outcome.
    QString folder = "ignored";
    EXPECT_TRUE(SELECTFOLDER(nullptr, "Select folder to start search", folder));
    EXPECT_EQ(folder, root + "beta/");

    onModal([](QWidget *w) { qobject_cast<GETDIRWIN *>(w)->control<QPushButton>("PBCANCEL")->click(); });
    EXPECT_FALSE(SELECTFOLDER(nullptr, "x", folder));
    // Cancel empties the result, so the path from the first call cannot be taken for a new choice.
    EXPECT_EQ(folder, "");
}

} // namespace
