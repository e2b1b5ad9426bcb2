/*
 * Reads, searches and changes the sorted trees, one per tag, that share one index file. A tag's
 * header gives its root page and key length, and a tree of tag names leads to the headers. Nodes
 * are decoded into cache_ by load, changed there and noted in dirty_, and flush writes them back.
 * Before such writes a change mark goes into the file, and endChange clears it last while raising
 * the counter by which refresh tells whether the cache still holds. Interior entries repeat the
 * last entry of their child, a rule that searching, inserting and removing depend on.
 */
#include "platform/xbase/cdxindex.h"

#include <algorithm>
#include <cstring>

namespace xbase {

namespace {
using L = CdxHeaderLayout;
constexpr int headerSize = L::size;
constexpr int directoryKeyLength = L::directoryKeyLength;
// Bounds descend and walk, so that page links forming a loop in a damaged file end in an error.
constexpr int maxDepth = 32;
// Not a hard limit: one walk may load more pages, and the next refresh then empties the whole
// cache and reads the directory again.
constexpr size_t maxCachedPages = 20000;

// Upper case, cut to the directory's key length and padded with blanks, because all keys of a tree
// have the same length. "name" becomes "NAME" followed by blanks.
std::string directoryKey(const QString &name)
{
    std::string k = name.toUpper().toLatin1().left(directoryKeyLength).toStdString();
    k.resize(directoryKeyLength, ' ');
    return k;
}

// The first position whose entry is not below (key, recno), or count() when there is none. Among
// (A,1), (A,5), (B,2) a search for (A,3) tests position 1, then 0, and gives 1.
int lowerBound(const CdxNode &n, const std::string &key, uint32_t recno)
{
    int lo = 0, hi = n.count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (compareEntry(n.key(mid), n.recnos[size_t(mid)], key.data(), recno, n.keyLength) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Hands out a copy, so the result stays good when the node changes or leaves the cache.
CdxEntry entryAt(const CdxNode &n, int i)
{
    return {n.keyString(i), n.recnos[size_t(i)]};
}

// True when the entry at pos is (key, recno) itself.
bool holdsAt(const CdxNode &n, int pos, const std::string &key, uint32_t recno, int keyLength)
{
    return pos < n.count() && compareEntry(n.key(pos), n.recnos[size_t(pos)], key.data(), recno, keyLength) == 0;
}

} // namespace

// State carried through one whole walk. The previous entry is kept across leaves, so the order is
// also checked where one leaf ends and the next begins.
struct CdxIndex::Walk {
    Walk(int length, uint32_t max) : keyLength(length), maxRecno(max) {}
    int keyLength;
    // The highest record number accepted. The directory walk passes 0xFFFFFFFF, since its entries
    // hold header offsets in that place.
    uint32_t maxRecno;
    uint32_t count = 0;
    // False until the first entry, which has nothing to be compared with.
    bool havePrev = false;
    std::string prevKey;
    uint32_t prevRecno = 0;
    std::unordered_set<uint32_t> visited;
    // When set, receives the entries in key order; check leaves it null and just counts.
    std::vector<CdxEntry> *collect = nullptr;
};

// Returns false, as damaged does, so that a caller can set the error and fail in one statement.
bool CdxIndex::writeFailed(QString *error) const
{
    *error = QStringLiteral("Cannot write index file %1: %2").arg(path(), file_->lastFailure());
    return false;
}

bool CdxIndex::damaged(QString *error, const QString &why) const
{
    *error = QStringLiteral("Damaged index file %1: %2").arg(path(), why);
    return false;
}

// Closes what was open first, dropping pages not yet flushed. When the directory cannot be read
// the file is closed again, so a failed open leaves no half-loaded index.
bool CdxIndex::open(const QString &path, bool writable, QString *error)
{
    close();
    if (!file_->open(path, writable)) {
        *error = QStringLiteral("Cannot open index file %1: %2").arg(path, file_->lastFailure());
        return false;
    }
    writable_ = writable;
    loaded_ = false;
    if (!refresh(error)) {
        file_->close();
        return false;
    }
    return true;
}

// Drops dirty pages without writing them: a change has to be finished with endChange before this.
void CdxIndex::close()
{
    file_->close();
    tags_.clear();
    cache_.clear();
    dirty_.clear();
    changeDepth_ = 0;
    changed_ = false;
    marked_ = false;
    interrupted_ = false;
}

// Ignores case and blanks around the given name. Returns the position in tags_, which is the tag
// number other methods take, or -1.
int CdxIndex::tagIndex(const QString &name) const
{
    for (size_t i = 0; i < tags_.size(); ++i)
        if (tags_[i].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Brings memory in line with the file, cheaply when the counter has not moved. To be called under
// the table lock and not in the middle of a change, because a reread discards dirty pages.
bool CdxIndex::refresh(QString *error, bool *tagsChanged)
{
    if (tagsChanged)
        *tagsChanged = false;
    if (!followReplacement(error))
        return false;
    // The counter and the change mark, with the key length and options between them.
    unsigned char c[L::changeMark + 4 - L::counter];
    if (!file_->readAt(L::counter, c, sizeof c))
        return damaged(error, QStringLiteral("header truncated"));
    const uint32_t counter = le32(c);
    // Only a writer holding the table lock sets the mark, and the caller holds it now: a mark
    // seen here was left by a writer that stopped half-way.
    interrupted_ = le32(c + (L::changeMark - L::counter)) != 0;
    // An unchanged counter means no finished change since the last read, so the cached nodes still
    // match the file. A leftover mark rules that out: pages may have been written without the
    // counter rising.
    if (loaded_ && counter == counter_ && cache_.size() < maxCachedPages && !interrupted_)
        return true;
    // Stays false until the directory is read, so after a failure the next refresh cannot take the
    // short way.
    loaded_ = false;
    cache_.clear();
    dirty_.clear();
    // Has to be known before readDirectory, since readHeader and load check offsets against it.
    end_ = file_->size();
    const std::vector<CdxTag> before = tags_;
    if (!readDirectory(error))
        return false;
    // Root and header offsets are left out of the comparison: a root split moves the root without
    // changing what the tag means.
    if (tagsChanged)
        *tagsChanged = !std::equal(before.begin(), before.end(), tags_.begin(), tags_.end(),
                                   [](const CdxTag &a, const CdxTag &b) {
                                       return a.name == b.name && a.expression == b.expression
                                              && a.keyLength == b.keyLength && a.unique == b.unique;
                                   });
    counter_ = counter;
    loaded_ = true;
    return true;
}

bool CdxIndex::readHeader(uint32_t offset, CdxTag &tag, QString *error)
{
    // The sum is taken in 64 bits, so an offset near 4 GB cannot wrap round and pass.
    if (offset % cdxPageSize != 0 || int64_t(offset) + headerSize > end_)
        return damaged(error, QStringLiteral("tag header outside the file"));
    unsigned char h[headerSize];
    if (!file_->readAt(offset, h, headerSize))
        return damaged(error, QStringLiteral("tag header unreadable"));
    tag.header = offset;
    tag.root = le32(h + L::root);
    tag.keyLength = le16(h + L::keyLength);
    tag.unique = h[L::options] & L::optUnique;
    if (tag.keyLength < 1 || tag.keyLength > cdxMaxKeyLength)
        return damaged(error, QStringLiteral("key length out of range"));
    // The expression ends at its zero byte, or at the end of the pool when there is none.
    int n = 0;
    while (n < L::expressionPoolSize && h[L::expressionPool + n] != 0)
        ++n;
    tag.expression = QString::fromLatin1(reinterpret_cast<const char *>(h + L::expressionPool), n);
    return true;
}

// Builds the header from zeros, which also supplies the terminators of both expressions. The free
// list, counter and change mark belong to the directory's header alone.
bool CdxIndex::writeTagHeader(const CdxTag &tag, bool directory)
{
    unsigned char h[headerSize];
    memset(h, 0, sizeof h);
    putLe32(h + L::root, tag.root);
    putLe32(h + L::freeList, directory ? freeList_ : cdxNoPage);
    putLe32(h + L::counter, directory ? counter_ : 0);
    // The directory header carries the mark as marked_ stands, so writing it with marked_ false is
    // what clears the mark in the file.
    if (directory && marked_)
        putLe32(h + L::changeMark, 1);
    putLe16(h + L::keyLength, uint16_t(tag.keyLength));
    h[L::options] = L::optCompact | L::optCompound | (directory ? L::optDirectory : 0)
                    | (tag.unique ? L::optUnique : 0);
    h[L::signature] = L::signatureValue;
    // The lengths below count terminators: UPPER(NAME) has 11 bytes, giving 12 for the key
    // expression, 1 for the empty FOR expression and 13 together.
    const QByteArray expr = tag.expression.toLatin1().left(L::maxExpressionLength);
    // The key expression and an empty FOR expression, each with its terminator.
    putLe16(h + L::expressionsLength, uint16_t(expr.size() + 2));
    putLe16(h + L::forExpressionLength, 1);
    putLe16(h + L::keyExpressionLength, uint16_t(expr.size() + 1));
    memcpy(h + L::expressionPool, expr.constData(), size_t(expr.size()));
    QString ignored;
    // A tag's header goes straight to the file, ahead of the dirty pages it may point to, so the
    // mark has to be there first.
    return (directory || markChanging(&ignored)) && writeBytes(tag.header, h, headerSize);
}

// Gives a pointer into cache_, good until the page is freed or the cache is emptied. keyLength
// must be that of the tree the page belongs to, as decoding depends on it.
bool CdxIndex::load(uint32_t page, int keyLength, CdxNode **node, QString *error)
{
    auto it = cache_.find(page);
    if (it != cache_.end()) {
        *node = &it->second;
        return true;
    }
    // The directory header fills the start of the file, so no node can lie below headerSize.
    if (page % cdxPageSize != 0 || page < uint32_t(headerSize) || int64_t(page) + cdxPageSize > end_)
        return damaged(error, QStringLiteral("node %1 outside the file").arg(page));
    unsigned char raw[cdxPageSize];
    if (!readBytes(page, raw, cdxPageSize))
        return damaged(error, QStringLiteral("node %1 unreadable").arg(page));
    CdxNode decoded;
    QString why;
    // A page enters the cache only after it has decoded, so a damaged one is not found there
    // later.
    if (!cdxDecodeNode(raw, keyLength, decoded, &why))
        return damaged(error, QStringLiteral("node %1: %2").arg(page).arg(why));
    *node = &cache_.emplace(page, std::move(decoded)).first->second;
    return true;
}

// Takes the head of the free list, or extends the file when the list is empty or its head is not a
// possible node page. Nothing is written here: the caller puts a node into cache_ and marks the
// page dirty.
uint32_t CdxIndex::allocatePage()
{
    // The free list's head is kept in the directory header, so even a bare allocation requires
    // endChange to write that header.
    changed_ = true;
    if (freeList_ != cdxNoPage && freeList_ % cdxPageSize == 0 && int64_t(freeList_) + cdxPageSize <= end_
        && freeList_ >= uint32_t(headerSize)) {
        const uint32_t page = freeList_;
        // A free page starts with the offset of the next one.
        unsigned char c[4];
        freeList_ = readBytes(page, c, 4) ? le32(c) : cdxNoPage;
        return page;
    }
    freeList_ = cdxNoPage;
    const uint32_t page = uint32_t(end_);
    end_ += cdxPageSize;
    return page;
}

// Links the page in at the head of the free list and writes it at once. Pointers to its cached
// node are invalid afterwards.
bool CdxIndex::freePage(uint32_t page, QString *error)
{
    cache_.erase(page);
    // flush encodes each dirty page from cache_; left in dirty_, this page would have its link
    // overwritten by an empty node.
    dirty_.erase(page);
    unsigned char raw[cdxPageSize];
    memset(raw, 0, sizeof raw);
    putLe32(raw, freeList_);
    if (!markChanging(error))
        return false;
    // The page joins the free list only once its link to the rest of the list is on disk; a
    // list head pointing at a page that does not lead on would hand out pages still in use.
    if (!writeBytes(page, raw, cdxPageSize))
        return writeFailed(error);
    freeList_ = page;
    changed_ = true;
    return true;
}

// Walks the tree of tag names, whose entries hold the offset of a tag's header where other trees
// hold a record number, then reads each of those headers.
bool CdxIndex::readDirectory(QString *error)
{
    tags_.clear();
    unsigned char h[L::options];
    if (end_ < headerSize + cdxPageSize || !file_->readAt(0, h, sizeof h))
        return damaged(error, QStringLiteral("header truncated"));
    directory_ = CdxTag();
    directory_.root = le32(h + L::root);
    directory_.keyLength = le16(h + L::keyLength);
    freeList_ = le32(h + L::freeList);
    if (directory_.keyLength != directoryKeyLength)
        return damaged(error, QStringLiteral("no tag directory"));
    std::vector<CdxEntry> entries;
    Walk st(directoryKeyLength, 0xFFFFFFFF);
    st.collect = &entries;
    CdxEntry last;
    if (!walk(directory_.root, 0, st, &last, error))
        return false;
    for (const CdxEntry &e : entries) {
        CdxTag tag;
        if (!readHeader(e.recno, tag, error))
            return false;
        tag.name = QString::fromLatin1(e.key.data(), int(e.key.size())).trimmed();
        tags_.push_back(tag);
    }
    // Tag numbers follow the header offsets. addTag places a new header at the end of the file, so
    // a tag keeps its number when the directory is read again.
    std::sort(tags_.begin(), tags_.end(), [](const CdxTag &a, const CdxTag &b) { return a.header < b.header; });
    return true;
}

// Verifies the whole tree through walk and counts its entries; count is set only on success. tag
// must be a valid position in tags_.
bool CdxIndex::check(int tag, uint32_t maxRecno, uint32_t *count, QString *error)
{
    const CdxTag &t = tags_[size_t(tag)];
    Walk st(t.keyLength, maxRecno);
    CdxEntry last;
    if (!walk(t.root, 0, st, &last, error))
        return false;
    *count = st.count;
    return true;
}

// Rewrites the directory as a single leaf that is also the root, so the number of tags is limited
// by what fits into one page.
bool CdxIndex::writeDirectory(QString *error)
{
    CdxNode dir;
    dir.keyLength = directoryKeyLength;
    dir.attributes = cdxAttrRoot | cdxAttrLeaf;
    std::vector<CdxEntry> entries;
    for (const CdxTag &t : tags_)
        entries.push_back({directoryKey(t.name), t.header});
    // tags_ is in header order, but a node needs its entries in key order.
    std::sort(entries.begin(), entries.end(), [](const CdxEntry &a, const CdxEntry &b) { return a.key < b.key; });
    for (const CdxEntry &e : entries)
        dir.insert(dir.count(), e.key, e.recno);
    if (!cdxNodeFits(dir)) {
        *error = QStringLiteral("Too many orders in index file %1").arg(path());
        return false;
    }
    CdxNode *old = nullptr;
    QString ignored;
    // The present root page is used again when it can be loaded. Otherwise a new page is taken and
    // the header written to point to it.
    if (directory_.root < uint32_t(headerSize) || !load(directory_.root, directoryKeyLength, &old, &ignored)) {
        directory_.root = allocatePage();
        if (!writeTagHeader(directory_, true))
            return writeFailed(error);
    }
    cache_[directory_.root] = dir;
    markDirty(directory_.root);
    changed_ = true;
    return true;
}

// Builds a tree from the leaves up, without searching. The entries must already be in key and
// record order, since each is appended to the node being filled.
bool CdxIndex::buildTree(int keyLength, const std::vector<CdxEntry> &sorted, uint32_t *root, QString *error)
{
    std::vector<std::pair<CdxEntry, uint32_t>> level;
    // Notes the node's last entry and page for the level above; this has to come before the move,
    // which empties the node.
    auto emitNode = [&](CdxNode &node) {
        const uint32_t page = allocatePage();
        level.push_back({{node.keyString(node.count() - 1), node.recnos.back()}, page});
        cache_[page] = std::move(node);
        markDirty(page);
    };
    // Sets the sibling links once a level is complete, because a node's right neighbour has no
    // page yet when the node is emitted.
    auto link = [&](size_t from) {
        for (size_t i = from; i < level.size(); ++i) {
            CdxNode &n = cache_[level[i].second];
            n.left = i > from ? level[i - 1].second : cdxNoPage;
            n.right = i + 1 < level.size() ? level[i + 1].second : cdxNoPage;
        }
    };
    if (sorted.empty()) {
        CdxNode node;
        node.keyLength = keyLength;
        node.attributes = cdxAttrRoot | cdxAttrLeaf;
        *root = allocatePage();
        cache_[*root] = std::move(node);
        markDirty(*root);
        return true;
    }
    CdxNode node;
    node.keyLength = keyLength;
    for (const CdxEntry &e : sorted) {
        if (e.key.size() != size_t(keyLength))
            return damaged(error, QStringLiteral("key of the wrong length"));
        node.insert(node.count(), e.key, e.recno);
        // The entry that makes the node too large is taken out again and starts the next node.
        if (!cdxNodeFits(node)) {
            node.erase(node.count() - 1);
            emitNode(node);
            node = CdxNode();
            node.keyLength = keyLength;
            node.insert(0, e.key, e.recno);
        }
    }
    emitNode(node);
    link(0);
    const int capacity = cdxInteriorCapacity(keyLength);
    // Each round puts one interior level on top. With a capacity of 100, 250 leaves get 3 parents
    // holding 100, 100 and 50 children, and those get one root.
    while (level.size() > 1) {
        std::vector<std::pair<CdxEntry, uint32_t>> children;
        children.swap(level);
        for (size_t i = 0; i < children.size(); i += size_t(capacity)) {
            CdxNode inner;
            inner.keyLength = keyLength;
            inner.attributes = 0;
            for (size_t j = i; j < std::min(children.size(), i + size_t(capacity)); ++j)
                inner.insert(inner.count(), children[j].first.key, children[j].first.recno, children[j].second);
            emitNode(inner);
        }
        link(0);
    }
    *root = level.front().second;
    // The page was marked dirty when emitted, and flush encodes it later, so the flag still
    // reaches the file.
    cache_[*root].attributes |= cdxAttrRoot;
    return true;
}

// Adds a tag, or replaces the one of the same name, which keeps its header and number. The tree is
// built first, then the header that points to it, then the directory.
bool CdxIndex::addTag(const QString &name, const QString &expression, int keyLength, bool unique,
                      const std::vector<CdxEntry> &sorted, QString *error)
{
    if (keyLength < 1 || keyLength > cdxMaxKeyLength) {
        *error = QStringLiteral("Index key of %1 bytes is too long").arg(keyLength);
        return false;
    }
    const int existing = tagIndex(name);
    CdxTag tag;
    if (existing >= 0) {
        tag = tags_[size_t(existing)];
    } else {
        // The header's space is reserved before buildTree runs, so that no node is allocated over
        // it.
        tag.header = uint32_t(end_);
        end_ += headerSize;
    }
    tag.name = name.toUpper().left(directoryKeyLength);
    tag.expression = expression;
    tag.keyLength = keyLength;
    tag.unique = unique;
    if (!buildTree(keyLength, sorted, &tag.root, error))
        return false;
    if (existing >= 0)
        tags_[size_t(existing)] = tag;
    else
        tags_.push_back(tag);
    changed_ = true;
    if (!writeTagHeader(tag, false))
        return writeFailed(error);
    return writeDirectory(error);
}

// Goes from the root to the leaf where (key, recno) is or would be. path receives the interior
// steps, root first and the leaf's parent last; it stays empty when the root is itself a leaf.
bool CdxIndex::descend(const CdxTag &tag, const std::string &key, uint32_t recno, std::vector<PathStep> &path,
                       CdxNode **leaf, uint32_t *leafPage, QString *error)
{
    path.clear();
    uint32_t page = tag.root;
    for (int depth = 0;; ++depth) {
        if (depth > maxDepth)
            return damaged(error, QStringLiteral("tree too deep"));
        CdxNode *node = nullptr;
        if (!load(page, tag.keyLength, &node, error))
            return false;
        if (node->isLeaf()) {
            *leaf = node;
            *leafPage = page;
            return true;
        }
        if (node->count() == 0)
            return damaged(error, QStringLiteral("empty interior node"));
        int i = lowerBound(*node, key, recno);
        // An entry above everything in the tree belongs in the last child; updateParentMax raises
        // the interior entries after the insertion.
        if (i == node->count())
            i = node->count() - 1;
        path.push_back({page, i});
        page = node->children[size_t(i)];
    }
}

// pos may equal the leaf's count, meaning that the entry would go after its last one.
bool CdxIndex::findSpot(const CdxTag &tag, const std::string &key, uint32_t recno, LeafSpot *spot, QString *error)
{
    if (!descend(tag, key, recno, spot->path, &spot->leaf, &spot->page, error))
        return false;
    spot->pos = lowerBound(*spot->leaf, key, recno);
    return true;
}

// No look at the next leaf is needed: descend picks the first child whose last entry is not below
// the wanted one. A position past the end therefore means the tree holds nothing that high, which
// is success with found false.
bool CdxIndex::findGE(int tag, const std::string &key, uint32_t recno, CdxEntry *out, bool *found, QString *error)
{
    LeafSpot spot;
    *found = false;
    if (!findSpot(tags_[size_t(tag)], key, recno, &spot, error))
        return false;
    if (spot.pos < spot.leaf->count()) {
        *found = true;
        *out = entryAt(*spot.leaf, spot.pos);
    }
    return true;
}

// The entry just below (key, recno). Finding none is not an error: the result is true with found
// false.
bool CdxIndex::findLT(int tag, const std::string &key, uint32_t recno, CdxEntry *out, bool *found, QString *error)
{
    const CdxTag &t = tags_[size_t(tag)];
    LeafSpot spot;
    *found = false;
    if (!findSpot(t, key, recno, &spot, error))
        return false;
    if (spot.pos > 0) {
        *found = true;
        *out = entryAt(*spot.leaf, spot.pos - 1);
        return true;
    }
    // The entry before a child's first is the last entry of the previous child.
    for (auto step = spot.path.rbegin(); step != spot.path.rend(); ++step) {
        // Interior entries equal the last entry of their child, so no other leaf is read. With
        // children ending at (C,4) and (F,9), a search for (D,1) that stops at the start of the
        // second gives (C,4).
        if (step->index > 0) {
            CdxNode *node = nullptr;
            if (!load(step->page, t.keyLength, &node, error))
                return false;
            *found = true;
            *out = entryAt(*node, step->index - 1);
            return true;
        }
    }
    return true;
}

// Restores the rule that an interior entry repeats its child's last entry. path ends with the
// parent of the changed node and is taken by value because it is used up on the way.
bool CdxIndex::updateParentMax(const CdxTag &tag, std::vector<PathStep> path, const std::string &key,
                               uint32_t recno, QString *error)
{
    while (!path.empty()) {
        const PathStep step = path.back();
        path.pop_back();
        CdxNode *parent = nullptr;
        if (!load(step.page, tag.keyLength, &parent, error))
            return false;
        if (compareEntry(parent->key(step.index), parent->recnos[size_t(step.index)], key.data(), recno,
                         tag.keyLength) != 0) {
            parent->setEntry(step.index, key, recno);
            markDirty(step.page);
        }
        // Further up, entries repeat this node's last entry, which has not changed unless the
        // child was the last one.
        if (step.index != parent->count() - 1)
            break;
    }
    return true;
}

// Run after an insertion into page: when the node still fits, the parents' entries are corrected;
// otherwise it is split and the loop goes on with the parent, which has gained an entry and may
// overflow in turn.
bool CdxIndex::fixAfterChange(CdxTag &tag, uint32_t page, std::vector<PathStep> path, QString *error)
{
    for (;;) {
        CdxNode *node = nullptr;
        if (!load(page, tag.keyLength, &node, error))
            return false;
        if (cdxNodeFits(*node)) {
            if (!path.empty() && node->count() > 0)
                return updateParentMax(tag, path, node->keyString(node->count() - 1), node->recnos.back(), error);
            return true;
        }
        // Split: this page keeps the first part, a new page to its right takes the rest.
        const int n = node->count();
        int split = -1;
        // Looks for a division in which both halves fit, as near the middle as possible. With 7
        // entries the sizes tried for the left part are 3, 4, 2, 5, 1 and 6.
        for (int d = 0; d < n && split < 0; ++d) {
            for (int h : {n / 2 + d, n / 2 - d}) {
                if (h < 1 || h >= n)
                    continue;
                CdxNode right = *node;
                CdxNode left = right.splitOff(h);
                if (cdxNodeFits(left) && cdxNodeFits(right)) {
                    split = h;
                    break;
                }
            }
        }
        if (split < 0)
            return damaged(error, QStringLiteral("cannot split a node"));
        const uint32_t newPage = allocatePage();
        CdxNode right = *node;
        CdxNode left = right.splitOff(split);
        const bool wasRoot = left.isRoot();
        left.attributes &= ~cdxAttrRoot;
        right.attributes &= ~cdxAttrRoot;
        right.left = page;
        right.right = node->right;
        left.right = newPage;
        // The former right neighbour has to point back to the new page, or the chain would skip it
        // from right to left.
        if (right.right != cdxNoPage) {
            CdxNode *next = nullptr;
            if (!load(right.right, tag.keyLength, &next, error))
                return false;
            next->left = newPage;
            markDirty(right.right);
        }
        // Read before the halves are moved into the cache, which leaves left and right empty.
        const std::string leftMax = left.keyString(left.count() - 1), rightMax = right.keyString(right.count() - 1);
        const uint32_t leftRec = left.recnos.back(), rightRec = right.recnos.back();
        cache_[page] = std::move(left);
        cache_[newPage] = std::move(right);
        markDirty(page);
        markDirty(newPage);
        // A split root stays on its page as the left child, and a new root goes above it. The
        // tag's root therefore changes, in memory and in its header.
        if (wasRoot || path.empty()) {
            const uint32_t rootPage = allocatePage();
            CdxNode root;
            root.keyLength = tag.keyLength;
            root.attributes = cdxAttrRoot;
            root.insert(0, leftMax, leftRec, page);
            root.insert(1, rightMax, rightRec, newPage);
            cache_[rootPage] = std::move(root);
            markDirty(rootPage);
            tag.root = rootPage;
            if (!writeTagHeader(tag, false))
                return writeFailed(error);
            return true;
        }
        const PathStep step = path.back();
        path.pop_back();
        CdxNode *parent = nullptr;
        if (!load(step.page, tag.keyLength, &parent, error))
            return false;
        // The old entry drops to the left half's last entry, and the new one after it takes the
        // right half's. A node ending at (M,3) may become two ending at (F,8) and (M,3).
        parent->setEntry(step.index, leftMax, leftRec);
        parent->insert(step.index + 1, rightMax, rightRec, newPage);
        markDirty(step.page);
        page = step.page;
    }
}

// Adds one entry; an entry already present counts as success and changes nothing. key must be
// filled up to the tag's key length, since comparisons use that many bytes.
bool CdxIndex::insert(int tagNo, const std::string &key, uint32_t recno, QString *error)
{
    if (tagNo < 0 || size_t(tagNo) >= tags_.size())
        return damaged(error, QStringLiteral("no order %1").arg(tagNo + 1));
    CdxTag &tag = tags_[size_t(tagNo)];
    if (tag.unique) {
        CdxEntry e;
        bool found = false;
        // Record numbers start at 1, so searching with 0 finds the first entry of this key,
        // whatever its record.
        if (!findGE(tagNo, key, 0, &e, &found, error))
            return false;
        if (found && e.key == key)
            return true; // a unique order keeps the first record of each key
    }
    LeafSpot spot;
    if (!findSpot(tag, key, recno, &spot, error))
        return false;
    if (holdsAt(*spot.leaf, spot.pos, key, recno, tag.keyLength))
        return true;
    spot.leaf->insert(spot.pos, key, recno);
    markDirty(spot.page);
    changed_ = true;
    return fixAfterChange(tag, spot.page, spot.path, error);
}

// Takes an emptied child out of the tree; path must not be empty, and its last step names that
// child. A parent left without entries is removed the same way, up to the root.
bool CdxIndex::removeChild(CdxTag &tag, std::vector<PathStep> path, QString *error)
{
    for (;;) {
        const PathStep step = path.back();
        path.pop_back();
        CdxNode *parent = nullptr;
        if (!load(step.page, tag.keyLength, &parent, error))
            return false;
        const uint32_t child = parent->children[size_t(step.index)];
        CdxNode *node = nullptr;
        if (!load(child, tag.keyLength, &node, error))
            return false;
        // Copied now, because freePage discards the node they come from.
        const uint32_t left = node->left, right = node->right;
        CdxNode *sibling = nullptr;
        if (left != cdxNoPage && load(left, tag.keyLength, &sibling, error)) {
            sibling->right = right;
            markDirty(left);
        }
        if (right != cdxNoPage && load(right, tag.keyLength, &sibling, error)) {
            sibling->left = left;
            markDirty(right);
        }
        if (!freePage(child, error))
            return false;
        parent->erase(step.index);
        markDirty(step.page);
        if (parent->count() > 0) {
            // After the erase, index equal to count means that the last child went, so this node's
            // last entry is now a lower one.
            if (step.index == parent->count() && !path.empty())
                return updateParentMax(tag, path, parent->keyString(parent->count() - 1), parent->recnos.back(),
                                       error);
            return true;
        }
        // An emptied root is not freed but becomes an empty leaf on the same page, so the tag's
        // header stays valid.
        if (path.empty()) {
            parent->attributes = cdxAttrRoot | cdxAttrLeaf;
            parent->children.clear();
            return true;
        }
    }
}

// Takes out the entry with exactly this key and record; when it is not there, nothing changes and
// the result is true.
bool CdxIndex::remove(int tagNo, const std::string &key, uint32_t recno, QString *error)
{
    if (tagNo < 0 || size_t(tagNo) >= tags_.size())
        return damaged(error, QStringLiteral("no order %1").arg(tagNo + 1));
    CdxTag &tag = tags_[size_t(tagNo)];
    LeafSpot spot;
    if (!findSpot(tag, key, recno, &spot, error))
        return false;
    CdxNode *leaf = spot.leaf;
    const int pos = spot.pos;
    const std::vector<PathStep> &path = spot.path;
    if (!holdsAt(*leaf, pos, key, recno, tag.keyLength))
        return true;
    // Has to be asked before the erase, which changes the count.
    const bool wasLast = pos == leaf->count() - 1;
    leaf->erase(pos);
    markDirty(spot.page);
    changed_ = true;
    if (path.empty())
        return true;
    // An empty leaf may stand only as the root. Below an interior node it would have no last entry
    // for its parent to repeat.
    if (leaf->count() == 0)
        return removeChild(tag, path, error);
    if (wasLast)
        return updateParentMax(tag, path, leaf->keyString(leaf->count() - 1), leaf->recnos.back(), error);
    return true;
}

// Puts the mark into the file once per change. It has to precede the first write of a page or tag
// header, so that a writer stopping half-way leaves a trace for refresh.
bool CdxIndex::markChanging(QString *error)
{
    // A staged file is seen by nobody until it is whole: it needs no mark.
    if (marked_ || staged_)
        return true;
    unsigned char one[4];
    putLe32(one, 1);
    if (!writeBytes(L::changeMark, one, 4))
        return writeFailed(error);
    marked_ = true;
    return true;
}

// Writes the dirty nodes from the cache. Each page in dirty_ must have its node in cache_.
bool CdxIndex::flush(QString *error)
{
    if (dirty_.empty())
        return true;
    if (!markChanging(error))
        return false;
    // Pages next to each other in the file go down in one write.
    std::vector<uint32_t> pages(dirty_.begin(), dirty_.end());
    std::sort(pages.begin(), pages.end());
    std::vector<unsigned char> run;
    for (size_t first = 0; first < pages.size();) {
        size_t end = first + 1;
        // Counted in pages, dirty pages 4, 5, 6 and 9 go down as one write of three pages and one
        // of a single page.
        while (end < pages.size() && int64_t(pages[end]) == int64_t(pages[end - 1]) + cdxPageSize)
            ++end;
        run.resize((end - first) * cdxPageSize);
        for (size_t i = first; i < end; ++i)
            cdxEncodeNode(cache_[pages[i]], run.data() + (i - first) * cdxPageSize);
        if (!writeBytes(pages[first], run.data(), int64_t(run.size())))
            return writeFailed(error);
        first = end;
    }
    // Reached only when every write succeeded; after a failure the pages stay dirty and can be
    // written again.
    dirty_.clear();
    return true;
}

// Closes one level of change, and the outermost one writes. The nodes go first and the directory
// header last, since that header declares the file whole.
bool CdxIndex::endChange(QString *error)
{
    if (--changeDepth_ > 0 || (!changed_ && !marked_))
        return true;
    changed_ = false;
    // The file still holds a change its writer never finished (the rebuild that should have
    // replaced it failed): its mark stays for the next lock to build it again.
    if (interrupted_)
        return true;
    if (!flush(error))
        return false;
    // Other users of the file see a new counter and drop their caches, while this object's own
    // counter moves along and its cache stays in use.
    ++counter_;
    // Every page is down: the header that clears the mark closes the change.
    marked_ = false;
    // Also saves the free list's head. If the write fails, marked_ is set back, because the file
    // may still carry the mark.
    if (!writeTagHeader(directory_, true)) {
        marked_ = true;
        return writeFailed(error);
    }
    interrupted_ = false;
    return true;
}

// Walks a subtree in order, checking that entries rise strictly, record numbers are in range
// and every interior entry carries the last entry of its child.
bool CdxIndex::walk(uint32_t page, int depth, Walk &w, CdxEntry *last, QString *error)
{
    if (depth > maxDepth)
        return damaged(error, QStringLiteral("tree too deep"));
    // Catches loops as well as two parents sharing one child.
    if (!w.visited.insert(page).second)
        return damaged(error, QStringLiteral("node %1 reached twice").arg(page));
    CdxNode *node = nullptr;
    if (!load(page, w.keyLength, &node, error))
        return false;
    if (node->isLeaf()) {
        for (int i = 0; i < node->count(); ++i) {
            const uint32_t r = node->recnos[size_t(i)];
            if (r < 1 || r > w.maxRecno)
                return damaged(error, QStringLiteral("record number %1 out of range").arg(r));
            // Equality fails too: the same key may repeat, but not with the same record number.
            if (w.havePrev && compareEntry(w.prevKey.data(), w.prevRecno, node->key(i), r, w.keyLength) >= 0)
                return damaged(error, QStringLiteral("keys out of order"));
            w.havePrev = true;
            w.prevKey = node->keyString(i);
            w.prevRecno = r;
            if (w.collect)
                w.collect->push_back({w.prevKey, r});
            ++w.count;
        }
        // An empty leaf leaves last as the caller made it.
        if (node->count() > 0)
            *last = {node->keyString(node->count() - 1), node->recnos.back()};
        return true;
    }
    if (node->count() == 0)
        return damaged(error, QStringLiteral("empty interior node"));
    const CdxNode copy = *node; // the walk below may load more pages
    for (int i = 0; i < copy.count(); ++i) {
        CdxEntry childLast;
        if (!walk(copy.children[size_t(i)], depth + 1, w, &childLast, error))
            return false;
        // An empty leaf under an interior node fails here as well, since its blank last entry has
        // no key to match.
        if (childLast.key != copy.keyString(i) || childLast.recno != copy.recnos[size_t(i)])
            return damaged(error, QStringLiteral("interior key does not match its child"));
    }
    *last = {copy.keyString(copy.count() - 1), copy.recnos.back()};
    return true;
}

} // namespace xbase
