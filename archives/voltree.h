// VOLTREE, the archive explorer's left pane: the root "Images Archive", the four kinds of media,
// the volumes of each kind by label and, under each volume, every folder that holds archived
// files (each with its whole path, no nesting). Built from the archive's records in one walk;
// choosing an item is raised to the owner, which reacts to folder items only.
#pragma once

#include "platform/gui/treeview.h"

#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class ARCHSERVER;

class VOLTREE : public gui::TreeView {
    Q_OBJECT
public:
    struct VolumeEntry {
        QString label;       // VLABEL without surrounding blanks
        QStringList folders; // distinct folder paths, sorted after a build
    };
    // One list per media code "1" to "4".
    using VolumeTable = std::array<std::vector<VolumeEntry>, 4>;

    VOLTREE(QWidget *owner, ARCHSERVER *server);

    void INITTREE();
    // Removes every item and builds the tree anew from the archive.
    void BUILDINITIALTREE();
    // A double click only opens or closes the item, as the tree view does by itself.
    void MOUSEDCLICK(QTreeWidgetItem *item);

    const VolumeTable &volumeTable() const { return volumes_; }

    // What each tree item carries. Stored in the item as the array {kind, label, folder, media
    // code}; the kind is "0" for the root, "1".."4" for a kind of media, "V" for a volume and
    // "F" for a folder. Only folders fill all four; a volume carries its label.
    struct Item {
        QString kind;
        QString label;
        QString folder;
        QString media;

        bool isFolder() const { return kind == QLatin1String("F"); }
        rt::Value toValue() const;
        // Empty for a value that is not an item of this tree.
        static std::optional<Item> fromValue(const rt::Value &value);
    };
    // The folder item VALUE stands for, or nothing when it is another kind of item.
    static std::optional<Item> folderItem(const rt::Value &value);

private:
    ARCHSERVER *server_;
    VolumeTable volumes_;
};
