/*
 * Converts index pages between their 512-byte form on disk and a CdxNode with full-length keys in
 * memory, and edits the entries of such a node. A leaf's size depends on its contents, so its bit
 * layout is worked out from the key length and highest record number, and its key bytes from what
 * neighbouring keys share. The fit test and the encoder use the same layout and the same counting
 * rule, so a leaf that passes the test can be encoded without its keys running into its entries.
 * Edits adjust the two cached measures by difference or drop them to -1, and the next question
 * measures them again. Decoding takes the bit widths from the page itself and checks them before
 * using them.
 */
#include "platform/xbase/cdxnode.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace xbase {

namespace {
using N = CdxNodeLayout;
constexpr int leafHeader = N::leafEntries;
constexpr int leafSpace = cdxPageSize - leafHeader;
constexpr int interiorHeader = N::interiorEntries;
constexpr char trailByte = ' ';

// Bits needed to hold v, at least 1 even for 0: 10 needs 4 and 1000 needs 10. The bound of 32
// keeps the shift defined for the largest values.
int bitsFor(uint32_t v)
{
    int bits = 1;
    while (bits < 32 && (v >> bits) != 0)
        ++bits;
    return bits;
}

struct LeafLayout {
    int recnoBits, dupBits, trailBits, holding;
};

uint32_t highestRecno(const CdxNode &node);

// Picks the smallest whole number of bytes that holds the three fields of an entry. With 10-byte
// keys and a highest record of 1000 the counts take 4 bits each and the record 10; those 18 bits
// round up to 3 bytes, and the record field grows to 16 bits.
LeafLayout layoutFor(const CdxNode &node)
{
    const uint32_t maxRecno = highestRecno(node);
    LeafLayout l;
    l.dupBits = l.trailBits = bitsFor(uint32_t(node.keyLength));
    const int minimum = bitsFor(maxRecno) + l.dupBits + l.trailBits;
    l.holding = (minimum + 7) / 8;
    // Spare bits go to the record number, as the compact format expects.
    l.recnoBits = std::min(32, l.holding * 8 - l.dupBits - l.trailBits);
    return l;
}

// Keys are mostly blanks at the end and long runs shared with their neighbour: both are
// measured eight bytes at a time, as every change of a leaf measures all its keys again.
uint64_t word(const char *p)
{
    uint64_t w;
    // Copying instead of casting lets p stand at any alignment.
    memcpy(&w, p, sizeof w);
    return w;
}

int trailingCount(const char *key, int length)
{
    // The multiplication repeats the blank in all eight bytes, so the comparison does not depend
    // on byte order.
    constexpr uint64_t blanks = 0x0101010101010101ULL * uint8_t(trailByte);
    int n = 0;
    while (n + 8 <= length && word(key + length - n - 8) == blanks)
        n += 8;
    while (n < length && key[length - 1 - n] == trailByte)
        ++n;
    return n;
}

int commonPrefix(const char *a, const char *b, int limit)
{
    int n = 0;
    for (; n + 8 <= limit; n += 8) {
        // Equal bytes become zero, so the first non-zero byte in memory order is the first
        // mismatch. On a little-endian machine that is the lowest one: a first difference in byte
        // 3 gives 24 to 31 trailing zero bits, and the shift by 3 turns them into 3.
        const uint64_t diff = word(a + n) ^ word(b + n);
        if (diff != 0) {
            if constexpr (std::endian::native == std::endian::little)
                return n + (std::countr_zero(diff) >> 3);
            else
                return n + (std::countl_zero(diff) >> 3);
        }
    }
    while (n < limit && a[n] == b[n])
        ++n;
    return n;
}

// Visits the duplicate and trailing counts of every entry, in order, and returns the bytes of
// key the leaf stores. The duplicate count never reaches into the previous key's trailing
// blanks: some readers fill those with zeros, not blanks.
template <typename Visit>
int forEachLeafItem(const CdxNode &node, Visit visit)
{
    const int kl = node.keyLength;
    int stored = 0;
    int prevTrail = kl;
    for (int i = 0; i < node.count(); ++i) {
        const char *k = node.key(i);
        const int same = i > 0 ? commonPrefix(node.key(i - 1), k, kl) : 0;
        // A key repeating the one before (orders of few values) has its blanks too.
        const int trail = same == kl ? prevTrail : trailingCount(k, kl);
        // Both limits matter. With 10-byte keys, "AB  X" followed by "AB" shares 4 bytes, but the
        // second key has 8 trailing blanks; a duplicate count of 4 would make 12 bytes of a
        // 10-byte key. "AB" followed by "AB   C" shares 5 bytes, yet counts only 2 as duplicate
        // and stores the 4 bytes up to and including C.
        const int dup = std::min({same, kl - trail, kl - prevTrail});
        visit(i, dup, trail);
        stored += kl - dup - trail;
        prevTrail = trail;
    }
    return stored;
}
// The bytes of entry i's key a leaf stores, as forEachLeafItem counts them; 0 past the end.
int storedBytesOf(const CdxNode &node, int i)
{
    if (i < 0 || i >= node.count())
        return 0;
    const int kl = node.keyLength;
    const int trail = trailingCount(node.key(i), kl);
    if (i == 0)
        return kl - trail;
    const int prevTrail = trailingCount(node.key(i - 1), kl);
    // Limiting the comparison gives the same result as the minimum in forEachLeafItem. The two
    // must agree, or the running total kept by edits drifts from what the encoder writes.
    return kl - trail - commonPrefix(node.key(i - 1), node.key(i), std::min(kl - trail, kl - prevTrail));
}

int storedKeyBytes(const CdxNode &node)
{
    if (node.storedKeyBytes < 0)
        node.storedKeyBytes = forEachLeafItem(node, [](int, int, int) {});
    return node.storedKeyBytes;
}

uint32_t highestRecno(const CdxNode &node)
{
    if (node.highestRecno < 0) {
        uint32_t highest = 0;
        for (uint32_t r : node.recnos)
            highest = std::max(highest, r);
        node.highestRecno = highest;
    }
    return uint32_t(node.highestRecno);
}
} // namespace

