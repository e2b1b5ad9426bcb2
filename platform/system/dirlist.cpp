#include "platform/system/dirlist.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace sys {

namespace {

bool matchFrom(const QString &mask, qsizetype m, const QString &name, qsizetype n)
{
    while (m < mask.size()) {
        const QChar c = mask.at(m);
        if (c == QLatin1Char('*')) {
            while (m < mask.size() && mask.at(m) == QLatin1Char('*'))
                ++m;
            if (m == mask.size())
                return true;
            for (qsizetype k = n; k <= name.size(); ++k)
                if (matchFrom(mask, m, name, k))
                    return true;
            return false;
        }
        if (n >= name.size())
            return false;
        if (c != QLatin1Char('?') && c.toCaseFolded() != name.at(n).toCaseFolded())
            return false;
        ++m;
        ++n;
    }
    return n == name.size();
}

qsizetype lastSeparator(const QString &pattern)
{
    return std::max(pattern.lastIndexOf(QLatin1Char('/')), pattern.lastIndexOf(QDir::separator()));
}

DirEntry entryFor(const QFileInfo &info, const QString &name)
{
    DirEntry entry;
    entry.name = name;
    entry.attributes = fileAttributes(info.filePath());
    if (!info.isDir())
        entry.size = info.size();
    entry.lastWrite = info.lastModified().toUTC();
    return entry;
}

} // namespace

bool maskMatches(const QString &mask, const QString &name)
{
    if (mask == QLatin1String("*.*"))
        return true;
    return matchFrom(mask, 0, name, 0);
}

quint32 fileAttributes(const QString &path)
{
    const QFileInfo info(path);
    quint32 bits = 0;
    if (info.isDir())
        bits |= AttrDirectory;
    const QString name = info.fileName();
    if (name.startsWith(QLatin1Char('.')) && name != QLatin1String(".") && name != QLatin1String(".."))
        bits |= AttrHidden;
    if (!info.isDir() && isReadOnlyFile(path))
        bits |= AttrReadOnly;
    if (bits == 0)
        bits = AttrNormal;
    return bits;
}

std::vector<DirEntry> findEntries(const QString &pattern)
{
    const qsizetype cut = lastSeparator(pattern);
    const QString folder = cut < 0 ? QStringLiteral(".") : pattern.left(cut + 1);
    const QString mask = pattern.mid(cut + 1);
    std::vector<DirEntry> entries;
    if (mask.isEmpty())
        return entries;
    const QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        return entries;

    for (const QString &dots : {QStringLiteral("."), QStringLiteral("..")})
        if (maskMatches(mask, dots))
            entries.push_back(entryFor(QFileInfo(dir.absoluteFilePath(dots)), dots));

    const QFileInfoList infos = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : infos)
        if (maskMatches(mask, info.fileName()))
            entries.push_back(entryFor(info, info.fileName()));
    return entries;
}

namespace {
const QDateTime &fileTimeEpoch()
{
    static const QDateTime epoch(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC);
    return epoch;
}
} // namespace

qint64 toWindowsFileTime(const QDateTime &time)
{
    if (!time.isValid())
        return -1;
    return fileTimeEpoch().msecsTo(time.toUTC()) * 10000;
}

QDateTime fromWindowsFileTime(qint64 fileTime)
{
    // The original's conversion refuses times beyond year 30827 (the top bit set).
    if (fileTime < 0)
        return {};
    return fileTimeEpoch().addMSecs(fileTime / 10000);
}

bool VisitedFolders::enter(const QString &folder)
{
    QString path = folder;
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QDir::separator())))
        path.chop(1);
    if (isDirectoryLink(path))
        return false;
    FolderIdentity identity;
    if (!folderIdentity(path, &identity))
        return false;
    return seen.insert(identity).second;
}

} // namespace sys
