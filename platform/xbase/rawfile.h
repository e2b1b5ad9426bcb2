// A plain file handle with positioned reads and writes, for the table, memo and index files.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace xbase {

class RawFile {
public:
    RawFile() = default;
    ~RawFile();
    RawFile(const RawFile &) = delete;
    RawFile &operator=(const RawFile &) = delete;

    // A writable open refuses a file whose permissions allow no writing, for every user (the
    // superuser included), as the program's other writers do.
    bool open(const QString &path, bool writable);
    // Creates or truncates the file; a read-only file is refused for every user.
    bool create(const QString &path);
    void close();
    // True when the file exists and its permissions allow no writing.
    static bool isReadOnly(const QString &path);
    bool isOpen() const { return fd_ >= 0; }
    int handle() const { return fd_; }
    const QString &path() const { return path_; }

    int64_t size() const;
    // Reads exactly length bytes at offset; false when the file is shorter or on error.
    bool readAt(int64_t offset, void *data, int64_t length) const;
    QByteArray readAt(int64_t offset, int64_t length, bool *ok) const;
    [[nodiscard]] bool writeAt(int64_t offset, const void *data, int64_t length);
    [[nodiscard]] bool writeAt(int64_t offset, const QByteArray &data) { return writeAt(offset, data.constData(), data.size()); }
    [[nodiscard]] bool truncate(int64_t length);
    [[nodiscard]] bool sync();
    // Why the last open, read, write or sync failed, in words ("the disk is full").
    QString lastFailure() const;

private:
    int fd_ = -1;
    mutable int errno_ = 0;
    QString path_;
};

// A handle of its own on an open file, for making its writes durable on another thread: the
// file may be closed meanwhile, and no descriptor reused for another file is synced instead.
class SyncHandle {
public:
    SyncHandle() = default;
    explicit SyncHandle(const RawFile &file);
    ~SyncHandle();
    SyncHandle(SyncHandle &&other) noexcept;
    SyncHandle &operator=(SyncHandle &&other) noexcept;
    SyncHandle(const SyncHandle &) = delete;
    SyncHandle &operator=(const SyncHandle &) = delete;

    // False when the handle could not be made or the sync failed; lastFailure() tells why.
    [[nodiscard]] bool sync();
    QString lastFailure() const;

private:
    int fd_ = -1;
    int errno_ = 0;
};

// Little- and big-endian integers inside byte buffers.
inline uint32_t le32(const unsigned char *p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
inline uint16_t le16(const unsigned char *p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t be32(const unsigned char *p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
inline uint16_t be16(const unsigned char *p) { return uint16_t((p[0] << 8) | p[1]); }
inline void putLe32(unsigned char *p, uint32_t v) { p[0] = v; p[1] = v >> 8; p[2] = v >> 16; p[3] = v >> 24; }
inline void putLe16(unsigned char *p, uint16_t v) { p[0] = v; p[1] = v >> 8; }
inline void putBe32(unsigned char *p, uint32_t v) { p[0] = v >> 24; p[1] = v >> 16; p[2] = v >> 8; p[3] = v; }
inline void putBe16(unsigned char *p, uint16_t v) { p[0] = v >> 8; p[1] = v; }

} // namespace xbase
