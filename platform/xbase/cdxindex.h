// A structural compound index file: a tag directory (itself a compact index of tag names
// whose record numbers are the offsets of the tag headers) and one B-tree per tag.
//
// Pages are cached; the directory header carries a change counter so a process notices that
// another one changed the file and drops its cache. Callers hold the table's lock around every
// call and bracket changes with beginChange()/endChange(). Keys come and go in place; a rebuild,
// a new index or a new tag writes a whole new file that replaces the old one only when it is
// complete (rewrite()), and a process that has the old file open takes the new one at its next
// refresh.
#pragma once

#include "platform/xbase/cdxnode.h"
#include "platform/xbase/rawfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace xbase {

// File layout. Every integer is little-endian unless marked otherwise.
//
//   0     1024  directory header: a tag header (below) whose tree is the tag directory
//   1024   512  first page of the directory tree; after it, tag headers (1024 bytes each, on a
//               page boundary) and 512-byte tree nodes in any order, plus freed pages
//
// A tag header (the directory's has the same shape):
//   0     4  root node offset
//   4     4  first free page, or cdxNoPage (directory only; a free page starts with the next)
//   8     4  change counter, raised by every finished change (directory only)
//   12    2  key length in bytes
//   14    1  options: unique, compact, compound, directory bits
//   15    1  signature
//   16    4  change mark: non-zero while a change is under way (directory only; reserved bytes
//            that other readers ignore)
//   502   2  order: 0 ascending
//   504   2  length of both expression pools, terminators included
//   506   2  length of the FOR expression pool (1: no FOR clause, only its terminator)
//   510   2  length of the key expression pool, terminator included
//   512 512  key expression, NUL-terminated, then the (empty) FOR expression
//
// The tag directory is a tree of upper-case tag names padded to directoryKeyLength; the record
// number of each of its entries is the offset of that tag's header. The layout of a tree node is
// in cdxnode.h.
struct CdxHeaderLayout {
    static constexpr int size = 1024;
    static constexpr int root = 0;
    static constexpr int freeList = 4;
    static constexpr int counter = 8;
    static constexpr int keyLength = 12;
    static constexpr int options = 14;
    static constexpr int signature = 15;
    static constexpr int changeMark = 16;
    static constexpr int order = 502;
    static constexpr int expressionsLength = 504;
    static constexpr int forExpressionLength = 506;
    static constexpr int keyExpressionLength = 510;
    static constexpr int expressionPool = 512;
    static constexpr int expressionPoolSize = 512;

    static constexpr unsigned char optUnique = 0x01;
    static constexpr unsigned char optCompact = 0x20;
    static constexpr unsigned char optCompound = 0x40;
    static constexpr unsigned char optDirectory = 0x80;
    static constexpr unsigned char signatureValue = 1;
    // The longest key expression kept, leaving room in the pool for both terminators.
    static constexpr int maxExpressionLength = 500;
    static constexpr int directoryKeyLength = 10;
};

struct CdxTag {
    QString name;
    QString expression;
    int keyLength = 0;
    bool unique = false;
    uint32_t header = 0; // offset of the tag's header; tags keep their creation order by it
    uint32_t root = 0;
};

struct CdxEntry {
    std::string key;
    uint32_t recno = 0;
};

class CdxIndex {
public:
    // Gives the sorted entries of the tag at a position of the list handed to rewrite().
    using EntrySource = std::function<bool(size_t tag, std::vector<CdxEntry> &sorted, QString *error)>;

    bool open(const QString &path, bool writable, QString *error);
    void close();
    bool isOpen() const { return file_->isOpen(); }
    RawFile &file() { return *file_; }

    // Tags in creation order.
    const std::vector<CdxTag> &tags() const { return tags_; }
    int tagIndex(const QString &name) const;

    // Drops cached pages when another process changed the file since we last looked, and
    // follows a new file that another process put in place of this one. tagsChanged (when
    // given) tells whether the tags' names, expressions or kinds are not what they were.
    bool refresh(QString *error, bool *tagsChanged = nullptr);
    void beginChange() { ++changeDepth_; }
    [[nodiscard]] bool endChange(QString *error);
    // True when the file holds a change that its writer never finished (it was killed, or its
    // disk filled): keys may not match their records, so the index must be rebuilt.
    bool interrupted() const { return interrupted_; }
    // Marks the file as being changed before a change touches it (the table included); the
    // mark stays until endChange() has written every page.
    [[nodiscard]] bool markChanging(QString *error);
    // Writes the changed pages now (the mark set first), ahead of the closing header.
    [[nodiscard]] bool flushPages(QString *error) { return flush(error); }