// A change of entry i alters what entries i and i + 1 store, and nothing else.
void CdxNode::insert(int i, const std::string &key, uint32_t recno, uint32_t child)
{
    // Before the insertion only the entry now at i is affected, as it gets a new predecessor.
    // Inserting "ABC" before a lone "ABD" takes off its 3 bytes, then adds 3 for the new key and 1
    // for the old: 4 in all.
    const int before = storedKeyBytes >= 0 ? storedBytesOf(*this, i) : 0;
    // The key must have at least keyLength bytes: a shorter one would shift the keys after it,
    // which are found by multiplying.
    keys.insert(size_t(i) * keyLength, key, 0, size_t(keyLength));
    recnos.insert(recnos.begin() + i, recno);
    if (!isLeaf())
        children.insert(children.begin() + i, child);
    if (storedKeyBytes >= 0)
        storedKeyBytes += storedBytesOf(*this, i) + storedBytesOf(*this, i + 1) - before;
    if (highestRecno >= 0)
        highestRecno = std::max<int64_t>(highestRecno, recno);
}

void CdxNode::erase(int i)
{
    // The entry after i loses its predecessor, so it is counted before the erasure and again
    // afterwards, when it stands at i itself.
    const int before = storedKeyBytes >= 0 ? storedBytesOf(*this, i) + storedBytesOf(*this, i + 1) : 0;
    // The next highest record is not known without a scan, so the measure is dropped. This has to
    // look at recnos before the entry goes.
    if (highestRecno == int64_t(recnos[size_t(i)]))
        highestRecno = -1;
    keys.erase(size_t(i) * keyLength, size_t(keyLength));
    recnos.erase(recnos.begin() + i);
    if (!isLeaf())
        children.erase(children.begin() + i);
    if (storedKeyBytes >= 0)
        storedKeyBytes += storedBytesOf(*this, i) - before;
}

// Replaces key and record number in place; in an interior node the child offset stays as it was.
void CdxNode::setEntry(int i, const std::string &key, uint32_t recno)
{
    const int before = storedKeyBytes >= 0 ? storedBytesOf(*this, i) + storedBytesOf(*this, i + 1) : 0;
    if (highestRecno == int64_t(recnos[size_t(i)]))
        highestRecno = -1;
    keys.replace(size_t(i) * keyLength, size_t(keyLength), key, 0, size_t(keyLength));
    recnos[size_t(i)] = recno;
    if (storedKeyBytes >= 0)
        storedKeyBytes += storedBytesOf(*this, i) + storedBytesOf(*this, i + 1) - before;
    if (highestRecno >= 0)
        highestRecno = std::max<int64_t>(highestRecno, recno);
}

