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
    // the end, which are only written by writeHeader(). The caller holds the write lock, and
    // calls writeHeader() before anything points at the new blocks.
    bool write(uint32_t oldBlock, uint32_t type, const QByteArray &data, uint32_t *block, QString *error);
    // Writes the new blocks of the memos written since the header was last read, then the
    // header's next free block past them, so they are never handed out again: one write for
    // the blocks and one for the header cover all the memos of a record.
    bool writeHeader(QString *error);
    // Another process may have changed the file (its lock was just taken): the header is read
    // again before the next write, and blocks not yet written are dropped.
    void forget()
    {
        headerKnown_ = false;
        headerDirty_ = false;
        newBlocks_.clear();
    }

private:
    bool damaged(QString *error, const char *why) const;
    bool loadHeader(QString *error);
    bool headerFits(uint32_t nextFree, QString *error) const;
    bool firstBlockSound(uint32_t nextFree, QString *error) const;

    RawFile file_;
    uint32_t blockSize_ = defaultBlockSize;
    // The header's next free block as last read or written here; checkedNextFree_ is the last
    // one seen to lie inside the file.
    bool headerKnown_ = false;
    bool headerDirty_ = false;
    uint32_t nextFree_ = 0;
    uint32_t checkedNextFree_ = 0;
    QByteArray newBlocks_; // new blocks not yet written, from newBlocksStart_ on
    uint32_t newBlocksStart_ = 0;
};

} // namespace xbase
