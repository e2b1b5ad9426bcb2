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
    // Deep folders keep their names readable.
    showWholeNames();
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
    fillOnce(item, [this](QTreeWidgetItem *parent, const QString &path) { FILLSUBTREE(parent, path); });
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
    refillWith(item, path, [this](QTreeWidgetItem *parent, const QString &folder) { FILLSUBTREE(parent, folder); });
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
    QString trimmed;
    QString parentPath;
    QString name;
    if (!renamableFolder(item, trimmed, parentPath, name))
        return;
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
