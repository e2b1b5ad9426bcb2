#include "explorer/dirtree.h"

#include "explorer/fileexplorer.h"
#include "foundation/directory.h"
#include "foundation/messages.h"
#include "foundation/nameentry.h"
#include "foundation/shellservices.h"
#include "foundation/treeicons.h"
#include "platform/gui/dispatch.h"
#include "platform/system/dirlist.h"
#include "platform/system/fileops.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString Sep = QDir::separator();
}

DIRTREE::DIRTREE(FILEEXPLORER *owner) : DIRTV(owner), explorer_(owner)
{
    setObjectName(QStringLiteral("DIRTREE"));
    gui::setOwner(this, owner);
    setHeaderHidden(true);
    INITTREE();
}

void DIRTREE::INITTREE()
{
    setImageList({MYPCICON(), DRIVEICON(), FOLDERICON()});
    BUILDINITIALTREE();
}

void DIRTREE::BUILDINITIALTREE()
{
    BUILDTREE();
    if (foldersOnDemand())
        return;
    QTreeWidgetItem *root = findItem(QStringLiteral("MYPC"));
    for (int i = 0; root && i < root->childCount(); ++i) {
        QTreeWidgetItem *drive = root->child(i);
        const QString path = itemPath(drive);
        FILLSUBTREE(drive, path);
        setItemValue(drive, rt::Value::array({path, true}));
    }
}

void DIRTREE::FILLSUBTREE(QTreeWidgetItem *item, const QString &path)
{
    sys::VisitedFolders visited;
    visited.enter(path);
    fillFrom(item, path, visited);
}

void DIRTREE::fillFrom(QTreeWidgetItem *item, const QString &path, sys::VisitedFolders &visited)
{
    const int before = item->childCount();
    DIRTV::FILLSUBTREE(item, path);
    if (foldersOnDemand())
        return;
    for (int i = before; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        const QString childPath = itemPath(child);
        if (visited.enter(childPath))
            fillFrom(child, childPath, visited);
        setItemValue(child, rt::Value::array({childPath, true}));
    }
}

void DIRTREE::MOUSEDCLICK(QTreeWidgetItem *item)
{
    if (!item)
        return;
    rt::Value v = itemValue(item);
    if (!v.isArray() || v.size() != 2 || v.at(1).toBool())
        return;
    FILLSUBTREE(item, v.at(0).toString());
    v.set(1, true);
    setItemValue(item, v);
    updateItem(item);
    item->setExpanded(true);
}

void DIRTREE::SELECTIONCHANGED(QTreeWidgetItem *item)
{
    if (!item || !itemValue(item).isArray())
        return;
    const QString path = itemPath(item);
    explorer_->setCaption(QStringLiteral("Image Browser  [") + path + QStringLiteral("]"));
    updateItem(item);
    explorer_->NEWPATHSELECTED(path);
    explorer_->setCURRENTDIR(path);
}

void DIRTREE::refill(QTreeWidgetItem *item, const QString &path)
{
    deleteChildren(item);
    setItemValue(item, rt::Value::array({path, true}));
    FILLSUBTREE(item, path);
    updateItem(item);
    item->setExpanded(true);
}

void DIRTREE::NEWFOLDER()
{
    QTreeWidgetItem *item = currentItem();
    if (!item)
        return;
    const QString path = itemPath(item);
    if (path.isEmpty())
        return;
    QString name;
    if (!GETNAME(explorer_, QStringLiteral("Enter new folder name"), name))
        return;
    const QString folder = path + name;
    // The name must stay one folder right under the selected one.
    if (!sys::isSingleFolderName(name) || !sys::createFolder(folder)) {
        ERRORMSG(explorer_, QStringLiteral("Unable to create folder ") + folder);
        return;
    }
    refill(item, path);
}

void DIRTREE::RENAMEFOLDER()
{
    QTreeWidgetItem *item = currentItem();
    if (!item)
        return;
    const QString path = itemPath(item);
    // The root and the drives (mount points) are not renamed.
    if (path.isEmpty() || !item->parent() || !item->parent()->parent())
        return;
    const QString trimmed = path.left(path.size() - 1);
    const int cut = int(trimmed.lastIndexOf(Sep));
    if (cut < 0)
        return;
    const QString parentPath = trimmed.left(cut + 1);
    QString name = trimmed.mid(cut + 1);
    if (!GETNAME(explorer_, QStringLiteral("Enter new folder name"), name))
        return;
    const QString folder = parentPath + name;
    if (folder == trimmed)
        return;
    // Never onto an existing file or folder: the move would replace an empty folder silently.
    const bool taken = QFileInfo(folder).exists() || QFileInfo(folder).isSymLink();
    if (!sys::isSingleFolderName(name) || taken || !QDir().rename(trimmed, folder)) {
        ERRORMSG(explorer_, QStringLiteral("Unable to rename folder: ") + folder);
        return;
    }
    refill(item, folder + Sep);
    item->setText(0, name);
    updateItem(item);
}
