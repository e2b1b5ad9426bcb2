// Where codecs read from and write to. A Source is the input as read-only bytes with a read
// position: shared bytes in memory, or a file read through a bounded window as the codec pulls
// (read, readChunk), so a decoder that streams costs its own memory, not the file's. A codec
// that works on one span of the whole input asks for data() and size(), which read the rest of
// a file source into memory on first use. Every codec bounds its reads by the source. A Dest collects output: into a file through a temporary file that replaces the target
// only on commit, or into memory.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QFile;

namespace sys {
class SafeFile;
}

namespace img {

class Source {
public:
    Source();
    Source(Source &&) noexcept;
    Source &operator=(Source &&) noexcept;
    ~Source();

    bool isOpen() const { return open_; }
    // The file path for a file source, empty for memory.
    const QString &path() const { return path_; }

    // The whole input as one span; a file source reads the rest of its file first (a file that
    // has become shorter since it was opened gives fewer bytes).
    const uint8_t *data() const;
    size_t size() const;
    // True when the whole input is in memory (a memory source, or a file source read whole).
    bool inMemory() const { return whole(); }
    // The length of the input without reading it: the file's length when it was opened.
    size_t length() const { return size_; }
    size_t pos() const { return pos_; }
    size_t remaining() const { return size_ - pos_; }
    // The length of the file; more than size() for a source on a file's first bytes only.
    uint64_t fileSize() const { return fileSize_; }
    bool isPartial() const { return fileSize_ > size_; }

    // Copies up to n bytes from the position on; returns how many were copied.
    size_t read(void *out, size_t n);
    // Points bytes at the next bytes from the position on that are at hand without copying (all
    // the rest in memory, the rest of the window on a file), moves the position past them and
    // returns how many: 0 at the end or when the file cannot be read further.
    size_t readChunk(const uint8_t *&bytes);
    // Copies up to n bytes from offset on without moving the position; returns how many.
    size_t readAt(uint64_t offset, void *out, size_t n) const;
    // Moves the position; false (position unchanged) when it would leave the data.
    bool seek(int64_t offset, int whence);

private:
    friend Source ISOpenFileSource(const QString &path);
    friend Source ISOpenFileHeadSource(const QString &path, size_t headBytes);
    friend Source ISOpenMemorySource(const QByteArray &bytes);

    bool whole() const { return data_ != nullptr || size_ == 0; }
    bool loadWhole() const;
    bool fillWindow(uint64_t offset) const;
    size_t readFile(uint64_t offset, void *out, size_t n) const;

    // What is in memory: the shared bytes, or a file's bytes once data() asked for them all.
    mutable QByteArray memory_;
    mutable const uint8_t *data_ = nullptr;
    bool open_ = false;
    QString path_;
    mutable size_t size_ = 0;
    size_t pos_ = 0;
    mutable uint64_t fileSize_ = 0;
    // A file source not yet read whole: the open file and a window on it.
    mutable std::unique_ptr<QFile> file_;
    mutable uint64_t filePos_ = 0;
    mutable std::vector<uint8_t> window_;
    mutable uint64_t windowStart_ = 0;
    mutable size_t windowLength_ = 0;
};

class Dest {
public:
    Dest();
    Dest(Dest &&) noexcept;
    Dest &operator=(Dest &&) noexcept;
    // Without commit a file destination leaves the target as it was.
    ~Dest();

    bool isOpen() const { return open_; }
    bool write(const void *data, size_t n);
    bool write(const QByteArray &bytes) { return write(bytes.constData(), size_t(bytes.size())); }
    // Replaces the target with what was written (file) or keeps it (memory); false on failure.
    bool commit();
    // Drops what was written; the target stays as it was.
    void discard();
    // What a memory destination collected.
    const QByteArray &bytes() const { return memory_; }

private:
    friend Dest ISOpenFileDest(const QString &path);
    friend Dest ISOpenMemoryDest();

    std::unique_ptr<sys::SafeFile> file_;
    QByteArray memory_;
    bool open_ = false;
    bool failed_ = false;
};

// A source on a file, read as the codec asks; not open (last error: file open) when it cannot
// be opened.
Source ISOpenFileSource(const QString &path);
// A source on a file's first headBytes bytes (all of a shorter file), for reading a header
// without reading the picture: header readers that need more (a TIFF directory at the file's
// end, a JPEG frame header after large segments) read it from the file by the source's path.
constexpr size_t defaultHeadBytes = size_t(64) << 10;
Source ISOpenFileHeadSource(const QString &path, size_t headBytes = defaultHeadBytes);
// A source on a copy-free share of the bytes.
Source ISOpenMemorySource(const QByteArray &bytes);
// whence 0: from the start, 1: from the position, 2: from the end. False on a bad position.
bool ISSeek(Source &source, int64_t offset, int whence);
void ISCloseSource(Source &source);

// A destination on a file, written through a temporary file in the same folder that replaces
// the target only when every byte is on the disk. Refused (last error: file open) for a
// read-only target, a folder or a missing folder.
Dest ISOpenFileDest(const QString &path);
Dest ISOpenMemoryDest();
// Commits and closes; false when the commit failed (last error: file write).
bool ISCloseDest(Dest &dest);

} // namespace img
