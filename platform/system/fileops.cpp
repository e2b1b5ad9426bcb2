#include "platform/system/fileops.h"

#include "platform/system/fileidentity.h"
#include "platform/system/lasterror.h"
#include "platform/system/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    QSaveFile out(target);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly)) {
        captureErrno(targetInfo.absoluteDir().exists() ? EACCES : ENOENT);
        return false;
    }
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    while (true) {
        errno = 0;
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got < 0) {
            captureErrno(EIO);
            out.cancelWriting();
            return false;
        }
        if (got == 0)
            break;
        errno = 0;
        if (out.write(buffer.constData(), got) != got) {
            captureErrno(ENOSPC);
            out.cancelWriting();
            return false;
        }
    }
    out.setFileTime(sourceInfo.lastModified(), QFileDevice::FileModificationTime);
    errno = 0;
    if (!out.commit()) {
        captureErrno(EIO);
        return false;
    }
    QFile::setPermissions(target, QFile::permissions(source));
    setLastError(0);
    return true;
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
