// The split table: the tiles of a split as an HTML table that puts them back together on a
// web page, written as an HTML page, a text file or clipboard text.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct SplitCell {
    QString path; // full path of the tile's file
    int width = 0;
    int height = 0;
    QString altText;
};

// Indexed row first, then column: table[row][column].
using SplitTable = std::vector<std::vector<SplitCell>>;

enum SplitTableTarget { HtmlPageTarget = 1, TextFileTarget = 2, ClipboardTarget = 3 };

// The lines of the table, from "<table ...>" to "</table>". Every cell but the last of a row
// gets 100 div columns percent, the last the rest. Image sources name the tile file alone, so
// the page works beside the tiles; attribute values are escaped, so any file name or
// alternative text gives valid HTML.
QStringList splitTableLines(const SplitTable &table);

// The lines of the whole HTML page around the table.
QStringList splitTablePageLines(const SplitTable &table);

// Writes the table to folder + fileName + ".htm" (target 1), folder + fileName + ".txt"
// (target 2) or the clipboard as plain text (3), each line ended by CR LF. false (the old file
// as it was, sys::lastError() the reason, failedPath the file) when the file cannot be written
// whole or the name holds a folder; a clipboard that cannot be set is not reported.
bool CREATESPLITTABLE(const SplitTable &table, const QString &folder, const QString &fileName, int target,
                      QString *failedPath = nullptr);
