// DIRTV, the folder tree of the dialogs: "My Computer", below it the drives (mounted volumes),
// below each its folders, read from the disk only when an item is double-clicked the first time.
// Each item's value is {folder path ending with the separator, filled flag}. The tree also
// creates and renames folders and asks its holder to rebuild it (the folders menu's commands).
#pragma once

#include "platform/gui/treeview.h"

#include <QElapsedTimer>

#include <functional>

namespace gui { class CommandMenu; }

class DIRTV : public gui::TreeView {
    Q_OBJECT
public:
    enum Image { ComputerImage = 1, DriveImage = 2, FolderImage = 3 };

    explicit DIRTV(QWidget *parent = nullptr);

    // The window holding the tree: the owner of its boxes and of PBREFRESH.
    QWidget *owner() const;

    void INITTREE();
    void BUILDTREE();
    rt::Value COLLECTVALIDDRIVES() const;
    // Adds the subfolders of path under parent; a derived tree may fill deeper.
    virtual void FILLSUBTREE(QTreeWidgetItem *parent, const QString &path);
    void MOUSEDCLICK(QTreeWidgetItem *item);

    // The tree's context menu (the folders menu); its commands start at the tree.
    void setContextMenu(gui::CommandMenu *menu);
    gui::CommandMenu *contextMenu() const { return menu_; }

    static QString itemPath(const QTreeWidgetItem *item);
    static bool itemFilled(const QTreeWidgetItem *item);

    // Typing a folder's name goes to it. Keys typed within the keyboard input interval of each
    // other make one name, timed by when they were typed, not by when the tree got to them: a
    // folder shown on selection may keep the window busy a moment, and the rest of the name
    // must not start a new search then.
    void keyboardSearch(const QString &text) override;

public slots:
    void NEWFOLDER();
    void RENAMEFOLDER();
    void REFRESHFOLDERS();

protected:
    // The window the folder commands ask and answer over.
    virtual QWidget *messageOwner() const { return owner(); }
    void keyPressEvent(QKeyEvent *event) override;

    // How a tree adds the subfolders of path under an item; a derived tree fills in its own way.
    using SubtreeFill = std::function<void(QTreeWidgetItem *item, const QString &path)>;

    // Fills an item not filled yet with fill, marks it filled and opens it.
    void fillOnce(QTreeWidgetItem *item, const SubtreeFill &fill);
    // Fills item anew with fill after a folder below it was made or renamed.
    void refillWith(QTreeWidgetItem *item, const QString &path, const SubtreeFill &fill);
    // For an item that may be renamed (neither the root nor a drive, which are mount points):
    // its folder without the final separator, the folder holding it and its name.
    static bool renamableFolder(const QTreeWidgetItem *item, QString &folder, QString &parentPath, QString &name);

private:
    void refill(QTreeWidgetItem *item, const QString &path);

    QList<QTreeWidgetItem *> shownItems() const;

    gui::CommandMenu *menu_ = nullptr;
    QString typed_;
    // Event times of the key being handled and of the last typed one (0 where the key had none);
    // without them, the time since the tree last answered a typed key.
    ulong keyTime_ = 0;
    ulong typedTime_ = 0;
    QElapsedTimer sinceTyped_;
};