    // Writes a whole new index file at path holding these tags in this order (name, expression,
    // key length and uniqueness of each are used), their entries taken from the source one tag
    // at a time. The new file goes to a temporary file beside path and replaces the old one
    // only once it is whole and synced; then this index uses it, inside the same change. On
    // failure the old file is as it was (and still in use when it was open) and error names the
    // file and the reason.
    [[nodiscard]] bool rewrite(const QString &path, const std::vector<CdxTag> &tags, const EntrySource &entries,
                               QString *error);

    [[nodiscard]] bool insert(int tag, const std::string &key, uint32_t recno, QString *error);
    [[nodiscard]] bool remove(int tag, const std::string &key, uint32_t recno, QString *error);
    // The first entry >= (key, recno), or found=false.
    bool findGE(int tag, const std::string &key, uint32_t recno, CdxEntry *out, bool *found, QString *error);
    // The last entry < (key, recno), or found=false.
    bool findLT(int tag, const std::string &key, uint32_t recno, CdxEntry *out, bool *found, QString *error);
    // Walks the whole tag checking its structure; counts its entries.
    bool check(int tag, uint32_t maxRecno, uint32_t *count, QString *error);

private:
    struct PathStep {
        uint32_t page;
        int index;
    };

    // Adds a tag built from the given entries (sorted, unique by key when unique); a tag of
    // the same name is replaced in place.
    [[nodiscard]] bool addTag(const QString &name, const QString &expression, int keyLength, bool unique,
                              const std::vector<CdxEntry> &sorted, QString *error);
    // The file's name in messages, also while a new file is only being staged.
    const QString &path() const { return staged_ ? stagedPath_ : file_->path(); }
    // Reads and writes of the file, or of the image of a new file while it is staged.
    bool readBytes(int64_t offset, void *data, int64_t length) const;
    [[nodiscard]] bool writeBytes(int64_t offset, const void *data, int64_t length);
    // Starts the image of a new, empty file: headers, then the first page of the directory.
    void stageEmpty(const QString &path, uint32_t counter);
    // Opens the file again when its name now leads to another file (one put in its place).
    bool followReplacement(QString *error);
    bool load(uint32_t page, int keyLength, CdxNode **node, QString *error);
    void markDirty(uint32_t page) { dirty_.insert(page); }
    uint32_t allocatePage();
    [[nodiscard]] bool freePage(uint32_t page, QString *error);
    bool readHeader(uint32_t offset, CdxTag &tag, QString *error);
    [[nodiscard]] bool writeTagHeader(const CdxTag &tag, bool directory);
    bool readDirectory(QString *error);
    [[nodiscard]] bool writeDirectory(QString *error);
    bool buildTree(int keyLength, const std::vector<CdxEntry> &sorted, uint32_t *root, QString *error);
    bool descend(const CdxTag &tag, const std::string &key, uint32_t recno, std::vector<PathStep> &path,
                 CdxNode **leaf, uint32_t *leafPage, QString *error);
    // Where (key, recno) stands, or would stand, in its leaf, with the path down to that leaf.
    struct LeafSpot {
        std::vector<PathStep> path;
        CdxNode *leaf = nullptr;
        uint32_t page = 0;
        int pos = 0;
    };
    bool findSpot(const CdxTag &tag, const std::string &key, uint32_t recno, LeafSpot *spot, QString *error);
    bool fixAfterChange(CdxTag &tag, uint32_t page, std::vector<PathStep> path, QString *error);
    bool updateParentMax(const CdxTag &tag, std::vector<PathStep> path, const std::string &key,
                         uint32_t recno, QString *error);
    bool removeChild(CdxTag &tag, std::vector<PathStep> path, QString *error);
    struct Walk;
    bool walk(uint32_t page, int depth, Walk &w, CdxEntry *last, QString *error);
    [[nodiscard]] bool flush(QString *error);
    bool damaged(QString *error, const QString &why) const;
    bool writeFailed(QString *error) const;

    // Replaced whole when another file is put in place of this one.
    std::unique_ptr<RawFile> file_ = std::make_unique<RawFile>();
    bool writable_ = false;
    std::vector<CdxTag> tags_;
    CdxTag directory_;
    std::unordered_map<uint32_t, CdxNode> cache_;
    std::unordered_set<uint32_t> dirty_;
    uint32_t counter_ = 0;
    uint32_t freeList_ = cdxNoPage;
    int64_t end_ = 0;
    int changeDepth_ = 0;
    bool changed_ = false;
    bool loaded_ = false;
    bool marked_ = false;
    bool interrupted_ = false;
    // A new file being built in memory by rewrite(): every page goes to image_, none to a file.
    bool staged_ = false;
    QString stagedPath_;
    QByteArray image_;
};

} // namespace xbase
