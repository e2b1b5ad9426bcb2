/*
 * Packs a table's three files into one byte string and unpacks them: split and write lead from an
 * input to the disk, read and join from the disk back to an input. The index has no stored size,
 * as it takes whatever bytes remain.
 */
#include "tablefiles.h"

#include <QFile>

namespace fuzztable {

namespace {

// Four bytes must exist from at on; the cast through uint8_t keeps a byte such as 0xFF from
// spreading its sign over the higher ones.
uint32_t le32(const QByteArray &b, qsizetype at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
    return v;
}

void putLe32(QByteArray &b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 255));
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // Removed even when there is nothing to write, so an empty part leaves no file of an earlier
    // input behind.
    QFile::remove(path);
    if (bytes.isEmpty())
        return true;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

bool split(const QByteArray &input, TableFiles &files)
{
    if (input.size() < 8)
        return false;
    // Added in 64 bits, so two huge sizes cannot wrap round and pass the check. Of 20 bytes with
    // sizes 5 and 3, the index gets the last 4.
    const uint64_t dbf = le32(input, 0), fpt = le32(input, 4);
    if (dbf + fpt > uint64_t(input.size() - 8))
        return false;
    files.dbf = input.mid(8, qsizetype(dbf));
    files.fpt = input.mid(8 + qsizetype(dbf), qsizetype(fpt));
    files.cdx = input.mid(8 + qsizetype(dbf + fpt));
    return true;
}

QByteArray join(const TableFiles &files)
{
    QByteArray out;
    putLe32(out, uint32_t(files.dbf.size()));
    putLe32(out, uint32_t(files.fpt.size()));
    return out + files.dbf + files.fpt + files.cdx;
}

QString write(const QString &folder, const QString &name, const TableFiles &files)
{
    const QString base = folder + QLatin1Char('/') + name;
    writeFile(base + QStringLiteral(".dbf"), files.dbf);
    writeFile(base + QStringLiteral(".fpt"), files.fpt);
    writeFile(base + QStringLiteral(".cdx"), files.cdx);
    return base + QStringLiteral(".dbf");
}

TableFiles read(const QString &tablePath)
{
    QString base = tablePath;
    base.chop(4);
    return {readFile(tablePath), readFile(base + QStringLiteral(".fpt")), readFile(base + QStringLiteral(".cdx"))};
}

} // namespace fuzztable
