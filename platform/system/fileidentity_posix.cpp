/*
 * Answers questions about a path by asking the kernel directly through stat, lstat, access,
 * realpath and statx. Each path is first turned into its real bytes with nativeFileName, so names
 * that are not UTF-8 can be examined too. Most checks go through statPath, which follows links;
 * lstat is used where the link itself matters. Only canEnterFolder records a last error, while the
 * others report failure through their return value alone.
 */
#include "platform/system/fileidentity.h"

#include "platform/system/filenames.h"
#include "platform/system/lasterror.h"


#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {
bool statPath(const QString &path, struct stat *st)
{
    const QByteArray native = nativeFileName(path);
    return ::stat(native.constData(), st) == 0;
}

template <typename Seconds, typename Nanoseconds>
QDateTime utcTime(Seconds seconds, Nanoseconds nanoseconds)
{
    // Whole milliseconds only, the rest is cut off: 1 s and 999999999 ns give 1000 + 999 = 1999
    // ms.
    return QDateTime::fromMSecsSinceEpoch(qint64(seconds) * 1000 + qint64(nanoseconds) / 1000000, Qt::UTC);
}
} // namespace

bool sameFileIdentity(const QString &first, const QString &second)
{
    struct stat a {}, b {};
    if (!statPath(first, &a) || !statPath(second, &b))
        return false;
    // Inode numbers are unique only within one device, so both must agree. Hard links to one file
    // compare equal.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool canEnterFolder(const QString &path)
{
    struct stat st {};
    if (!statPath(path, &st)) {
        captureErrno(ENOENT);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        setLastError(ENOTDIR);
        return false;
    }
    const QByteArray native = nativeFileName(path);
    if (::access(native.constData(), X_OK) != 0) {
        captureErrno(EACCES);
        return false;
    }
    return true;
}

bool isReadOnlyFile(const QString &path)
{
    // The read-only attribute of the original is the owner's write permission here; access()
    // would say "writable" to the superuser whatever the file's mode.
    struct stat st {};
    if (!statPath(path, &st))
        return false;
    // Mode 0444 gives true and 0644 false. A path that cannot be examined also gives false, so
    // false alone does not prove that the file is writable.
    return (st.st_mode & S_IWUSR) == 0;
}

bool isDirectoryLink(const QString &path)
{
    struct stat st {};
    const QByteArray native = nativeFileName(path);
    if (::lstat(native.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return false;
    struct stat target {};
    return statPath(path, &target) && S_ISDIR(target.st_mode);
}

QString systemShortPathName(const QString &path)
{
    // POSIX file systems have no short names: the long name is the only one.
    return path;
}

bool folderIdentity(const QString &path, FolderIdentity *identity)
{
    struct stat st {};
    if (!statPath(path, &st) || !S_ISDIR(st.st_mode))
        return false;
    // Written only on success: after a false return the caller's identity is unchanged.
    identity->device = quint64(st.st_dev);
    identity->inode = quint64(st.st_ino);
    return true;
}

QString canonicalPath(const QString &path)
{
    if (path.isEmpty())
        return {};
    // realpath needs room for PATH_MAX bytes when the caller supplies the buffer.
    char buffer[PATH_MAX];
    if (!::realpath(nativeFileName(path).constData(), buffer))
        return {};
    return fileNameFromNative(QByteArray(buffer));
}

PathStatus pathStatus(const QString &path)
{
    PathStatus status;
    const QByteArray native = nativeFileName(path);
    struct stat st {};
    status.isLink = ::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode);
    // A dangling link stops here with isLink set and exists false; a missing path leaves both
    // false.
    if (::stat(native.constData(), &st) != 0)
        return status;
    status.exists = true;
    status.isDir = S_ISDIR(st.st_mode);
    status.size = S_ISDIR(st.st_mode) ? 0 : qint64(st.st_size);
    status.modified = utcTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    status.accessed = utcTime(st.st_atim.tv_sec, st.st_atim.tv_nsec);
    // Only statx knows the birth time, and only where the file system records it.
    struct statx sx {};
    // A successful statx may still lack the birth time, so the returned mask is checked as well.
    if (::statx(AT_FDCWD, native.constData(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
        status.created = utcTime(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec);
    const mode_t m = st.st_mode;
    QFileDevice::Permissions p;
    // The User flags repeat the owner's bits and do not tell what this process may do. Mode 0640
    // gives read and write for Owner and User, and read for Group.
    if (m & S_IRUSR) p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (m & S_IWUSR) p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (m & S_IXUSR) p |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (m & S_IRGRP) p |= QFileDevice::ReadGroup;
    if (m & S_IWGRP) p |= QFileDevice::WriteGroup;
    if (m & S_IXGRP) p |= QFileDevice::ExeGroup;
    if (m & S_IROTH) p |= QFileDevice::ReadOther;
    if (m & S_IWOTH) p |= QFileDevice::WriteOther;
    if (m & S_IXOTH) p |= QFileDevice::ExeOther;
    status.permissions = p;
    return status;
}

} // namespace sys
