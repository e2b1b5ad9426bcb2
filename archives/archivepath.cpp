#include "archives/archivepath.h"

#include "platform/system/volumes.h"

#include <QDir>

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// Windows-style paths ("D:\photos\a.jpg") name their drive in the first two characters.
bool hasDriveLetter(const QString &path)
{
    return path.size() >= 3 && path[0].isLetter() && path[1] == QLatin1Char(':') && isSeparator(path[2]);
}

} // namespace

ArchiveLocation splitArchivePath(const QString &fullPath)
{
    QString root;
    for (const sys::Volume &volume : sys::mountedVolumes()) {
        QString r = volume.root;
        if (!r.isEmpty() && !isSeparator(r.back()))
            r += QDir::separator();
        if (fullPath.startsWith(r) && r.size() > root.size())
            root = r;
    }
    if (root.isEmpty() && hasDriveLetter(fullPath))
        root = fullPath.left(3);

    ArchiveLocation where;
    where.drive = root;
    // The folder keeps the separator that ends the root, so a file in the root has a folder of
    // one separator, as on the original platform.
    const QString rest = root.isEmpty() ? fullPath : fullPath.mid(root.size() - 1);
    qsizetype cut = -1;
    for (qsizetype i = rest.size() - 1; i >= 0 && cut < 0; --i)
        if (isSeparator(rest[i]))
            cut = i;
    where.folder = rest.left(cut + 1);
    where.fileName = rest.mid(cut + 1);
    return where;
}
