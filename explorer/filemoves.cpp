/*
 * Deletes or moves a single file through the C library calls and records an error code on failure,
 * with a copy and delete in place of a rename between volumes.
 */
#include "explorer/filemoves.h"

#include "foundation/files.h"
#include "platform/system/lasterror.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace explorer {

bool deleteFile(const QString &path)
{
    const QFileInfo info(path);
    // A link to a folder passes this check, because removing it takes away the link and not the
    // folder.
    if (info.isDir() && !info.isSymLink()) {
        sys::setLastError(EISDIR);
        return false;
    }
    errno = 0;
    if (std::remove(QFile::encodeName(path).constData()) == 0)
        return true;
    sys::captureErrno(EIO);
    return false;
}

bool moveFile(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target) || !QFileInfo(source).isFile()) {
        sys::setLastError(QFileInfo::exists(target) ? EEXIST : ENOENT);
        return false;
    }
    errno = 0;
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    if (errno != EXDEV) {
        sys::captureErrno(EIO);
        return false;
    }
    // Another volume: a whole copy first, and the source goes only once the copy stands.
    if (!SAFECOPY(source, target))
        return false;
    if (deleteFile(source))
        return true;
    // Removing the copy may overwrite the last error, so the code of the failed deletion is saved
    // and put back.
    const int code = sys::lastError();
    QFile::remove(target);
    sys::setLastError(code);
    return false;
}

} // namespace explorer
