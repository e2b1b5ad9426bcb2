/*
 * Shows the drives and their folders as a tree that is read from disk one level at a time. Each
 * item's value is a pair: its path, ending with the separator, and a flag telling whether its
 * subfolders have been read. A double click goes through fillOnce, which reads a level the first
 * time only, while creating or renaming a folder goes through refillWith, which drops the children
 * and reads them again. Typed letters search the items currently unfolded.
 */
#include "foundation/dirtv.h"

#include "foundation/directory.h"
#include "foundation/messages.h"
#include "foundation/nameentry.h"
#include "foundation/treeicons.h"
#include "platform/gui/commandmenu.h"
#include "platform/gui/dispatch.h"
#include "platform/system/fileidentity.h"
#include "platform/system/fileops.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>

namespace {

const QString Sep = QDir::separator();

} // namespace

DIRTV::DIRTV(QWidget *parent) : gui::TreeView(parent)
{
    setObjectName(QStringLiteral("DIRTV"));
    // Double-click reads the folders; it does not also fold the item away again.
    setExpandsOnDoubleClick(false);
}

QWidget *DIRTV::owner() const
{
    return window();
}

void DIRTV::INITTREE()
{
    setImageList({MYPCICON(), DRIVEICON(), FOLDERICON()});
    BUILDTREE();
}

rt::Value DIRTV::COLLECTVALIDDRIVES() const
{
    return GETVALIDDRIVES();
}

void DIRTV::BUILDTREE()
{
    deleteAll();
    const rt::Value drives = COLLECTVALIDDRIVES();
    // The empty path and the set flag keep the top item out of the folder actions: a double click
    // does not fill it, and NEWFOLDER and RENAMEFOLDER stop at its path.
    QTreeWidgetItem *root = addItem(nullptr, QStringLiteral("MYPC"), QStringLiteral("My Computer"),
                                    rt::Value::array({QString(), true}), ComputerImage);
    for (qsizetype i = 0; i < drives.size(); ++i) {
        QString drive = drives.at(i).toString();
        // Paths must end with the separator, because names and masks are appended to them directly
        // and renamableFolder cuts off the last character.
        if (!drive.endsWith(Sep))
            drive += Sep;
        const QString label = GETVOLUMELABEL(drive);
        const QString text = QStringLiteral("Drive ") + drive + QStringLiteral(" [") + label + QStringLiteral("]");
        addItem(root, text, text, rt::Value::array({drive, false}), DriveImage);
    }
}

void DIRTV::FILLSUBTREE(QTreeWidgetItem *parent, const QString &path)
{
    const rt::Value names = GETSUBDIRECTORIES(path + QStringLiteral("*.*"));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString name = names.at(i).toString();
        const QString folder = path + name + Sep;
        // A link to a folder could lead back up the tree without end: links are not folders here.
        if (sys::pathStatus(path + name).isLink)
            continue;
        // A renamed item keeps the key it was made with, so its old path may be taken.
        QString key = folder;
        // Tries the path with a line break and 2, then 3 and so on, until the key is free. The key
        // is therefore not always the path; code that needs the path must take it from the item's
        // value.
        for (int n = 2; findItem(key); ++n)
            key = folder + QLatin1Char('\n') + QString::number(n);
        addItem(parent, key, name, rt::Value::array({folder, false}), FolderImage);
    }
}

QString DIRTV::itemPath(const QTreeWidgetItem *item)
{
    const rt::Value v = itemValue(item);
    return v.isArray() && v.size() >= 1 ? v.at(0).toString() : QString();
}

bool DIRTV::itemFilled(const QTreeWidgetItem *item)
{
    const rt::Value v = itemValue(item);
    return v.isArray() && v.size() >= 2 && v.at(1).toBool();
}

// The fill function is passed in, so the check and the flag handling do not depend on how the
// children are found.
void DIRTV::fillOnce(QTreeWidgetItem *item, const SubtreeFill &fill)
{
    if (!item)
        return;
    rt::Value v = itemValue(item);
    if (!v.isArray() || v.size() != 2 || v.at(1).toBool())
        return;
    fill(item, v.at(0).toString());
    // Set even when no subfolder was found, so an empty folder is not read again at each double
    // click.
    v.set(1, true);
    setItemValue(item, v);
    updateItem(item);
    item->setExpanded(true);
}

void DIRTV::refillWith(QTreeWidgetItem *item, const QString &path, const SubtreeFill &fill)
{
    deleteChildren(item);
    // The path is stored anew because it may have changed: after a rename the old children carry
    // paths that no longer exist, and the new ones are built from this one.
    setItemValue(item, rt::Value::array({path, true}));
    fill(item, path);
    updateItem(item);
    item->setExpanded(true);
}

// Splits an item's path into its parts: "/data/photos/" gives folder "/data/photos", parentPath
// "/data/" and name "photos". When the answer is false the three outputs are left unchanged.
bool DIRTV::renamableFolder(const QTreeWidgetItem *item, QString &folder, QString &parentPath, QString &name)
{
    const QString path = itemPath(item);
    // The computer item has no parent and a drive has no grandparent, so both are refused; folders
    // start at the third level.
    if (path.isEmpty() || !item->parent() || !item->parent()->parent())
        return false;
    const QString trimmed = path.left(path.size() - 1);
    const int cut = int(trimmed.lastIndexOf(Sep));
    if (cut < 0)
        return false;
    folder = trimmed;
    parentPath = trimmed.left(cut + 1);
    name = trimmed.mid(cut + 1);
    return true;
}

void DIRTV::MOUSEDCLICK(QTreeWidgetItem *item)
{
    fillOnce(item, [this](QTreeWidgetItem *parent, const QString &path) { FILLSUBTREE(parent, path); });
}

