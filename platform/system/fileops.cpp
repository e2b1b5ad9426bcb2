#include "platform/system/fileops.h"

#include "platform/system/fileidentity.h"
#include "platform/system/lasterror.h"
#include "platform/system/paths.h"
#include "platform/system/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace sys {

qint64 fileSize(const QString &path)
{
    QFile file(path);
    errno = 0;
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        captureErrno(QFileInfo(path).isDir() ? EISDIR : ENOENT);
        return -1;
    }
    return file.size();
}

bool sameFile(const QString &first, const QString &second)
{
    return sameFileIdentity(first, second);
}

bool copyFile(const QString &source, const QString &target)
{
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.exists()) {
        setLastError(ENOENT);
        return false;
    }
    if (sourceInfo.isDir()) {
        setLastError(EISDIR);
        return false;
    }
    const QFileInfo targetInfo(target);
    if (targetInfo.exists()) {
        if (sameFile(source, target)) {
            setLastError(EEXIST);
            return false;
        }
        if (targetInfo.isDir()) {
            setLastError(EISDIR);
            return false;
        }
        // The renaming below would replace a read-only file without asking: the system's copy
        // refuses to.
        if (isReadOnlyFile(target)) {
            setLastError(EACCES);
            return false;
        }
    }

    QFile in(source);
    errno = 0;
    if (!in.open(QIODevice::ReadOnly)) {
        captureErrno(EACCES);
        return false;
    }
    const qint64 expected = in.size();
    SafeFile out(target);
    out.setModificationTime(sourceInfo.lastModified());
    out.setPermissions(QFile::permissions(source));
    if (!out.open())
        return false;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    while (true) {
        errno = 0;
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got < 0) {
            captureErrno(EIO);
            return false; // out removes its temporary file
        }
        if (got == 0)
            break;
        if (!out.write(buffer.constData(), got))
            return false;
    }
    // A source that shrank while it was read (or a short read the device did not report) must
    // not pass for a whole copy: a move deletes its source after this.
    if (out.written() != expected) {
        setLastError(EIO);
        return false;
    }
    return out.commit();
}

bool folderCanBeEntered(const QString &path)
{
    if (path.isEmpty())
        return false;
    return canEnterFolder(path);
}

bool createFolder(const QString &path)
{
    errno = 0;
    if (QDir().mkdir(path))
        return true;
    captureErrno(QFileInfo::exists(path) ? EEXIST : ENOENT);
    return false;
}

bool isSingleFolderName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QDir::separator()))
        return false;
    return !name.contains(QChar(0));
}

QString shortPathName(const QString &path)
{
    return systemShortPathName(path);
}

QString temporaryFolder()
{
    return withTrailingSeparator(QDir::toNativeSeparators(QDir::tempPath()));
}

} // namespace sys
