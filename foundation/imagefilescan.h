// Gathering image files for a selection: the image files of one folder, the recursive walk
// below a folder, and the ordered list of chosen paths shown in a list box. The add-images
// dialog and the batch tools' source-images pages choose files the same way.
#pragma once

#include <QString>
#include <QSet>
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

// The paths of the entries of available under folder (only the highlighted ones when
// highlightedOnly), in list order; false when nothing can be taken, after telling the user when
// nothing was highlighted.
bool availablePaths(QWidget *owner, const QString &folder, gui::ListBox *available, bool highlightedOnly,
                    QStringList *paths);

// The chosen paths, each once and in the order they were added, mirrored in a list box. Looking a
// path up costs the same however many are chosen, so choosing n files costs n log n at most.
class ImageFileChoice {
public:
    const QStringList &paths() const { return paths_; }
    bool contains(const QString &path) const { return known_.contains(path); }

    void add(const QString &path, gui::ListBox *chosen);
    // Drops the highlighted entries of chosen; false, after telling the user, when none is.
    bool removeHighlighted(QWidget *owner, gui::ListBox *chosen);
    void clear(gui::ListBox *chosen);

private:
    QStringList paths_;
    QSet<QString> known_;
};
