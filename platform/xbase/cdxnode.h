// One 512-byte node of a compact index: an interior node of (key, record, child) entries or
// a leaf whose entries pack record number, duplicate count and trailing count in a few bytes,
// with the key bytes stored backwards from the end of the page.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace xbase {

constexpr int cdxPageSize = 512;
constexpr uint32_t cdxNoPage = 0xFFFFFFFF;
constexpr uint16_t cdxAttrRoot = 1;
constexpr uint16_t cdxAttrLeaf = 2;
constexpr int cdxMaxKeyLength = 240;

// A node page. Every node starts with
//   0   2  attributes: cdxAttrRoot, cdxAttrLeaf
//   2   2  number of entries
//   4   4  left sibling offset, or cdxNoPage
//   8   4  right sibling offset, or cdxNoPage
// An interior node then holds, from byte 12, entries of the key, then the record number and the
// child's offset, both big-endian. A leaf then holds
//   12  2  free bytes between its entries and its keys
//   14  4  record number mask
//   18  1  duplicate count mask
//   19  1  trailing count mask
//   20  1  bits of the record number
//   21  1  bits of the duplicate count
//   22  1  bits of the trailing count
//   23  1  bytes per entry
//   24     entries: record number, duplicate count and trailing count packed low bits first;
//          the keys without their shared leading and blank trailing bytes, from the page's end
//          backwards
struct CdxNodeLayout {
    static constexpr int attributes = 0;
    static constexpr int count = 2;
    static constexpr int left = 4;
    static constexpr int right = 8;
    static constexpr int interiorEntries = 12;
    static constexpr int freeSpace = 12;
    static constexpr int recnoMask = 14;
    static constexpr int dupMask = 18;
    static constexpr int trailMask = 19;
    static constexpr int recnoBits = 20;
    static constexpr int dupBits = 21;
    static constexpr int trailBits = 22;
    static constexpr int entryBytes = 23;
    static constexpr int leafEntries = 24;
};

struct CdxNode {
    int keyLength = 0;
    uint16_t attributes = cdxAttrLeaf;
    uint32_t left = cdxNoPage;
    uint32_t right = cdxNoPage;
    // Entries change only through insert, erase, setEntry and splitOff once the node has any:
    // they keep the leaf's measures below up to date.
    std::string keys;              // count() keys of keyLength bytes, one after another
    std::vector<uint32_t> recnos;
    std::vector<uint32_t> children; // interior nodes only: byte offsets of the child nodes
    // What a leaf's page holds of its keys (without shared leading and blank trailing bytes)
    // and its highest record number, kept as entries change: every insert asks whether the
    // leaf still fits its page. -1: not known, measured when asked.
    mutable int storedKeyBytes = -1;
    mutable int64_t highestRecno = -1;

    bool isLeaf() const { return attributes & cdxAttrLeaf; }
    bool isRoot() const { return attributes & cdxAttrRoot; }
    int count() const { return int(recnos.size()); }
    const char *key(int i) const { return keys.data() + size_t(i) * keyLength; }
    std::string keyString(int i) const { return std::string(key(i), size_t(keyLength)); }
    void insert(int i, const std::string &key, uint32_t recno, uint32_t child = 0);
    void erase(int i);
    void setEntry(int i, const std::string &key, uint32_t recno);
    // Keeps entries [from, count) and returns the others as a new node of the same kind.
    CdxNode splitOff(int from);
};

// Orders (key, record) pairs: keys bytewise, then record numbers.
int compareEntry(const char *keyA, uint32_t recA, const char *keyB, uint32_t recB, int keyLength);

// Interior entries that fit one node.
int cdxInteriorCapacity(int keyLength);
// True when the node fits one page.
bool cdxNodeFits(const CdxNode &node);
// Writes the node into page (512 bytes). The node must fit.
void cdxEncodeNode(const CdxNode &node, unsigned char *page);
// Reads a node; false with a reason on anything out of bounds.
bool cdxDecodeNode(const unsigned char *page, int keyLength, CdxNode &node, QString *why);

} // namespace xbase
