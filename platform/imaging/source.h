// Where codecs read from and write to. A Source is the whole input as one read-only byte span
// (a file read whole, or shared bytes in memory) with a read position; every codec bounds its
// reads by it. A Dest collects output: into a file through a temporary file that replaces the target
// only on commit, or into memory.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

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

    const uint8_t *data() const { return data_; }
    size_t size() const { return size_; }
    size_t pos() const { return pos_; }
    size_t remaining() const { return size_ - pos_; }
    // The length of the file; more than size() for a source on a file's first bytes only.
    uint64_t fileSize() const { return fileSize_; }
    bool isPartial() const { return fileSize_ > size_; }

    // Copies up to n bytes from the position on; returns how many were copied.
    size_t read(void *out, size_t n);
    // Moves the position; false (position unchanged) when it would leave the data.
    bool seek(int64_t offset, int whence);

private:
    friend Source ISOpenFileSource(const QString &path);
    friend Source ISOpenFileHeadSource(const QString &path, size_t headBytes);
    friend Source ISOpenMemorySource(const QByteArray &bytes);

    QByteArray memory_;
    bool open_ = false;
    QString path_;
    const uint8_t *data_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
    uint64_t fileSize_ = 0;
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

// A source on a file; not open (last error: file open) when it cannot be opened.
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
