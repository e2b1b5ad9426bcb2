// Bounds-checked little- and big-endian field access for the codecs' own parsers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace img::codec {

// A read-only view with checked reads: a read past the end yields 0 and marks the view bad, so
// parsers can read a whole header and test once.
class ByteView {
public:
    ByteView(const uint8_t *data, size_t size) : data_(data), size_(size) {}

    size_t size() const { return size_; }
    const uint8_t *data() const { return data_; }
    bool has(size_t offset, size_t n) const { return offset <= size_ && n <= size_ - offset; }
    bool bad() const { return bad_; }

    uint8_t u8(size_t at) const { return has(at, 1) ? data_[at] : fail(); }
    uint16_t le16(size_t at) const
    {
        return has(at, 2) ? uint16_t(data_[at] | (data_[at + 1] << 8)) : fail();
    }
    uint32_t le32(size_t at) const
    {
        return has(at, 4) ? uint32_t(data_[at]) | (uint32_t(data_[at + 1]) << 8) | (uint32_t(data_[at + 2]) << 16)
                                | (uint32_t(data_[at + 3]) << 24)
                          : fail();
    }
    int32_t les32(size_t at) const { return int32_t(le32(at)); }
    int16_t les16(size_t at) const { return int16_t(le16(at)); }
    uint32_t be32(size_t at) const
    {
        return has(at, 4) ? (uint32_t(data_[at]) << 24) | (uint32_t(data_[at + 1]) << 16)
                                | (uint32_t(data_[at + 2]) << 8) | uint32_t(data_[at + 3])
                          : fail();
    }

private:
    uint8_t fail() const
    {
        bad_ = true;
        return 0;
    }
    const uint8_t *data_;
    size_t size_;
    mutable bool bad_ = false;
};

// Growing little-endian output buffer for the writers.
class ByteWriter {
public:
    void u8(uint8_t v) { bytes_.push_back(v); }
    void le16(uint16_t v)
    {
        u8(uint8_t(v));
        u8(uint8_t(v >> 8));
    }
    void le32(uint32_t v)
    {
        le16(uint16_t(v));
        le16(uint16_t(v >> 16));
    }
    void bytes(const uint8_t *p, size_t n) { bytes_.insert(bytes_.end(), p, p + n); }
    void zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
    void putLe32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes_[at + size_t(i)] = uint8_t(v >> (8 * i));
    }
    size_t size() const { return bytes_.size(); }
    std::vector<uint8_t> &buffer() { return bytes_; }
    void reserve(size_t n) { bytes_.reserve(n); }

private:
    std::vector<uint8_t> bytes_;
};

} // namespace img::codec
