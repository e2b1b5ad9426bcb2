#include "platform/xbase/memofile.h"

#include <algorithm>

namespace xbase {

namespace {
constexpr int headerSize = 512;
constexpr int blockHeader = 8;
constexpr int64_t maxMemo = int64_t(1) << 30;
} // namespace

bool MemoFile::create(const QString &path, QString *error)
{
    QByteArray header(headerSize, '\0');
    auto *h = reinterpret_cast<unsigned char *>(header.data());
    putBe32(h, headerSize / defaultBlockSize);
    putBe16(h + 6, defaultBlockSize);
    RawFile file;
    if (!file.create(path) || !file.writeAt(0, header) || !file.sync()) {
        *error = QStringLiteral("Cannot write memo file %1: %2").arg(path, file.lastFailure());
        return false;
    }
    return true;
}

bool MemoFile::open(const QString &path, bool writable, QString *error)
{
    forget();
    if (!file_.open(path, writable)) {
        *error = QStringLiteral("Cannot open memo file %1: %2").arg(path, file_.lastFailure());
        return false;
    }
    unsigned char h[8];
    if (!file_.readAt(0, h, 8)) {
        damaged(error, "header truncated");
        file_.close();
        return false;
    }
    blockSize_ = be16(h + 6);
    if (blockSize_ == 0 || file_.size() < headerSize) {
        damaged(error, "bad header");
        file_.close();
        return false;
    }
    if (!headerFits(be32(h), error) || !firstBlockSound(be32(h), error)) {
        file_.close();
        return false;
    }
    nextFree_ = checkedNextFree_ = be32(h);
    headerKnown_ = true;
    return true;
}

bool MemoFile::loadHeader(QString *error)
{
    if (headerKnown_)
        return true;
    unsigned char h[8];
    if (!file_.readAt(0, h, 8))
        return damaged(error, "header truncated");
    const uint32_t nextFree = be32(h);
    // The file only grows past a next free block once seen inside it: only a new one is checked.
    if (nextFree != checkedNextFree_) {
        if (!headerFits(nextFree, error))
            return false;
        checkedNextFree_ = nextFree;
    }
    nextFree_ = nextFree;
    headerKnown_ = true;
    headerDirty_ = false;
    return true;
}

bool MemoFile::headerFits(uint32_t nextFree, QString *error) const
{
    // The next free block lies right after the last memo: never inside the header, never past
    // the end of the file (a damaged one there would make the next memo grow the file to
    // gigabytes of nothing).
    const int64_t start = int64_t(nextFree) * blockSize_;
    const int64_t size = file_.size();
    const int64_t end = (size + blockSize_ - 1) / blockSize_ * blockSize_;
    if (start < headerSize || start > std::max<int64_t>(end, headerSize))
        return damaged(error, "next free block outside the file");
    return true;
}

bool MemoFile::firstBlockSound(uint32_t nextFree, QString *error) const
{
    // A file of random bytes can pass the two header numbers; the first memo cannot.
    const int64_t first = (headerSize + blockSize_ - 1) / blockSize_;
    if (int64_t(nextFree) <= first)
        return true;
    unsigned char b[blockHeader];
    const int64_t offset = first * blockSize_;
    if (!file_.readAt(offset, b, blockHeader))
        return damaged(error, "first memo unreadable");
    const uint32_t type = be32(b);
    const int64_t length = be32(b + 4);
    if (type > uint32_t(MemoType::Array) || offset + blockHeader + length > int64_t(nextFree) * blockSize_)
        return damaged(error, "first memo block is not a memo");
    return true;
}

bool MemoFile::damaged(QString *error, const char *why) const
{
    *error = QStringLiteral("Damaged memo file %1: %2").arg(file_.path(), QString::fromLatin1(why));
    return false;
}

bool MemoFile::writeHeader(QString *error)
{
    if (!headerDirty_)
        return true;
    // The blocks before the header that hands them out: a writer stopped in between leaves
    // blocks past the next free one, which the next memo simply writes over.
    unsigned char h[4];
    putBe32(h, nextFree_);
    const bool ok = file_.writeAt(int64_t(newBlocksStart_) * blockSize_, newBlocks_) && file_.writeAt(0, h, 4);
    newBlocks_.clear();
    if (!ok) {
        // A write that fails is no damage of the file: the reason (a full disk, most often) is told.
        *error = QStringLiteral("Cannot write memo file %1: %2").arg(file_.path(), file_.lastFailure());
        forget();
        return false;
    }
    // The file now reaches the new next free block.
    checkedNextFree_ = nextFree_;
    headerDirty_ = false;
    return true;
}

bool MemoFile::read(uint32_t block, uint32_t *type, QByteArray *data, QString *error) const
{
    const int64_t offset = int64_t(block) * blockSize_;
    const int64_t size = file_.size();
    unsigned char h[blockHeader];
    if (offset < headerSize || offset + blockHeader > size || !file_.readAt(offset, h, blockHeader))
        return damaged(error, "memo block outside the file");
    const uint32_t length = be32(h + 4);
    if (length > maxMemo || offset + blockHeader + int64_t(length) > size)
        return damaged(error, "memo longer than the file");
    *type = be32(h);
    bool ok = false;
    *data = file_.readAt(offset + blockHeader, length, &ok);
    if (!ok)
        return damaged(error, "memo unreadable");
    return true;
}

bool MemoFile::write(uint32_t oldBlock, uint32_t type, const QByteArray &data, uint32_t *block, QString *error)
{
    if (data.size() > maxMemo)
        return damaged(error, "memo too long");
    const int64_t needed = blockHeader + data.size();
    const int64_t blocksNeeded = (needed + blockSize_ - 1) / blockSize_;
    if (!loadHeader(error))
        return false;
    const uint32_t nextFree = nextFree_;
    uint32_t target = 0;
    if (oldBlock != 0) {
        unsigned char oh[blockHeader];
        const int64_t offset = int64_t(oldBlock) * blockSize_;
        if (offset >= headerSize && oldBlock < nextFree && file_.readAt(offset, oh, blockHeader)) {
            const int64_t oldBlocks = (blockHeader + int64_t(be32(oh + 4)) + blockSize_ - 1) / blockSize_;
            if (blocksNeeded <= oldBlocks && oldBlock + oldBlocks <= nextFree)
                target = oldBlock;
        }
    }
    const bool append = target == 0;
    if (append) {
        target = nextFree;
        if (int64_t(target) + blocksNeeded > 0xFFFFFFFFLL)
            return damaged(error, "memo file full");
    }
    auto fill = [&](unsigned char *o) {
        putBe32(o, type);
        putBe32(o + 4, uint32_t(data.size()));
        memcpy(o + blockHeader, data.constData(), size_t(data.size()));
    };
    if (append) {
        // New blocks follow each other at the end of the file: they are kept back and go down in
        // one write with the header's next free block (writeHeader).
        if (newBlocks_.isEmpty())
            newBlocksStart_ = target;
        const qsizetype at = newBlocks_.size();
        newBlocks_.resize(at + qsizetype(blocksNeeded * blockSize_), '\0');
        fill(reinterpret_cast<unsigned char *>(newBlocks_.data() + at));
        nextFree_ = uint32_t(target + blocksNeeded);
        headerDirty_ = true;
        *block = target;
        return true;
    }
    QByteArray out(int(needed), '\0'); // the rest of the old blocks stays as it is
    fill(reinterpret_cast<unsigned char *>(out.data()));
    // A write that fails is no damage of the file: the reason (a full disk, most often) is told.
    if (!file_.writeAt(int64_t(target) * blockSize_, out)) {
        *error = QStringLiteral("Cannot write memo file %1: %2").arg(file_.path(), file_.lastFailure());
        return false;
    }
    *block = target;
    return true;
}

} // namespace xbase
