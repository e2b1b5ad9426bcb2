#include "platform/system/safefile.h"

#include "platform/system/fileidentity.h"
#include "platform/system/lasterror.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

mode_t modeOf(QFileDevice::Permissions p)
{
    mode_t mode = 0;
    if (p & (QFileDevice::ReadOwner | QFileDevice::ReadUser)) mode |= S_IRUSR;
    if (p & (QFileDevice::WriteOwner | QFileDevice::WriteUser)) mode |= S_IWUSR;
    if (p & (QFileDevice::ExeOwner | QFileDevice::ExeUser)) mode |= S_IXUSR;
    if (p & QFileDevice::ReadGroup) mode |= S_IRGRP;
    if (p & QFileDevice::WriteGroup) mode |= S_IWGRP;
    if (p & QFileDevice::ExeGroup) mode |= S_IXGRP;
    if (p & QFileDevice::ReadOther) mode |= S_IROTH;
    if (p & QFileDevice::WriteOther) mode |= S_IWOTH;
    if (p & QFileDevice::ExeOther) mode |= S_IXOTH;
    return mode;
}

// The file a write replaces: through a link to the file it names, so the link stays a link.
QString resolvedTarget(const QString &target)
{
    const QFileInfo info(target);
    if (info.isSymLink() && info.exists())
        return info.canonicalFilePath();
    return target;
}

void syncFolder(const QByteArray &folder)
{
    // Makes the rename itself survive a power cut; a folder that cannot be opened for this
    // changes nothing about the file's content, so it is not a failure.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

SafeFile::SafeFile(const QString &target) : target_(target) {}

SafeFile::~SafeFile()
{
    discard();
}

bool SafeFile::fail(int code)
{
    if (!error_)
        error_ = code ? code : EIO;
    setLastError(error_);
    return false;
}

bool SafeFile::open()
{
    if (fd_ >= 0 || target_.isEmpty())
        return fail(target_.isEmpty() ? ENOENT : EBUSY);
    error_ = 0;
    written_ = 0;
    const QString target = resolvedTarget(target_);
    const QFileInfo info(target);
    if (info.isDir())
        return fail(EISDIR);
    struct stat old {};
    const QByteArray native = QFile::encodeName(target);
    const bool exists = ::stat(native.constData(), &old) == 0;
    // The rename would replace a read-only file without asking, even for the superuser.
    if (exists && isReadOnlyFile(target))
        return fail(EACCES);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return fail(ENOENT);

    // A hidden name in the same folder (a rename never crosses file systems), kept short enough
    // for any name the target may have.
    QByteArray stem = QFile::encodeName(info.fileName()).left(180);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = QFile::encodeName(folder) + "/.~" + stem + "." +
                                QByteArray::number(QRandomGenerator::global()->generate(), 36);
        errno = 0;
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            tempName_ = name;
            if (exists && !hasPermissions_)
                ::fchmod(fd_, old.st_mode & 07777);
            return true;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    return fail(EEXIST);
}

bool SafeFile::write(const char *data, qint64 n)
{
    if (fd_ < 0)
        return fail(EBADF);
    if (error_)
        return false;
    qint64 done = 0;
    while (done < n) {
        errno = 0;
        const ssize_t put = ::write(fd_, data + done, size_t(n - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return fail(put < 0 ? errno : ENOSPC);
        done += put;
        written_ += put;
    }
    return true;
}

void SafeFile::setPermissions(QFileDevice::Permissions permissions)
{
    hasPermissions_ = true;
    permissions_ = permissions;
}

void SafeFile::setModificationTime(const QDateTime &time)
{
    modified_ = time;
}

bool SafeFile::commit()
{
    if (fd_ < 0)
        return fail(EBADF);
    if (error_) {
        const int code = error_;
        discard();
        return fail(code);
    }
    // The size on disk must be what was handed over: a file system that took less without
    // saying so is caught here, before the old file is gone.
    struct stat st {};
    errno = 0;
    if (::fsync(fd_) != 0 || ::fstat(fd_, &st) != 0 || qint64(st.st_size) != written_) {
        const int code = errno ? errno : EIO;
        discard();
        return fail(code);
    }
    if (hasPermissions_)
        ::fchmod(fd_, modeOf(permissions_));
    if (modified_.isValid()) {
        const qint64 ms = modified_.toMSecsSinceEpoch();
        struct timespec times[2];
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_OMIT;
        times[1].tv_sec = time_t(ms / 1000);
        times[1].tv_nsec = long(ms % 1000) * 1000000L;
        if (times[1].tv_nsec < 0) {
            times[1].tv_sec -= 1;
            times[1].tv_nsec += 1000000000L;
        }
        ::futimens(fd_, times);
    }
    errno = 0;
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
        const int code = errno ? errno : EIO;
        ::unlink(tempName_.constData());
        tempName_.clear();
        return fail(code);
    }
    const QString target = resolvedTarget(target_);
    const QByteArray native = QFile::encodeName(target);
    errno = 0;
    if (::rename(tempName_.constData(), native.constData()) != 0) {
        const int code = errno ? errno : EIO;
        ::unlink(tempName_.constData());
        tempName_.clear();
        return fail(code);
    }
    tempName_.clear();
    syncFolder(QFile::encodeName(QFileInfo(target).absolutePath()));
    setLastError(0);
    return true;
}

void SafeFile::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempName_.isEmpty()) {
        ::unlink(tempName_.constData());
        tempName_.clear();
    }
}

bool writeFileSafely(const QString &target, const QByteArray &bytes)
{
    SafeFile file(target);
    return file.open() && file.write(bytes) && file.commit();
}

} // namespace sys
