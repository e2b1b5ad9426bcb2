/*
 * Fills the explorer's folder tree and passes the chosen folder on to the explorer. With folders
 * on demand the build stops after the base class's BUILDTREE; otherwise every drive is read to its
 * full depth. The set of visited folders is shared by one whole descent, which keeps links from
 * causing endless recursion.
 */
#include "explorer/dirtree.h"

#include "explorer/fileexplorer.h"
#include "foundation/directory.h"
#include "foundation/shellservices.h"
#include "foundation/treeicons.h"
#include "platform/gui/dispatch.h"
#include "platform/system/dirlist.h"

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
    // The starting folder counts as visited, so a link back to it is not descended into.
    visited.enter(path);
    fillFrom(item, path, visited);
}

void DIRTREE::fillFrom(QTreeWidgetItem *item, const QString &path, sys::VisitedFolders &visited)
{
    const int before = item->childCount();
    // The base version adds a single level. An unqualified call would come back to this class's
    // override and start a new visited set. Only rows added here are descended into: with 2
    // children before and 5 after, the loop takes 2 to 4.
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

void DIRTREE::SELECTIONCHANGED(QTreeWidgetItem *item)
{
    // The current item is null when the tree is emptied, and an item whose value is no array has
    // no folder to show.
    if (!item || !itemValue(item).isArray())
        return;
    const QString path = itemPath(item);
    explorer_->setCaption(QStringLiteral("Image Browser  [") + path + QStringLiteral("]"));
    updateItem(item);
    explorer_->NEWPATHSELECTED(path);
    explorer_->setCURRENTDIR(path);
}

QWidget *DIRTREE::messageOwner() const
{
    return explorer_;
}
