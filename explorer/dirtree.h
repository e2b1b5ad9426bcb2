// DIRTREE, the explorer's own folder tree: "My Computer", the drives and their folders. Choosing
// a folder has the explorer show it; the tree fills on demand, or whole when built if folders
// are not on demand, and creates and renames folders (as every folder tree does) for the explorer's folder commands.
#pragma once

#include "foundation/dirtv.h"

namespace sys { class VisitedFolders; }

class FILEEXPLORER;

class DIRTREE : public DIRTV {
    Q_OBJECT
public:
    explicit DIRTREE(FILEEXPLORER *owner);

    FILEEXPLORER *explorer() const { return explorer_; }

    void INITTREE();
    void BUILDINITIALTREE();
    // Adds the subfolders of path under item; when folders are not on demand, their whole
    // subtrees too, each folder entered once and no link followed.
    void FILLSUBTREE(QTreeWidgetItem *item, const QString &path) override;
    void SELECTIONCHANGED(QTreeWidgetItem *item);

protected:
    QWidget *messageOwner() const override;

private:
    void fillFrom(QTreeWidgetItem *item, const QString &path, sys::VisitedFolders &visited);

    FILEEXPLORER *explorer_;
};
