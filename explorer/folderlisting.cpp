/*
 * Lists a folder's image files as entries, sorts them, and turns those that pass a filter into
 * grid rows. The functions share no state beyond the vector handed from one to the next, and
 * gridRowsOf keeps the entry order, so sorting has to come before it. Dates stay YYYYMMDD text
 * throughout, which lets both the sort and the date filter compare them as plain strings.
 */
#include "explorer/folderlisting.h"

#include "foundation/directory.h"

#include <algorithm>

const QStringList &imageFileMasks()
{
    static const QStringList masks = {
        QStringLiteral("*.jpg"), QStringLiteral("*.gif"), QStringLiteral("*.png"), QStringLiteral("*.tga"),
        QStringLiteral("*.tif"), QStringLiteral("*.pcx"), QStringLiteral("*.bmp"), QStringLiteral("*.avi"),
        QStringLiteral("*.emf"), QStringLiteral("*.wmf"),
    };
    return masks;
}

std::vector<FileEntry> listImageFiles(const QString &folder)
{
    std::vector<FileEntry> entries;
    if (folder.isEmpty())
        return entries;
    // One read of the folder for all masks: a large folder on a slow disk or share is read once,
    // not once per mask.
    const rt::Value rows = GETFILES(folder, imageFileMasks());
    entries.reserve(size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const rt::Value row = rows.at(i);
        FileEntry e;
        e.name = row.at(0).toString();
        e.path = folder + e.name;
        e.size = row.at(1).toInt();
        e.attributes = row.at(2).toString();
        e.date = row.at(3).toString();
        e.extension = row.at(4).toString();
        entries.push_back(std::move(e));
    }
    return entries;
}

// Any order other than Descending sorts ascending, and an unknown arrangement sorts by name.
// std::sort is not stable, so entries with equal keys may end up in any order among themselves.
void sortFileEntries(std::vector<FileEntry> &entries, int arrangement, int order)
{
    const bool ascending = order != Descending;
    auto textKey = [arrangement](const FileEntry &e) {
        switch (arrangement) {
        case ByExtension: return e.extension.toUpper();
        case ByDate: return e.date;
        default: return e.name.toUpper();
        }
    };
    if (arrangement == BySize) {
        std::sort(entries.begin(), entries.end(), [ascending](const FileEntry &a, const FileEntry &b) {
            return ascending ? a.size < b.size : a.size > b.size;
        });
        return;
    }
    // Keys are made once: upper-casing inside the comparison would cost n log n allocations.
    std::vector<std::pair<QString, FileEntry>> keyed;
    keyed.reserve(entries.size());
    // textKey has read the entry before emplace_back moves it away, so the key is complete. From
    // here until the last loop moves them back, the entries in the caller's vector are hollow.
    for (FileEntry &e : entries)
        keyed.emplace_back(textKey(e), std::move(e));
    std::sort(keyed.begin(), keyed.end(), [ascending](const auto &a, const auto &b) {
        const int c = QString::compare(a.first, b.first, Qt::CaseSensitive);
        return ascending ? c < 0 : c > 0;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        entries[i] = std::move(keyed[i].second);
}

bool passesFilter(const FileEntry &entry, const ExplorerFilter &filter)
{
    if (!filter.on)
        return true;
    const QString name = entry.name.toUpper();
    if (!filter.include.isEmpty() && !name.contains(filter.include.toUpper()))
        return false;
    if (!filter.exclude.isEmpty() && name.contains(filter.exclude.toUpper()))
        return false;
    // Only the entry's side is lower-cased, so the list has to hold lower case already: a file
    // ending in "JPG" matches "jpg" in the list but would not match "JPG".
    if (!filter.extensions.isEmpty() && !filter.extensions.contains(entry.extension.toLower()))
        return false;
    // Both date tests are strict, so a file dated exactly on a bound passes: "20240501" is not
    // less than "20240501".
    if (filter.modifiedAfter.isValid() && entry.date < DATE2ANSIFORMAT(filter.modifiedAfter))
        return false;
    if (filter.modifiedBefore.isValid() && entry.date > DATE2ANSIFORMAT(filter.modifiedBefore))
        return false;
    return true;
}

GridRows gridRowsOf(const std::vector<FileEntry> &entries, const ExplorerFilter &filter)
{
    GridRows rows;
    rows.reserve(entries.size());
    for (const FileEntry &e : entries)
        if (passesFilter(e, filter))
            rows.emplace_back(e.path, e.name, false);
    return rows;
}
