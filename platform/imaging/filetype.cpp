#include "platform/imaging/filetype.h"

#include "platform/imaging/codecs/bytes.h"
#include "platform/imaging/codecs/tga.h"

#include <cstring>
#include <vector>

namespace img {

namespace {

bool startsWith(const uint8_t *data, size_t size, const char *magic, size_t n)
{
    return size >= n && std::memcmp(data, magic, n) == 0;
}

} // namespace

int guessFileType(const uint8_t *data, size_t size)
{
    if (!data || size == 0)
        return FileTypeUnknown;
    codec::ByteView v(data, size);
    if (startsWith(data, size, "BM", 2)) {
        const uint32_t info = v.le32(14);
        if (!v.bad() && (info == 12 || info == 16 || info == 40 || info == 52 || info == 56 || info == 64
                         || info == 108 || info == 124))
            return FileTypeBmp;
    }
    if (startsWith(data, size, "GIF87a", 6) || startsWith(data, size, "GIF89a", 6))
        return FileTypeGif;
    if (startsWith(data, size, "\xff\xd8\xff", 3))
        return FileTypeJpeg;
    if (startsWith(data, size, "\x89PNG\r\n\x1a\n", 8))
        return FileTypePng;
    if (startsWith(data, size, "II*\0", 4) || startsWith(data, size, "MM\0*", 4) || startsWith(data, size, "II+\0", 4)
        || startsWith(data, size, "MM\0+", 4))
        return FileTypeTiff;
    if (v.le32(0) == 0x9ac6cdd7u)
        return FileTypeWmf;
    {
        const uint16_t type = v.le16(0);
        const uint16_t header = v.le16(2);
        const uint16_t version = v.le16(4);
        if (!v.bad() && (type == 1 || type == 2) && header == 9 && (version == 0x0300 || version == 0x0100))
            return FileTypeWmf;
    }
    if (v.le32(0) == 1 && v.le32(40) == 0x464d4520u && !v.bad())
        return FileTypeEmf;
    if (size >= 128 && data[0] == 0x0a && data[1] <= 5 && data[2] <= 1
        && (data[3] == 1 || data[3] == 2 || data[3] == 4 || data[3] == 8))
        return FileTypePcx;
    if (looksLikeTga(data, size))
        return FileTypeTga;
    return FileTypeUnknown;
}

namespace {

// The guess on a file source not read whole: its first bytes followed by its last 18 (where a
// Targa footer lies). A Targa without a footer is recognised by its header and by the file being
// longer than its header, identifier and colour map (at most 262,413 bytes): a first guess looks
// at 64 KiB, and only a file it does not recognise is looked at again with enough of its start.
int guessFromHeadAndTail(const Source &source, size_t headBytes)
{
    constexpr size_t tailBytes = 18;
    const size_t length = source.length();
    const size_t head = length > headBytes + tailBytes ? headBytes : length;
    std::vector<uint8_t> bytes(head + (head < length ? tailBytes : 0));
    if (source.readAt(0, bytes.data(), head) != head)
        return FileTypeUnknown;
    if (head < length && source.readAt(length - tailBytes, bytes.data() + head, tailBytes) != tailBytes)
        return FileTypeUnknown;
    return guessFileType(bytes.data(), bytes.size());
}

} // namespace

int ISGuessFileType(const Source &source)
{
    if (source.inMemory() || source.length() <= (size_t(64) << 10))
        return guessFileType(source.data(), source.size());
    const int type = guessFromHeadAndTail(source, size_t(64) << 10);
    if (type != FileTypeUnknown)
        return type;
    return guessFromHeadAndTail(source, size_t(262414));
}

} // namespace img
