/*
 * Gives readers one seekable byte stream over a file or memory, and writers a matching output. A
 * Source either has all its bytes at data_ or reads file_ on demand through a single 64 KiB
 * window; asking for data() or size() turns the second kind into the first. Even const calls
 * change the window, the file position and the loaded bytes without a lock, so two threads must
 * not use one Source at once. A Dest gathers bytes in memory or passes them to a SafeFile, which
 * needs commit to finish.
 */
#include "platform/imaging/source.h"

#include "platform/imaging/lasterror.h"
#include "platform/system/filenames.h"
#include "platform/system/safefile.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace img {

namespace {

// Large enough that a decoder's pulls cost few system calls, small enough to stay in the cache
// and to be reused by the allocator from file to file.
constexpr size_t windowBytes = size_t(64) << 10;

} // namespace

Source::Source() = default;
Source::Source(Source &&) noexcept = default;
Source &Source::operator=(Source &&) noexcept = default;
Source::~Source() = default;

// Loads a file source in full on first use and releases the window, so a pointer from an earlier
// readChunk on that file is no longer valid.
const uint8_t *Source::data() const
{
    loadWhole();
    return data_;
}

size_t Source::size() const
{
    // Loading comes first because it lowers size_ when the file has become shorter.
    loadWhole();
    return size_;
}

// Reads the rest of a file source into memory; afterwards it behaves as a memory source.
bool Source::loadWhole() const
{
    if (whole() || !file_)
        return true;
    QByteArray bytes(qsizetype(size_), Qt::Uninitialized);
    // Starts at file offset 0 whatever has been read so far; pos_ is left alone, so reading
    // carries on where it was.
    const size_t got = readFile(0, bytes.data(), size_);
    if (got < size_) {
        // The file became shorter since it was opened: what is there is all there is.
        bytes.truncate(qsizetype(got));
        size_ = got;
        fileSize_ = got;
    }
    memory_ = bytes;
    // constData does not detach, so data_ points into the very buffer that memory_ holds.
    data_ = reinterpret_cast<const uint8_t *>(memory_.constData());
    file_.reset();
    window_ = std::vector<uint8_t>();
    windowLength_ = 0;
    return true;
}

// Reads n bytes at offset, or fewer at the end of the file or on an error, which the caller sees
// only as a short count. filePos_ mirrors the position of the file, so reads that follow one
// another need no seek.
size_t Source::readFile(uint64_t offset, void *out, size_t n) const
{
    if (!file_ || n == 0)
        return 0;
    if (filePos_ != offset) {
        if (!file_->seek(qint64(offset)))
            return 0;
        filePos_ = offset;
    }
    size_t done = 0;
    // A single read may deliver less than asked, so only 0 or a negative result ends the loop.
    while (done < n) {
        const qint64 got = file_->read(static_cast<char *>(out) + done, qint64(n - done));
        if (got <= 0)
            break;
        done += size_t(got);
        filePos_ += uint64_t(got);
    }
    return done;
}

// Replaces the window by the bytes from offset on. offset must lie below size_, or the subtraction
// would wrap round. For a file of 100,000 bytes a window at 65,536 holds the last 34,464.
bool Source::fillWindow(uint64_t offset) const
{
    if (window_.empty())
        window_.resize(windowBytes);
    // The old window is given up even if the read fails; a length of 0 then keeps its bytes from
    // being used.
    windowStart_ = offset;
    windowLength_ = readFile(offset, window_.data(), std::min<uint64_t>(windowBytes, size_ - offset));
    return windowLength_ > 0;
}

size_t Source::read(void *out, size_t n)
{
    size_t count = std::min(n, remaining());
    if (count == 0)
        return 0;
    if (whole()) {
        std::memcpy(out, data_ + pos_, count);
        pos_ += count;
        return count;
    }
    // readAt may deliver less than was asked when the file fails, and pos_ moves only by what
    // arrived.
    count = readAt(pos_, out, count);
    pos_ += count;
    return count;
}