void DIRTV::refill(QTreeWidgetItem *item, const QString &path)
{
    refillWith(item, path, [this](QTreeWidgetItem *parent, const QString &folder) { FILLSUBTREE(parent, folder); });
}

void DIRTV::NEWFOLDER()
{
    QTreeWidgetItem *item = currentItem();
    if (!item)
        return;
    const QString path = itemPath(item);
    if (path.isEmpty())
        return;
    QString name;
    if (!GETNAME(messageOwner(), QStringLiteral("Enter new folder name"), name))
        return;
    const QString folder = path + name;
    // A typed name must name one folder right under the parent: nothing that climbs out of it.
    if (!sys::isSingleFolderName(name) || !sys::createFolder(folder)) {
        ERRORMSG(messageOwner(), QStringLiteral("Unable to create folder ") + folder);
        return;
    }
    // Reads the whole level again, which puts the new folder in its sorted place. Folders unfolded
    // below this item are closed and unread afterwards.
    refill(item, path);
}

void DIRTV::RENAMEFOLDER()
{
    QTreeWidgetItem *item = currentItem();
    if (!item)
        return;
    QString trimmed;
    QString parentPath;
    QString name;
    if (!renamableFolder(item, trimmed, parentPath, name))
        return;
    const QString oldName = name;
    if (!GETNAME(messageOwner(), QStringLiteral("Enter new folder name"), name))
        return;
    // An unchanged name ends quietly; going on would report an error, since the target already
    // exists.
    if (name == oldName)
        return;
    const QString folder = parentPath + name;
    // Never over an existing file or folder (a dangling link included): the move refuses to
    // replace anything, where a plain rename would replace an empty folder silently.
    if (!sys::isSingleFolderName(name) || !sys::moveFile(trimmed, folder)) {
        ERRORMSG(messageOwner(), QStringLiteral("Unable to rename folder: ") + folder);
        return;
    }
    // The item stays in the tree with the key it was made with; its value, children and shown text
    // are brought up to the new name. Its position among its siblings does not change.
    refill(item, folder + Sep);
    item->setText(0, name);
    updateItem(item);
}

void DIRTV::REFRESHFOLDERS()
{
    gui::callMethod(owner(), QStringLiteral("PBREFRESH"));
}

void DIRTV::setContextMenu(gui::CommandMenu *menu)
{
    menu_ = menu;
    setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    // Removes the connection of an earlier call; without this, setting a menu twice would run the
    // handler twice per click.
    disconnect(this, &QWidget::customContextMenuRequested, this, nullptr);
    if (menu) {
        // For a scrolling widget Qt gives this position relative to the viewport, so it is the
        // viewport that maps it to the screen.
        connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
            if (menu_ && menu_->contextMenu())
                menu_->contextMenu()->popup(viewport()->mapToGlobal(pos));
        });
    }
}

void DIRTV::keyPressEvent(QKeyEvent *event)
{
    // Holds the time of the key press just while the base class handles it, as that is when
    // keyboardSearch may be called. Zero tells keyboardSearch that no key event is behind the
    // call.
    keyTime_ = event->timestamp();
    gui::TreeView::keyPressEvent(event);
    keyTime_ = 0;
}

QList<QTreeWidgetItem *> DIRTV::shownItems() const
{
    QList<QTreeWidgetItem *> items;
    // itemBelow follows the rows as displayed, so children of folded items are not in the list. An
    // empty tree gives an empty list.
    for (QTreeWidgetItem *item = topLevelItem(0); item; item = itemBelow(item))
        items.append(item);
    return items;
}

void DIRTV::keyboardSearch(const QString &text)
{
    const qint64 interval = QApplication::keyboardInputInterval();
    // Starts out too long, so a first letter with nothing to measure from begins a new search.
    qint64 gap = interval + 1;
    // Event times tell when the keys were pressed, so letters that waited while the window was
    // busy still belong together. Without two usable times the clock started at the end of the
    // last search decides.
    if (keyTime_ != 0 && typedTime_ != 0 && keyTime_ >= typedTime_)
        gap = qint64(keyTime_ - typedTime_);
    else if (sinceTyped_.isValid())
        gap = sinceTyped_.elapsed();
    const bool goOn = !text.isEmpty() && !typed_.isEmpty() && gap <= interval;
    typed_ = goOn ? typed_ + text : text;
    typedTime_ = keyTime_;
    if (typed_.isEmpty())
        return;

    // The same letter again and again steps through the names starting with it; a new search
    // also starts below the current item, a longer name first tries the current one.
    const bool oneLetter = typed_.count(typed_.front()) == typed_.size();
    // Typing "s" twice looks for "s" again from the next item; "s" and then "a" looks for "sa" and
    // tries the current item first, so the selection stays if it still matches.
    const QString wanted = oneLetter ? typed_.left(1) : typed_;
    const bool fromNext = !goOn || oneLetter;
    const QList<QTreeWidgetItem *> items = shownItems();
    const qsizetype count = items.size();
    const qsizetype current = items.indexOf(currentItem());
    // May equal the count when the last item is current; the remainder in the loop then wraps it
    // to the top.
    const qsizetype first = current < 0 ? 0 : (fromNext ? current + 1 : current);
    // Goes round the list once. When the search starts below the current item, that item is tried
    // last, so a sole match stays selected.
    for (qsizetype i = 0; i < count; ++i) {
        QTreeWidgetItem *item = items[(first + i) % count];
        if (item->text(0).startsWith(wanted, Qt::CaseInsensitive)) {
            if (item != currentItem()) {
                setCurrentItem(item);
                scrollToItem(item);
            }
            break;
        }
    }
    // Measured after the selection's own work, which may take a while.
    sinceTyped_.start();
}
