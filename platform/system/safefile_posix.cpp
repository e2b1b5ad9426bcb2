#include "platform/system/safefile.h"

#include "platform/system/fileidentity.h"
#include "platform/system/filenames.h"
#include "platform/system/lasterror.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <functional>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

std::atomic<bool> unnamedAllowed{true};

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
    const PathStatus status = pathStatus(target);
    if (status.isLink && status.exists)
        return canonicalPath(target);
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

// File systems that keep no Unix modes (FAT, some network shares) refuse to change them; the
// file then has the mode the file system gives every file, which is not a failure to write it.
bool modesUnsupported(int code)
{
    return code == EPERM || code == ENOTSUP || code == EOPNOTSUPP;
}

// A target's temporary files take the first free of a few fixed names, so the next write of the
// target finds what a killed writer left without reading the folder; more writers of one target
// at once than that take random names.
constexpr int temporarySlots = 16;

QByteArray slotName(const QByteArray &folder, const QByteArray &stem, int slot)
{
    return folder + "/.~" + stem + "." + QByteArray::number(slot);
}

QByteArray randomName(const QByteArray &folder, const QByteArray &stem)
{
    return folder + "/.~" + stem + ".u" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
}

// Removes the temporary file at name when its writer is gone: a live writer holds a lock on its
// file; a file just created (empty, under a few seconds old) may belong to a writer that has not
// taken its lock yet.
void removeIfDead(const QByteArray &name)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
        !(held.st_size == 0 && ::time(nullptr) - held.st_mtime < 5) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(name.constData(), &named) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev)
        ::unlink(name.constData());
    ::close(fd);
}

// Takes a temporary name for the target with make (0 or an errno); EEXIST makes it try the next.
int takeName(const QByteArray &folder, const QByteArray &stem, const std::function<int(const QByteArray &)> &make,
             QByteArray *taken)
{
    for (int attempt = 0; attempt < temporarySlots + 100; ++attempt) {
        const QByteArray name =
            attempt < temporarySlots ? slotName(folder, stem, attempt) : randomName(folder, stem);
        const int code = make(name);
        if (code == 0) {
            *taken = name;
            return 0;
        }
        if (code != EEXIST)
            return code;
    }
    return EEXIST;
}

} // namespace

void setUnnamedTemporariesForTests(bool allowed)
{
    unnamedAllowed.store(allowed);
}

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
    struct stat oldMode {};
    const bool exists = ::stat(nativeFileName(target).constData(), &oldMode) == 0;
    if (exists && S_ISDIR(oldMode.st_mode))
        return fail(EISDIR);
    // The rename would replace a read-only file without asking, even for the superuser.
    if (exists && isReadOnlyFile(target))
        return fail(EACCES);
    const QFileInfo info(target); // names only: no file-system access
    const QString folder = info.absolutePath();
    if (!pathStatus(folder).isDir)
        return fail(ENOENT);
    folder_ = nativeFileName(folder);
    // Short enough for any name the target may have (a rename never crosses file systems, so the
    // temporary file lives in the same folder).
    stem_ = nativeFileName(info.fileName()).left(180);
    for (int slot = 0; slot < temporarySlots; ++slot)
        removeIfDead(slotName(folder_, stem_, slot));

    unnamed_ = false;
    if (unnamedAllowed.load()) {
        errno = 0;
        const int fd = ::open(folder_.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            unnamed_ = true;
        } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOSYS) {
            return fail(errno);
        }
    }
    if (!unnamed_ && !openNamed(stem_))
        return false;
    if (exists && !hasPermissions_ && ::fchmod(fd_, oldMode.st_mode & 07777) != 0 && !modesUnsupported(errno)) {
        const int code = errno;
        discard();
        return fail(code);
    }
    return true;
}

bool SafeFile::openNamed(const QByteArray &stem)
{
    const int code = takeName(folder_, stem, [this](const QByteArray &name) {
        errno = 0;
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            return errno ? errno : EIO;
        fd_ = fd;
        // Tells a later write of the same target that this writer still lives.
        ::flock(fd_, LOCK_EX | LOCK_NB);
        return 0;
    }, &tempName_);
    return code == 0 || fail(code);
}

bool SafeFile::linkUnnamed(const QByteArray &stem)
{
    // The lock first, so that no other writer takes the name for a dead writer's while it exists.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
    const int code = takeName(folder_, stem, [this, &self](const QByteArray &name) {
        errno = 0;
        int linked = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno == ENOENT) // no /proc: the direct form (needs more privilege)
            linked = ::linkat(fd_, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH);
        return linked == 0 ? 0 : (errno ? errno : EIO);
    }, &tempName_);
    return code == 0 || fail(code);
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
    const auto failed = [this](int code) {
        discard();
        return fail(code ? code : EIO);
    };
    if (error_)
        return failed(error_);
    // The size on disk must be what was handed over: a file system that took less without
    // saying so is caught here, before the old file is gone.
    struct stat st {};
    errno = 0;
    if (::fsync(fd_) != 0 || ::fstat(fd_, &st) != 0 || qint64(st.st_size) != written_)
        return failed(errno);
    if (hasPermissions_ && ::fchmod(fd_, modeOf(permissions_)) != 0 && !modesUnsupported(errno))
        return failed(errno);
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
        // A copy that cannot get its source's time would pass for a newer file.
        if (::futimens(fd_, times) != 0)
            return failed(errno);
    }
    if (unnamed_ && !linkUnnamed(stem_))
        return failed(error_);
    // The name must still be this file's: never rename another writer's file over the target.
    struct stat named {};
    if (::lstat(tempName_.constData(), &named) != 0 || named.st_ino != st.st_ino || named.st_dev != st.st_dev) {
        tempName_.clear(); // not ours to remove
        return failed(ENOENT);
    }
    errno = 0;
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0)
        return failed(errno);
    const QByteArray native = nativeFileName(resolvedTarget(target_));
    errno = 0;
    if (::rename(tempName_.constData(), native.constData()) != 0)
        return failed(errno);
    tempName_.clear();
    syncFolder(folder_);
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
