#include "platform/imaging/source.h"

#include "platform/imaging/lasterror.h"
#include "platform/system/filenames.h"
#include "platform/system/safefile.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace img {

Source::Source() = default;
Source::Source(Source &&) noexcept = default;
Source &Source::operator=(Source &&) noexcept = default;
Source::~Source() = default;

size_t Source::read(void *out, size_t n)
{
    const size_t count = std::min(n, remaining());
    if (count)
        std::memcpy(out, data_ + pos_, count);
    pos_ += count;
    return count;
}

bool Source::seek(int64_t offset, int whence)
{
    int64_t base = 0;
    if (whence == 1)
        base = int64_t(pos_);
    else if (whence == 2)
        base = int64_t(size_);
    else if (whence != 0)
        return false;
    const int64_t target = base + offset;
    if (!open_ || target < 0 || target > int64_t(size_))
        return false;
    pos_ = size_t(target);
    return true;
}

Source ISOpenFileSource(const QString &path)
{
    Source source;
    QFile file;
    if (path.isEmpty() || !sys::openFile(file, path, QIODevice::ReadOnly)) {
        ISSetLastError(IS_ERR_FILEOPEN);
        return source;
    }
    // The file is read whole rather than mapped: a mapped file that another program shortens
    // while we decode it would kill the process on the next access.
    const qint64 size = file.size();
    if (size > 0) {
        source.memory_ = file.readAll();
        if (source.memory_.size() != size) {
            ISSetLastError(IS_ERR_FILEREAD);
            return Source();
        }
        source.data_ = reinterpret_cast<const uint8_t *>(source.memory_.constData());
        source.size_ = size_t(source.memory_.size());
    }
    source.path_ = path;
    source.fileSize_ = source.size_;
    source.open_ = true;
    return source;
}

Source ISOpenFileHeadSource(const QString &path, size_t headBytes)
{
    Source source;
    QFile file;
    if (path.isEmpty() || !sys::openFile(file, path, QIODevice::ReadOnly)) {
        ISSetLastError(IS_ERR_FILEOPEN);
        return source;
    }
    const qint64 size = file.size();
    const qint64 want = std::min<qint64>(size, qint64(std::min<size_t>(headBytes, size_t(INT32_MAX))));
    if (want > 0) {
        source.memory_ = file.read(want);
        if (source.memory_.size() != want) {
            ISSetLastError(IS_ERR_FILEREAD);
            return Source();
        }
        source.data_ = reinterpret_cast<const uint8_t *>(source.memory_.constData());
        source.size_ = size_t(source.memory_.size());
    }
    source.path_ = path;
    source.fileSize_ = uint64_t(std::max<qint64>(size, 0));
    source.open_ = true;
    return source;
}

Source ISOpenMemorySource(const QByteArray &bytes)
{
    Source source;
    source.memory_ = bytes;
    source.data_ = reinterpret_cast<const uint8_t *>(source.memory_.constData());
    source.size_ = size_t(source.memory_.size());
    source.fileSize_ = source.size_;
    source.open_ = true;
    return source;
}

bool ISSeek(Source &source, int64_t offset, int whence)
{
    if (!source.seek(offset, whence)) {
        ISSetLastError(IS_ERR_FILEREAD);
        return false;
    }
    return true;
}

void ISCloseSource(Source &source)
{
    source = Source();
}

Dest::Dest() = default;
Dest::Dest(Dest &&) noexcept = default;
Dest &Dest::operator=(Dest &&) noexcept = default;
Dest::~Dest() = default; // an uncommitted file removes its temporary file

bool Dest::write(const void *data, size_t n)
{
    if (!open_ || failed_)
        return false;
    if (n == 0)
        return true;
    if (file_) {
        // Written through at once: a full disk fails this write, not a later flush.
        if (!file_->write(static_cast<const char *>(data), qint64(n)))
            failed_ = true;
    } else {
        memory_.append(static_cast<const char *>(data), qsizetype(n));
    }
    if (failed_)
        ISSetLastError(IS_ERR_FILEWRITE);
    return !failed_;
}

bool Dest::commit()
{
    if (!open_)
        return false;
    open_ = false;
    if (!file_)
        return !failed_;
    const bool ok = !failed_ && file_->commit();
    file_.reset();
    if (!ok)
        ISSetLastError(IS_ERR_FILEWRITE);
    return ok;
}

void Dest::discard()
{
    file_.reset();
    memory_.clear();
    open_ = false;
}

Dest ISOpenFileDest(const QString &path)
{
    Dest dest;
    auto file = std::make_unique<sys::SafeFile>(path);
    if (path.isEmpty() || !file->open()) {
        ISSetLastError(IS_ERR_FILEOPEN);
        return dest;
    }
    dest.file_ = std::move(file);
    dest.open_ = true;
    return dest;
}

Dest ISOpenMemoryDest()
{
    Dest dest;
    dest.open_ = true;
    return dest;
}

bool ISCloseDest(Dest &dest)
{
    return dest.commit();
}

} // namespace img
