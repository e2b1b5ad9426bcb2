#include "platform/xbase/rawfile.h"

#include <cerrno>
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
        if (n <= 0)
            return false;
        p += n;
        offset += n;
        length -= n;
    }
    return true;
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
    if (fd_ < 0)
        return false;
    struct stat st {};
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        close();
        return false;
    }
    path_ = path;
    return true;
}

bool RawFile::create(const QString &path)
{
    close();
    const QByteArray native = path.toLocal8Bit();
    fd_ = ::open(native.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0)
        return false;
    path_ = path;
    return true;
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
    return transferAll(::pread, fd_, offset, static_cast<char *>(data), length);
}

QByteArray RawFile::readAt(int64_t offset, int64_t length, bool *ok) const
{
    QByteArray data;
    *ok = false;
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
    return transferAll(::pwrite, fd_, offset, static_cast<const char *>(data), length);
}

bool RawFile::truncate(int64_t length)
{
    return fd_ >= 0 && ::ftruncate(fd_, length) == 0;
}

bool RawFile::sync()
{
    return fd_ >= 0 && ::fdatasync(fd_) == 0;
}

} // namespace xbase
