// The FPT memo file: a big-endian header (next free block, block size) and blocks that each
// start with a big-endian type and length.
#pragma once

#include "platform/xbase/rawfile.h"

#include <QByteArray>
#include <QString>

namespace xbase {

enum class MemoType : uint32_t { Binary = 0, Text = 1, Array = 2 };

class MemoFile {
public:
    static constexpr int defaultBlockSize = 64;

    static bool create(const QString &path, QString *error);
    bool open(const QString &path, bool writable, QString *error);
    void close() { file_.close(); }
    bool isOpen() const { return file_.isOpen(); }
    RawFile &file() { return file_; }

    bool read(uint32_t block, uint32_t *type, QByteArray *data, QString *error) const;
    // Writes a memo; it stays in its old blocks when it fits there, else goes to new blocks at
    // the end. The caller holds the write lock.
    bool write(uint32_t oldBlock, uint32_t type, const QByteArray &data, uint32_t *block, QString *error);

private:
    bool damaged(QString *error, const char *why) const;
    bool writeNextFree(unsigned char *header, int64_t nextFree);
    bool headerFits(uint32_t nextFree, QString *error) const;
    bool firstBlockSound(uint32_t nextFree, QString *error) const;

    RawFile file_;
    uint32_t blockSize_ = defaultBlockSize;
};

} // namespace xbase
