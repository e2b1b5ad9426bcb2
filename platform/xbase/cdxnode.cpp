#include "platform/xbase/cdxnode.h"

#include <algorithm>
#include <cstring>

namespace xbase {

namespace {
using N = CdxNodeLayout;
constexpr int leafHeader = N::leafEntries;
constexpr int leafSpace = cdxPageSize - leafHeader;
constexpr int interiorHeader = N::interiorEntries;
constexpr char trailByte = ' ';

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

LeafLayout layoutFor(const CdxNode &node)
{
    uint32_t maxRecno = 0;
    for (uint32_t r : node.recnos)
        maxRecno = std::max(maxRecno, r);
    LeafLayout l;
    l.dupBits = l.trailBits = bitsFor(uint32_t(node.keyLength));
    const int minimum = bitsFor(maxRecno) + l.dupBits + l.trailBits;
    l.holding = (minimum + 7) / 8;
    // Spare bits go to the record number, as the compact format expects.
    l.recnoBits = std::min(32, l.holding * 8 - l.dupBits - l.trailBits);
    return l;
}

int trailingCount(const char *key, int length)
{
    int n = 0;
    while (n < length && key[length - 1 - n] == trailByte)
        ++n;
    return n;
}

struct LeafItem {
    int dup, trail;
};

// Duplicate and trailing counts of every entry. The duplicate count never reaches into the
// previous key's trailing blanks: some readers fill those with zeros, not blanks.
std::vector<LeafItem> leafItems(const CdxNode &node, int *storedBytes)
{
    std::vector<LeafItem> items(size_t(node.count()));
    const int kl = node.keyLength;
    int stored = 0;
    int prevTrail = kl;
    for (int i = 0; i < node.count(); ++i) {
        const char *k = node.key(i);
        const int trail = trailingCount(k, kl);
        int dup = 0;
        if (i > 0) {
            const char *p = node.key(i - 1);
            const int limit = std::min(kl - trail, kl - prevTrail);
            while (dup < limit && p[dup] == k[dup])
                ++dup;
        }
        items[size_t(i)] = {dup, trail};
        stored += kl - dup - trail;
        prevTrail = trail;
    }
    *storedBytes = stored;
    return items;
}
} // namespace

void CdxNode::insert(int i, const std::string &key, uint32_t recno, uint32_t child)
{
    keys.insert(size_t(i) * keyLength, key, 0, size_t(keyLength));
    recnos.insert(recnos.begin() + i, recno);
    if (!isLeaf())
        children.insert(children.begin() + i, child);
}

void CdxNode::erase(int i)
{
    keys.erase(size_t(i) * keyLength, size_t(keyLength));
    recnos.erase(recnos.begin() + i);
    if (!isLeaf())
        children.erase(children.begin() + i);
}

void CdxNode::setEntry(int i, const std::string &key, uint32_t recno)
{
    keys.replace(size_t(i) * keyLength, size_t(keyLength), key, 0, size_t(keyLength));
    recnos[size_t(i)] = recno;
}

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
    return first;
}

int compareEntry(const char *keyA, uint32_t recA, const char *keyB, uint32_t recB, int keyLength)
{
    const int c = memcmp(keyA, keyB, size_t(keyLength));
    if (c != 0)
        return c < 0 ? -1 : 1;
    return recA < recB ? -1 : (recA > recB ? 1 : 0);
}

int cdxInteriorCapacity(int keyLength)
{
    return (cdxPageSize - interiorHeader) / (keyLength + 8);
}

bool cdxNodeFits(const CdxNode &node)
{
    if (!node.isLeaf())
        return node.count() <= cdxInteriorCapacity(node.keyLength);
    const LeafLayout l = layoutFor(node);
    int stored = 0;
    leafItems(node, &stored);
    return node.count() * l.holding + stored <= leafSpace;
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
    int stored = 0;
    const std::vector<LeafItem> items = leafItems(node, &stored);
    put16(page + N::freeSpace, uint32_t(leafSpace - node.count() * l.holding - stored));
    put32(page + N::recnoMask, l.recnoBits >= 32 ? 0xFFFFFFFFu : ((1u << l.recnoBits) - 1));
    page[N::dupMask] = (1u << l.dupBits) - 1;
    page[N::trailMask] = (1u << l.trailBits) - 1;
    page[N::recnoBits] = l.recnoBits;
    page[N::dupBits] = l.dupBits;
    page[N::trailBits] = l.trailBits;
    page[N::entryBytes] = l.holding;
    int end = cdxPageSize;
    for (int i = 0; i < node.count(); ++i) {
        const LeafItem &it = items[size_t(i)];
        const uint64_t packed = uint64_t(node.recnos[size_t(i)])
                                | (uint64_t(it.dup) << l.recnoBits)
                                | (uint64_t(it.trail) << (l.recnoBits + l.dupBits));
        unsigned char *e = page + leafHeader + i * l.holding;
        for (int b = 0; b < l.holding; ++b)
            e[b] = (packed >> (8 * b)) & 0xFF;
        const int length = kl - it.dup - it.trail;
        end -= length;
        memcpy(page + end, node.key(i) + it.dup, size_t(length));
    }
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
        if (holding < 1 || holding > 8 || recnoBits < 1 || recnoBits > 32 || dupBits > 16 || trailBits > 16
            || recnoBits + dupBits + trailBits > holding * 8)
            return fail("bad leaf bit layout");
        if (leafHeader + n * holding > cdxPageSize)
            return fail("too many entries in a leaf");
    }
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
        if (dup + trail > kl || (i == 0 && dup > 0))
            return fail("bad key counts in a leaf");
        const int length = kl - dup - trail;
        end -= length;
        if (end < floor)
            return fail("leaf keys overlap their entries");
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
