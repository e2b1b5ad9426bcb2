/*
 * Wraps a file descriptor in positioned reads and writes that move the whole length or fail. The
 * system's error number is kept in errno_ when a call fails, and lastFailure turns it into words
 * later. SyncHandle holds a duplicate descriptor, so a sync does not depend on the RawFile staying
 * open.
 */
#include "platform/xbase/rawfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xbase {

namespace {

// pread and pwrite may move less than asked or be interrupted: repeat until all is moved.
template <typename Transfer, typename Byte>
bool transferAll(Transfer transfer, int fd, int64_t offset, Byte *p, int64_t length)
{
    while (length > 0) {
        const ssize_t n = transfer(fd, p, size_t(length), offset);
        if (n < 0 && errno == EINTR)
            continue;
        // Reaching the end sets no errno, so 0 is stored as the mark that failureText words as a
        // short file. Asking for 10 bytes where 6 remain moves 6, then gets 0 here and fails, with
        // those 6 already in the buffer.
        if (n == 0)
            errno = 0; // the end of the file
        if (n <= 0)
            return false;
        p += n;
        offset += n;
        length -= n;
    }
    return true;
}

QString failureText(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("the file is read-only");
    case EISDIR:
        return QStringLiteral("not a plain file");
    case 0:
        return QStringLiteral("the file is shorter than it should be");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace

RawFile::~RawFile()
{
    close();
}

bool RawFile::open(const QString &path, bool writable)
{
    close();
    const QByteArray native = path.toLocal8Bit();
    fd_ = ::open(native.constData(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd_ < 0) {
        errno_ = errno;
        return false;
    }
    struct stat st {};
    const bool regular = fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    // Tests the permission bits themselves, because the system lets the superuser open such a file
    // for writing. One write bit, whoever it belongs to, is enough to pass.
    const bool readOnly = regular && writable && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (!regular || readOnly) {
        close();
        // Opening a directory for reading succeeds in the system call, so it is turned away here
        // with a code of our own.
        errno_ = readOnly ? EACCES : EISDIR;
        return false;
    }
    path_ = path;
    return true;
}

bool RawFile::create(const QString &path)
{
    close();
    const QByteArray native = path.toLocal8Bit();
    // A read-only file is not replaced, whoever runs the program.
    if (isReadOnly(path)) {
        errno_ = EACCES;
        return false;
    }
    // O_TRUNC empties an existing file at once, which is why the read-only test has to come before
    // this call.
    fd_ = ::open(native.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        errno_ = errno;
        return false;
    }
    path_ = path;
    return true;
}

bool RawFile::isReadOnly(const QString &path)
{
    const QByteArray native = path.toLocal8Bit();
    struct stat st {};
    return ::stat(native.constData(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

void RawFile::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    path_.clear();
}

int64_t RawFile::size() const
{
    struct stat st {};
    if (fd_ < 0 || fstat(fd_, &st) != 0)
        return -1;
    return st.st_size;
}

bool RawFile::readAt(int64_t offset, void *data, int64_t length) const
{
    if (fd_ < 0 || offset < 0 || length < 0)
        return false;
    if (transferAll(::pread, fd_, offset, static_cast<char *>(data), length))
        return true;
    errno_ = errno;
    return false;
}

QByteArray RawFile::readAt(int64_t offset, int64_t length, bool *ok) const
{
    QByteArray data;
    *ok = false;
    // Checked before the buffer is made, so a damaged length cannot ask for more memory than the
    // file has bytes. When size() fails it gives -1, which refuses every length. The offset is not
    // part of this test: a range running past the end fails in the read below.
    if (length < 0 || length > size())
        return data;
    data.resize(qsizetype(length));
    *ok = readAt(offset, data.data(), length);
    if (!*ok)
        data.clear();
    return data;
}

bool RawFile::writeAt(int64_t offset, const void *data, int64_t length)
{
    if (fd_ < 0 || offset < 0)
        return false;
    if (transferAll(::pwrite, fd_, offset, static_cast<const char *>(data), length))
        return true;
    errno_ = errno;
    return false;
}

bool RawFile::truncate(int64_t length)
{
    if (fd_ >= 0 && ::ftruncate(fd_, length) == 0)
        return true;
    errno_ = errno;
    return false;
}

bool RawFile::sync()
{
    // fdatasync also writes the metadata needed to read the data back, such as a new file size,
    // but may leave out the timestamps.
    if (fd_ >= 0 && ::fdatasync(fd_) == 0)
        return true;
    errno_ = errno;
    return false;
}

QString RawFile::lastFailure() const
{
    return failureText(errno_);
}

SyncHandle::SyncHandle(const RawFile &file)
{
    if (!file.isOpen()) {
        errno_ = EBADF;
        return;
    }
    // The copy shares the open file description, so syncing it covers writes made through the
    // RawFile. Open-file-description locks belong to that shared description too: closing the
    // RawFile alone does not drop them while this copy lives.
    fd_ = ::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
    if (fd_ < 0)
        errno_ = errno;
}

SyncHandle::~SyncHandle()
{
    if (fd_ >= 0)
        ::close(fd_);
}

SyncHandle::SyncHandle(SyncHandle &&other) noexcept : fd_(other.fd_), errno_(other.errno_)
{
    // The source gives up the descriptor, so that only one destructor closes it.
    other.fd_ = -1;
}

SyncHandle &SyncHandle::operator=(SyncHandle &&other) noexcept
{
    // Without this test, moving a handle onto itself would close the descriptor it is meant to
    // keep.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        errno_ = other.errno_;
        other.fd_ = -1;
    }
    return *this;
}

bool SyncHandle::sync()
{
    // When the copy could not be made, errno_ still holds the constructor's reason for
    // lastFailure.
    if (fd_ < 0)
        return false;
    if (::fdatasync(fd_) == 0)
        return true;
    errno_ = errno;
    return false;
}

QString SyncHandle::lastFailure() const
{
    return failureText(errno_);
}

} // namespace xbase