// Hands out a pointer into the source's own memory instead of copying. For a file it holds only
// until the window is filled anew or released, so the bytes must be used before the next call on
// the source.
size_t Source::readChunk(const uint8_t *&bytes)
{
    if (remaining() == 0)
        return 0;
    if (whole()) {
        bytes = data_ + pos_;
        const size_t count = remaining();
        pos_ = size_;
        return count;
    }
    // The window is refilled only when pos_ lies outside it. At position 1,000 of a full window
    // starting at 0 the chunk is the remaining 64,536 bytes.
    if ((pos_ < windowStart_ || pos_ >= windowStart_ + windowLength_) && !fillWindow(pos_))
        return 0;
    const size_t at = size_t(pos_ - windowStart_);
    bytes = window_.data() + at;
    const size_t count = std::min(windowLength_ - at, remaining());
    pos_ += count;
    return count;
}

// Reads at any offset without moving pos_, though it shares the window with read and readChunk and
// may replace it.
size_t Source::readAt(uint64_t offset, void *out, size_t n) const
{
    if (offset >= size_)
        return 0;
    n = std::min<uint64_t>(n, size_ - offset);
    if (whole()) {
        std::memcpy(out, data_ + offset, n);
        return n;
    }
    auto *to = static_cast<uint8_t *>(out);
    // The window serves what it holds before the file is read: 100,000 bytes from 60,000, with a
    // full window at 0, take 5,536 from it and the other 94,464 directly.
    size_t done = 0;
    while (done < n) {
        const uint64_t at = offset + done;
        if (at >= windowStart_ && at < windowStart_ + windowLength_) {
            const size_t count = std::min<size_t>(n - done, size_t(windowStart_ + windowLength_ - at));
            std::memcpy(to + done, window_.data() + (at - windowStart_), count);
            done += count;
        } else if (n - done >= windowBytes) {
            // A large read goes straight to its destination.
            const size_t got = readFile(at, to + done, n - done);
            done += got;
            // readFile has already tried until the end or an error, so a short count is final.
            break;
        } else if (!fillWindow(at)) {
            break;
        }
    }
    return done;
}

// whence counts from the start (0), the position (1) or the end (2): in 100 bytes, -10 from the
// end gives 90. The end itself is a valid target, and a refused seek leaves the position as it
// was. The file is touched only by the next read.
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
    auto file = std::make_unique<QFile>();
    // Unbuffered: the source's window is the only buffer. The file is read rather than mapped:
    // a mapped file that another program shortens while we decode it would kill the process on
    // the next access.
    if (path.isEmpty() || !sys::openFile(*file, path, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        ISSetLastError(IS_ERR_FILEOPEN);
        return source;
    }
    const qint64 size = file->size();
    // An empty file yields an open source of size 0 that holds no file handle.
    if (size > 0) {
        if (uint64_t(size) > uint64_t(std::numeric_limits<qsizetype>::max())) {
            ISSetLastError(IS_ERR_FILEREAD);
            return Source();
        }
        source.size_ = size_t(size);
        source.file_ = std::move(file);
    }
    source.path_ = path;
    source.fileSize_ = source.size_;
    source.open_ = true;
    return source;
}

// Reads only the start of a file, and the result is a memory source. For a file of 10,000 bytes
// and headBytes 4,096, size_ is 4,096 while fileSize_ keeps 10,000.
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
        // The size was taken just before, so a shorter result counts as a read error, not as a
        // smaller head.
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
    // Assigning an empty source closes the file and lets go of the memory; later reads and seeks
    // find nothing open.
    source = Source();
}

Dest::Dest() = default;
Dest::Dest(Dest &&) noexcept = default;
Dest &Dest::operator=(Dest &&) noexcept = default;
Dest::~Dest() = default; // an uncommitted file removes its temporary file

// A failure sticks: after one failed write all further ones are refused, so no gap can arise in
// the middle of the output.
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
    // Cleared first, so later writes and a second commit return false.
    open_ = false;
    // A memory destination has nothing to finish; its bytes stay in memory_.
    if (!file_)
        return !failed_;
    // After a failed write the commit is skipped, and the reset below drops the temporary file.
    const bool ok = !failed_ && file_->commit();
    file_.reset();
    if (!ok)
        ISSetLastError(IS_ERR_FILEWRITE);
    return ok;
}

// Gives up the output of either kind without setting an error.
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
