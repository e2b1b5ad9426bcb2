#include "platform/system/dirlist.h"

#include "platform/system/filenames.h"
#include "platform/system/paths.h"

#include <QDir>

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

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

quint32 attributesOf(const QString &name, const PathStatus &status)
{
    quint32 bits = 0;
    if (status.isDir)
        bits |= AttrDirectory;
    if (name.startsWith(QLatin1Char('.')) && name != QLatin1String(".") && name != QLatin1String(".."))
        bits |= AttrHidden;
    // The read-only attribute of the original is the owner's write permission here.
    if (status.exists && !status.isDir && !(status.permissions & QFileDevice::WriteOwner))
        bits |= AttrReadOnly;
    if (bits == 0)
        bits = AttrNormal;
    return bits;
}

// One status call per entry, where the full pathStatus makes three: a listing of thousands of
// files on a share pays a round trip for each.
DirEntry entryFor(const QString &path, const QString &name)
{
    PathStatus status;
    struct stat st {};
    if (::stat(nativeFileName(path).constData(), &st) == 0) {
        status.exists = true;
        status.isDir = S_ISDIR(st.st_mode);
        status.size = status.isDir ? 0 : qint64(st.st_size);
        status.modified = QDateTime::fromMSecsSinceEpoch(
            qint64(st.st_mtim.tv_sec) * 1000 + qint64(st.st_mtim.tv_nsec) / 1000000, Qt::UTC);
        if (st.st_mode & S_IWUSR)
            status.permissions = QFileDevice::WriteOwner;
    }
    DirEntry entry;
    entry.name = name;
    entry.attributes = attributesOf(name, status);
    entry.size = status.size;
    entry.lastWrite = status.modified;
    return entry;
}

// The names in a folder, "." and ".." left out, read by their bytes: Qt's own listing drops
// names that are not UTF-8, so the user would never see those files. false when the folder
// cannot be read.
bool namesIn(const QString &folder, QStringList *names)
{
    DIR *dir = ::opendir(nativeFileName(folder).constData());
    if (!dir)
        return false;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        names->append(fileNameFromNative(QByteArray(name)));
    }
    ::closedir(dir);
    return true;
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
    return attributesOf(path.mid(lastSeparator(path) + 1), pathStatus(path));
}

std::vector<DirEntry> findEntries(const QString &pattern)
{
    const qsizetype cut = lastSeparator(pattern);
    const QString folder = cut < 0 ? QStringLiteral(".") : pattern.left(cut + 1);
    const QString mask = pattern.mid(cut + 1);
    if (mask.isEmpty())
        return {};
    return findEntries(folder, QStringList{mask});
}

std::vector<DirEntry> findEntries(const QString &folder, const QStringList &masks)
{
    std::vector<DirEntry> entries;
    QStringList names;
    if (masks.isEmpty() || !namesIn(folder, &names))
        return entries;
    const QString prefix = withTrailingSeparator(folder);
    const auto firstMask = [&masks](const QString &name) {
        for (qsizetype m = 0; m < masks.size(); ++m)
            if (!masks.at(m).isEmpty() && maskMatches(masks.at(m), name))
                return m;
        return qsizetype(-1);
    };

    // Each name is matched once and filed under its first mask; the groups then come out in mask
    // order, each in the order of the one sort.
    std::vector<std::vector<QString>> groups(size_t(masks.size()));
    for (const QString &dots : {QStringLiteral("."), QStringLiteral("..")})
        if (const qsizetype m = firstMask(dots); m >= 0)
            groups[size_t(m)].push_back(dots);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    for (const QString &name : names)
        if (const qsizetype m = firstMask(name); m >= 0)
            groups[size_t(m)].push_back(name);
    for (const std::vector<QString> &group : groups)
        for (const QString &name : group)
            entries.push_back(entryFor(prefix + name, name));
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
