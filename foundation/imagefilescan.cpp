#include "foundation/imagefilescan.h"

#include "foundation/directory.h"
#include "foundation/messages.h"
#include "platform/gui/listbox.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

const QStringList &imageMasks()
{
    static const QStringList masks = {"*.jpg", "*.gif", "*.png", "*.tga", "*.tif",
                                      "*.pcx", "*.bmp", "*.emf", "*.wmf"};
    return masks;
}

const QStringList &imageKinds()
{
    static const QStringList kinds = {"BMP", "EMF", "GIF", "JPG", "PCX", "PNG", "TGA", "TIF", "WMF"};
    return kinds;
}

void walk(const QString &folder, QSet<QString> &visited, const std::function<void(const QString &)> &onFolder,
          const std::function<void(const QString &)> &onImage)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || visited.contains(canonical))
        return;
    visited.insert(canonical);
    onFolder(folder);
    const rt::Value rows = GETFILEDIR(folder + QStringLiteral("*.*"));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const rt::Value row = rows.at(i);
        const QString name = row.at(0).toString();
        if (row.at(2).toString().contains(QLatin1Char('D'))) {
            if (name != QLatin1String(".") && name != QLatin1String("..")
                && !QFileInfo(folder + name).isSymLink())
                walk(folder + name + QDir::separator(), visited, onFolder, onImage);
        } else if (imageKinds().contains(row.at(4).toString().toUpper())) {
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
    for (const QString &mask : imageMasks()) {
        const rt::Value rows = GETFILES(folder + mask);
        for (qsizetype i = 0; i < rows.size(); ++i)
            names.append(rows.at(i).at(0).toString());
    }
    // A name matching two masks (only possible by letter case games) is listed once.
    names.removeDuplicates();
    std::sort(names.begin(), names.end(), gui::listBoxLess);
    list->setUpdatesEnabled(false);
    for (const QString &name : names)
        list->addEntry(name, name);
    list->setUpdatesEnabled(true);
}

void walkImageFiles(const QString &folder, const std::function<void(const QString &)> &onFolder,
                    const std::function<void(const QString &)> &onImage)
{
    QSet<QString> visited;
    walk(folder, visited, onFolder, onImage);
}

void ImageFileChoice::add(const QString &path, gui::ListBox *chosen)
{
    if (paths_.contains(path))
        return;
    paths_.append(path);
    if (chosen)
        chosen->addEntry(path, path);
}

bool ImageFileChoice::addAvailable(QWidget *owner, const QString &folder, gui::ListBox *available,
                                   gui::ListBox *chosen, bool highlightedOnly)
{
    if (folder.isEmpty() || !available)
        return false;
    if (highlightedOnly && available->selectedItems().isEmpty()) {
        WARNINGMSG(owner, QStringLiteral("Select at least one file on available files list"));
        return false;
    }
    for (int row = 0; row < available->count(); ++row)
        if (!highlightedOnly || available->item(row)->isSelected())
            add(folder + available->value(row).toString(), chosen);
    return true;
}

bool ImageFileChoice::removeHighlighted(QWidget *owner, gui::ListBox *chosen)
{
    if (!chosen || chosen->selectedItems().isEmpty()) {
        WARNINGMSG(owner, QStringLiteral("Select at least one file on selected files list"));
        return false;
    }
    for (int row = chosen->count() - 1; row >= 0; --row) {
        if (!chosen->item(row)->isSelected())
            continue;
        paths_.removeOne(chosen->value(row).toString());
        delete chosen->takeItem(row);
    }
    return true;
}

void ImageFileChoice::clear(gui::ListBox *chosen)
{
    if (chosen)
        chosen->clearEntries();
    paths_.clear();
}
