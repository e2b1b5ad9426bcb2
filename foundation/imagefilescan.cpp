/*
 * Finds image files on disk and keeps the list of those chosen. One route fills a list box with a
 * single folder's images, picked by file masks; the other descends a whole tree, tests extensions
 * and hands each path to a callback. Rows of the first list are turned back into full paths by
 * availablePaths, ready to be added to an ImageFileChoice. That class holds its paths twice, as an
 * ordered list and as a hash set, and both must change together.
 */
#include "foundation/imagefilescan.h"

#include "foundation/directory.h"
#include "foundation/messages.h"
#include "platform/gui/listbox.h"
#include "platform/system/dirlist.h"
#include "platform/system/fileidentity.h"

#include <QDir>

#include <algorithm>
#include <set>

namespace {

const QStringList &imageMasks()
{
    static const QStringList masks = {"*.jpg", "*.gif", "*.png", "*.tga", "*.tif",
                                      "*.pcx", "*.bmp", "*.emf", "*.wmf"};
    return masks;
}

// The same nine kinds as imageMasks, for the walk, which compares upper-case extensions instead of
// masks. A new format has to go into both lists, or one route finds files the other misses.
const QStringList &imageKinds()
{
    static const QStringList kinds = {"BMP", "EMF", "GIF", "JPG", "PCX", "PNG", "TGA", "TIF", "WMF"};
    return kinds;
}

QString extensionOf(const QString &name)
{
    // The last dot decides: "a.b.png" gives "png". A name without a dot gives an empty string,
    // which matches no kind.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

void walk(const QString &folder, std::set<sys::FolderIdentity> &visited,
          const std::function<void(const QString &)> &onFolder, const std::function<void(const QString &)> &onImage)
{
    sys::FolderIdentity identity;
    // A folder whose identity cannot be read is left out with everything below it, and the walk
    // goes on with its siblings.
    if (!sys::folderIdentity(folder, &identity) || !visited.insert(identity).second)
        return;
    onFolder(folder);
    // The listing GETFILEDIR makes its rows of, without the rows' text dates nobody reads here.
    for (const sys::DirEntry &entry : sys::findEntries(folder + QStringLiteral("*.*"))) {
        const QString &name = entry.name;
        if (entry.attributes & sys::AttrDirectory) {
            if (name != QLatin1String(".") && name != QLatin1String("..") && !sys::pathStatus(folder + name).isLink)
                walk(folder + name + QDir::separator(), visited, onFolder, onImage);
        } else if (imageKinds().contains(extensionOf(name).toUpper())) {
            onImage(folder + name);
        }
    }
}

} // namespace

void listImageFiles(gui::ListBox *list, const QString &folder)
{
    if (!list)
        return;
    list->clearEntries();
    if (folder.isEmpty())
        return;
    QStringList names;
    const rt::Value rows = GETFILES(folder, imageMasks());
    for (qsizetype i = 0; i < rows.size(); ++i)
        names.append(rows.at(i).at(0).toString());
    // Sorted before filling, with the list box's own comparison.
    std::sort(names.begin(), names.end(), gui::listBoxLess);
    list->setUpdatesEnabled(false);
    for (const QString &name : names)
        list->addEntry(name, name);
    list->setUpdatesEnabled(true);
}

void walkImageFiles(const QString &folder, const std::function<void(const QString &)> &onFolder,
                    const std::function<void(const QString &)> &onImage)
{
    std::set<sys::FolderIdentity> visited;
    walk(folder, visited, onFolder, onImage);
}

void ImageFileChoice::add(const QString &path, gui::ListBox *chosen)
{
    // The comparison is exact, so paths that differ in case only count as two.
    if (known_.contains(path))
        return;
    known_.insert(path);
    paths_.append(path);
    if (chosen)
        chosen->addEntry(path, path);
}

bool availablePaths(QWidget *owner, const QString &folder, gui::ListBox *available, bool highlightedOnly,
                    QStringList *paths)
{
    if (folder.isEmpty() || !available)
        return false;
    if (highlightedOnly && available->selectedItems().isEmpty()) {
        WARNINGMSG(owner, QStringLiteral("Select at least one file on available files list"));
        return false;
    }
    // Appends to paths without clearing it first.
    for (int row = 0; row < available->count(); ++row)
        if (!highlightedOnly || available->item(row)->isSelected())
            paths->append(folder + available->value(row).toString());
    return true;
}

bool ImageFileChoice::removeHighlighted(QWidget *owner, gui::ListBox *chosen)
{
    if (!chosen || chosen->selectedItems().isEmpty()) {
        WARNINGMSG(owner, QStringLiteral("Select at least one file on selected files list"));
        return false;
    }
    QSet<QString> removed;
    // From the bottom up, because taking a row moves the later ones up: with rows 1 and 2
    // highlighted, taking 1 first would turn 2 into 1 and the loop would pass it by.
    for (int row = chosen->count() - 1; row >= 0; --row) {
        if (!chosen->item(row)->isSelected())
            continue;
        removed.insert(chosen->value(row).toString());
        delete chosen->takeItem(row);
    }
    // One pass keeps the others in their order of adding.
    paths_.removeIf([&removed](const QString &path) { return removed.contains(path); });
    // A path left in the set would make add ignore it when the user chooses it again.
    known_.subtract(removed);
    return true;
}

void ImageFileChoice::clear(gui::ListBox *chosen)
{
    if (chosen)
        chosen->clearEntries();
    paths_.clear();
    known_.clear();
}
