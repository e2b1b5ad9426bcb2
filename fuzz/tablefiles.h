// One fuzz input holds a table's three files: the sizes of the table and memo files (32 bits
// each, little-endian), then the table, the memo and the index files' bytes.
#pragma once

#include <QByteArray>
#include <QString>

namespace fuzztable {

struct TableFiles {
    QByteArray dbf, fpt, cdx;
};

bool split(const QByteArray &input, TableFiles &files);
QByteArray join(const TableFiles &files);

// Writes the files as name.dbf, name.fpt and name.cdx in folder (empty ones are left out);
// returns the table's path.
QString write(const QString &folder, const QString &name, const TableFiles &files);
TableFiles read(const QString &tablePath);

} // namespace fuzztable