// The returned node holds the lower entries and this one keeps the upper. The attributes are
// copied, root bit included, but the new node's sibling links are cdxNoPage, so linking it in is
// left to the caller.
CdxNode CdxNode::splitOff(int from)
{
    CdxNode first;
    first.keyLength = keyLength;
    first.attributes = attributes;
    first.keys = keys.substr(0, size_t(from) * keyLength);
    first.recnos.assign(recnos.begin(), recnos.begin() + from);
    keys.erase(0, size_t(from) * keyLength);
    recnos.erase(recnos.begin(), recnos.begin() + from);
    if (!isLeaf()) {
        first.children.assign(children.begin(), children.begin() + from);
        children.erase(children.begin(), children.begin() + from);
    }
    // This node's first key has lost its predecessor and its highest record may have gone, so both
    // measures start afresh.
    storedKeyBytes = -1;
    highestRecno = -1;
    return first;
}

int compareEntry(const char *keyA, uint32_t recA, const char *keyB, uint32_t recB, int keyLength)
{
    // memcmp compares unsigned bytes, so bytes from 0x80 up sort after ASCII.
    const int c = memcmp(keyA, keyB, size_t(keyLength));
    if (c != 0)
        return c < 0 ? -1 : 1;
    return recA < recB ? -1 : (recA > recB ? 1 : 0);
}

int cdxInteriorCapacity(int keyLength)
{
    // Each entry adds 8 bytes to its key for the record number and child offset: 27 entries fit
    // with 10-byte keys, 2 with 240-byte keys.
    return (cdxPageSize - interiorHeader) / (keyLength + 8);
}

bool cdxNodeFits(const CdxNode &node)
{
    if (!node.isLeaf())
        return node.count() <= cdxInteriorCapacity(node.keyLength);
    const LeafLayout l = layoutFor(node);
    // One high record number can widen all the entries: with 10-byte keys, going from 65535 to
    // 65536 takes them from 3 bytes to 4, so a leaf of 100 entries needs 100 bytes more.
    return node.count() * l.holding + storedKeyBytes(node) <= leafSpace;
}

void cdxEncodeNode(const CdxNode &node, unsigned char *page)
{
    memset(page, 0, cdxPageSize);
    auto put16 = [](unsigned char *p, uint32_t v) { p[0] = v & 0xFF; p[1] = (v >> 8) & 0xFF; };
    auto put32 = [](unsigned char *p, uint32_t v) {
        for (int b = 0; b < 4; ++b)
            p[b] = (v >> (8 * b)) & 0xFF;
    };
    auto put32be = [](unsigned char *p, uint32_t v) {
        for (int b = 0; b < 4; ++b)
            p[b] = (v >> (24 - 8 * b)) & 0xFF;
    };
    put16(page + N::attributes, node.attributes);
    put16(page + N::count, uint32_t(node.count()));
    put32(page + N::left, node.left);
    put32(page + N::right, node.right);
    const int kl = node.keyLength;
    if (!node.isLeaf()) {
        for (int i = 0; i < node.count(); ++i) {
            unsigned char *e = page + interiorHeader + i * (kl + 8);
            memcpy(e, node.key(i), size_t(kl));
            put32be(e + kl, node.recnos[size_t(i)]);
            put32be(e + kl + 4, node.children[size_t(i)]);
        }
        return;
    }
    const LeafLayout l = layoutFor(node);
    // Shifting a 32-bit 1 by 32 places is undefined, hence the separate case for a full-width
    // record number.
    put32(page + N::recnoMask, l.recnoBits >= 32 ? 0xFFFFFFFFu : ((1u << l.recnoBits) - 1));
    page[N::dupMask] = (1u << l.dupBits) - 1;
    page[N::trailMask] = (1u << l.trailBits) - 1;
    page[N::recnoBits] = l.recnoBits;
    page[N::dupBits] = l.dupBits;
    page[N::trailBits] = l.trailBits;
    page[N::entryBytes] = l.holding;
    int end = cdxPageSize;
    // Entries are put together apart with whole-word stores, which may run past an entry.
    unsigned char entries[leafSpace + sizeof(uint64_t)];
    const int stored = forEachLeafItem(node, [&](int i, int dup, int trail) {
        // With 16 record bits and 4 duplicate bits, record 1000 with counts 2 and 4 packs to
        // 0x4203E8, stored as E8 03 42.
        const uint64_t packed = uint64_t(node.recnos[size_t(i)]) | (uint64_t(dup) << l.recnoBits)
                                | (uint64_t(trail) << (l.recnoBits + l.dupBits));
        unsigned char *e = entries + i * l.holding;
        if constexpr (std::endian::native == std::endian::little) {
            // Each store writes eight bytes, and the next entry overwrites the surplus, which
            // relies on entries being visited in ascending order. Done directly in the page, the
            // surplus could wipe out key bytes already placed there.
            memcpy(e, &packed, sizeof packed);
        } else {
            for (int b = 0; b < l.holding; ++b)
                e[b] = (packed >> (8 * b)) & 0xFF;
        }
        const int length = kl - dup - trail;
        end -= length;
        if (length > 0)
            memcpy(page + end, node.key(i) + dup, size_t(length));
    });
    memcpy(page + leafHeader, entries, size_t(node.count() * l.holding));
    node.storedKeyBytes = stored;
    // The encoder's own count is kept as the node's measure, and what remains of the leaf area is
    // recorded as free.
    put16(page + N::freeSpace, uint32_t(leafSpace - node.count() * l.holding - stored));
}

