// Gathering image files for a selection: the image files of one folder, the recursive walk
// below a folder, and the ordered list of chosen paths shown in a list box. The add-images
// dialog and the batch tools' source-images pages choose files the same way.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
namespace gui { class ListBox; }

// Fills list with the names of the image files directly in folder (ending with the separator),
// sorted as a list box sorts; clears it and stays empty when folder is "".
void listImageFiles(gui::ListBox *list, const QString &folder);

// Walks folder and the folders below it depth first; onFolder gets each folder as it is entered,
// onImage each image file's path. Links to folders are not followed and no folder is entered
// twice, so a link back up the tree cannot make the walk endless.
void walkImageFiles(const QString &folder, const std::function<void(const QString &)> &onFolder,
                    const std::function<void(const QString &)> &onImage);

// The chosen paths, each once and in the order they were added, mirrored in a list box.
class ImageFileChoice {
public:
    const QStringList &paths() const { return paths_; }
    bool contains(const QString &path) const { return paths_.contains(path); }

    void add(const QString &path, gui::ListBox *chosen);
    // Adds folder + each name of available (only the highlighted ones when highlightedOnly);
    // false when nothing could be taken, after telling the user if nothing was highlighted.
    bool addAvailable(QWidget *owner, const QString &folder, gui::ListBox *available, gui::ListBox *chosen,
                      bool highlightedOnly);
    // Drops the highlighted entries of chosen; false, after telling the user, when none is.
    bool removeHighlighted(QWidget *owner, gui::ListBox *chosen);
    void clear(gui::ListBox *chosen);

private:
    QStringList paths_;
};
