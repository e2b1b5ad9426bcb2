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

struct CdxNode {
    int keyLength = 0;
    uint16_t attributes = cdxAttrLeaf;
    uint32_t left = cdxNoPage;
    uint32_t right = cdxNoPage;
    std::string keys;              // count() keys of keyLength bytes, one after another
    std::vector<uint32_t> recnos;
    std::vector<uint32_t> children; // interior nodes only: byte offsets of the child nodes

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
