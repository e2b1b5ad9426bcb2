#include "explorer/explorerfiles.h"

#include "platform/system/fileops.h"
#include "platform/system/lasterror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace explorerfiles {

bool moveFile(const QString &source, const QString &target)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    int code = errno;
    if (code == EINVAL || code == ENOSYS) {
        // A file system without the no-replace rename: test, then rename.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
            sys::setLastError(EEXIST);
            return false;
        }
        if (::rename(from.constData(), to.constData()) == 0)
            return true;
        code = errno;
    }
    if (code != EXDEV) {
        sys::setLastError(code);
        return false;
    }
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        sys::setLastError(EEXIST);
        return false;
    }
    // The source goes only once its copy is whole and on the disk (copyFile syncs it and checks
    // its size); a copy of another size is taken back.
    const qint64 size = sys::fileSize(source);
    if (!sys::copyFile(source, target))
        return false;
    if (size < 0 || sys::fileSize(target) != size) {
        ::unlink(to.constData());
        sys::setLastError(EIO);
        return false;
    }
    if (::unlink(from.constData()) != 0) {
        const int failed = errno;
        ::unlink(to.constData());
        sys::setLastError(failed);
        return false;
    }
    return true;
}

bool deleteFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink()) {
        sys::setLastError(EISDIR);
        return false;
    }
    if (::unlink(QFile::encodeName(path).constData()) != 0) {
        sys::captureErrno(EIO);
        return false;
    }
    return true;
}

bool splitPath(const QString &path, QString &folder, QString &name)
{
    const int cut = int(qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QDir::separator())));
    if (cut < 0)
        return false;
    folder = path.left(cut + 1);
    name = path.mid(cut + 1);
    return true;
}

} // namespace explorerfiles