bool cdxDecodeNode(const unsigned char *page, int keyLength, CdxNode &node, QString *why)
{
    auto fail = [&](const char *text) {
        *why = QString::fromLatin1(text);
        return false;
    };
    auto get16 = [](const unsigned char *p) { return uint32_t(p[0] | (p[1] << 8)); };
    auto get32 = [](const unsigned char *p) {
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    };
    auto get32be = [](const unsigned char *p) {
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    };
    // Starting from a fresh node drops old entries and cached measures. After a failure the node
    // may be partly filled.
    node = CdxNode();
    node.keyLength = keyLength;
    node.attributes = uint16_t(get16(page + N::attributes));
    const int n = int(get16(page + N::count));
    node.left = get32(page + N::left);
    node.right = get32(page + N::right);
    if (node.attributes > 3)
        return fail("unknown node attributes");
    const int kl = keyLength;
    if (!node.isLeaf()) {
        // The count comes from the page and can be as high as 65535, so it is checked before the
        // loop reads entries by it.
        if (n > cdxInteriorCapacity(kl))
            return fail("too many entries in an interior node");
        node.keys.reserve(size_t(n) * kl);
        for (int i = 0; i < n; ++i) {
            const unsigned char *e = page + interiorHeader + i * (kl + 8);
            node.keys.append(reinterpret_cast<const char *>(e), size_t(kl));
            node.recnos.push_back(get32be(e + kl));
            node.children.push_back(get32be(e + kl + 4));
        }
        return true;
    }
    const int recnoBits = page[N::recnoBits], dupBits = page[N::dupBits], trailBits = page[N::trailBits],
              holding = page[N::entryBytes];
    if (n > 0) {
        // An entry is gathered in a 64-bit word, so it may have at most 8 bytes, and the three
        // fields must fit in the bytes it has.
        if (holding < 1 || holding > 8 || recnoBits < 1 || recnoBits > 32 || dupBits > 16 || trailBits > 16
            || recnoBits + dupBits + trailBits > holding * 8)
            return fail("bad leaf bit layout");
        if (leafHeader + n * holding > cdxPageSize)
            return fail("too many entries in a leaf");
    }
    // The masks are derived from the bit widths; the masks stored in the page are not read.
    const uint64_t recnoMask = recnoBits >= 32 ? 0xFFFFFFFFull : ((1ull << recnoBits) - 1);
    const uint64_t dupMask = (1ull << dupBits) - 1, trailMask = (1ull << trailBits) - 1;
    int end = cdxPageSize;
    const int floor = leafHeader + n * holding;
    std::string prev(size_t(kl), trailByte);
    node.keys.reserve(size_t(n) * kl);
    for (int i = 0; i < n; ++i) {
        const unsigned char *e = page + leafHeader + i * holding;
        uint64_t packed = 0;
        for (int b = 0; b < holding; ++b)
            packed |= uint64_t(e[b]) << (8 * b);
        const uint32_t recno = uint32_t(packed & recnoMask);
        const int dup = int((packed >> recnoBits) & dupMask);
        const int trail = int((packed >> (recnoBits + dupBits)) & trailMask);
        // A larger sum would make the stored length negative, and the first key has no predecessor
        // to share bytes with.
        if (dup + trail > kl || (i == 0 && dup > 0))
            return fail("bad key counts in a leaf");
        const int length = kl - dup - trail;
        end -= length;
        // Checked before the key bytes are read, so they come from between the entries and the
        // page's end.
        if (end < floor)
            return fail("leaf keys overlap their entries");
        // After "AB" padded to 10 bytes, counts of 2 and 4 with the stored bytes "   C" give "AB
        // C" and four blanks. As prev holds the whole key, a duplicate count reaching into its
        // blanks is read correctly too.
        std::string key = prev.substr(0, size_t(dup));
        key.append(reinterpret_cast<const char *>(page + end), size_t(length));
        key.append(size_t(trail), trailByte);
        node.keys.append(key);
        node.recnos.push_back(recno);
        prev = std::move(key);
    }
    return true;
}

} // namespace xbase
