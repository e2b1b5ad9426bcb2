// The image files of a folder as the explorer lists, arranges and filters them.
#pragma once

#include "explorer/gridrow.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

// One image file of the listed folder.
struct FileEntry {
    QString path;      // the folder followed by the name
    QString name;      // with extension
    qint64 size = 0;   // bytes
    QString attributes;
    QString date;      // last change in local time, YYYYMMDD
    QString extension; // after the last point, in the case the file has
};

enum Arrangement { ByName = 1, ByExtension = 2, BySize = 3, ByDate = 4 };
enum SortOrder { Ascending = 1, Descending = 2 };

// What the image files filter lets through; an empty value tests nothing.
struct ExplorerFilter {
    bool on = false;
    QStringList extensions; // lower case, without the point
    QString include;
    QString exclude;
    QDate modifiedBefore;
    QDate modifiedAfter;
};

// The masks of the listing, in their order.
const QStringList &imageFileMasks();

// The image files of the folder (ending with the separator), mask by mask, from one read of the
// folder; empty for "" or a folder that cannot be read.
std::vector<FileEntry> listImageFiles(const QString &folder);

// Sorts in place by the arrangement's key (names and extensions upper-cased).
void sortFileEntries(std::vector<FileEntry> &entries, int arrangement, int order);

bool passesFilter(const FileEntry &entry, const ExplorerFilter &filter);

// Rows {path, name, false} of the entries that pass the filter, in entry order.
GridRows gridRowsOf(const std::vector<FileEntry> &entries, const ExplorerFilter &filter);
