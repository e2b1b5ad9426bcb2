#include "platform/imaging/codecs/tga.h"

#include "platform/imaging/codecs/bytes.h"
#include "platform/imaging/codecs/rowshrink.h"
#include "platform/imaging/lasterror.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace img {

namespace {

using codec::ByteView;

struct TgaHeader {
    int idLength = 0;
    int mapType = 0;
    int type = 0;
    int mapFirst = 0;
    int mapLength = 0;
    int mapEntryBits = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
    bool rightToLeft = false;
    bool topDown = false;
};

bool parseHeader(ByteView v, TgaHeader &h)
{
    if (v.size() < 18)
        return false;
    h.idLength = v.u8(0);
    h.mapType = v.u8(1);
    h.type = v.u8(2);
    h.mapFirst = v.le16(3);
    h.mapLength = v.le16(5);
    h.mapEntryBits = v.u8(7);
    h.width = v.le16(12);
    h.height = v.le16(14);
    h.depth = v.u8(16);
    const int descriptor = v.u8(17);
    h.rightToLeft = descriptor & 0x10;
    h.topDown = descriptor & 0x20;
    const int base = h.type & 7;
    if (h.mapType > 1 || (h.type != base && h.type != base + 8) || base < 1 || base > 3)
        return false;
    if (base == 1 && (h.mapType != 1 || (h.depth != 8 && h.depth != 16)))
        return false;
    if (h.mapType == 1 && h.mapEntryBits != 15 && h.mapEntryBits != 16 && h.mapEntryBits != 24 && h.mapEntryBits != 32)
        return false;
    if (base == 2 && h.depth != 15 && h.depth != 16 && h.depth != 24 && h.depth != 32)
        return false;
    if (base == 3 && h.depth != 8 && h.depth != 16)
        return false;
    return h.width > 0 && h.height > 0;
}

// A 15/16/24/32-bit stored colour to R, G, B.
void storedColour(const uint8_t *p, int bits, uint8_t *out)
{
    if (bits == 15 || bits == 16) {
        const int v = p[0] | (p[1] << 8);
        out[0] = uint8_t(((v >> 10) & 31) * 255 / 31);
        out[1] = uint8_t(((v >> 5) & 31) * 255 / 31);
        out[2] = uint8_t((v & 31) * 255 / 31);
    } else {
        out[0] = p[2];
        out[1] = p[1];
        out[2] = p[0];
    }
}

} // namespace

bool looksLikeTga(const uint8_t *data, size_t size)
{
    static const char signature[] = "TRUEVISION-XFILE.";
    if (size >= 44 && std::memcmp(data + size - 18, signature, 18) == 0)
        return true;
    ByteView v(data, size);
    TgaHeader h;
    if (!parseHeader(v, h))
        return false;
    // Without the footer, accept only headers whose unused fields look written by a program.
    const size_t mapBytes = h.mapType ? size_t(h.mapLength) * size_t((h.mapEntryBits + 7) / 8) : 0;
    if (h.mapType == 0 && (h.mapFirst != 0 || h.mapLength != 0))
        return false;
    if ((v.u8(17) & 0xc0) != 0)
        return false;
    return size > 18 + size_t(h.idLength) + mapBytes;
}

namespace {

// The stored rows in the file's order, their pixels' bytes as stored; run-length packets may
// run on from one row into the next.
struct StoredRows {
    ByteView v{nullptr, 0};
    size_t at = 0;
    bool rle = false;
    size_t pixelBytes = 0;
    int width = 0;
    uint8_t current[4] = {};
    int runLeft = 0;
    bool repeat = false;

    // Fills row (width * pixelBytes bytes); returns how many pixels it got, fewer only when
    // run-length data ends early.
    int next(uint8_t *row)
    {
        if (!rle) {
            // The caller has checked that the data holds every row.
            std::memcpy(row, v.data() + at, size_t(width) * pixelBytes);
            at += size_t(width) * pixelBytes;
            return width;
        }
        for (int x = 0; x < width; ++x, row += pixelBytes) {
            if (runLeft == 0) {
                if (!v.has(at, 1 + pixelBytes))
                    return x;
                const uint8_t packet = v.u8(at++);
                runLeft = (packet & 0x7f) + 1;
                repeat = packet & 0x80;
                if (repeat) {
                    std::memcpy(current, v.data() + at, pixelBytes);
                    at += pixelBytes;
                }
            }
            if (repeat) {
                std::memcpy(row, current, pixelBytes);
            } else {
                if (!v.has(at, pixelBytes))
                    return x;
                std::memcpy(row, v.data() + at, pixelBytes);
                at += pixelBytes;
            }
            --runLeft;
        }
        return width;
    }
};

// The colour map, as RGB triples from index 0 (entries before the map's first are black).
// False when the file cannot hold it; at moves past it.
bool readColourMap(ByteView v, const TgaHeader &h, size_t &at, std::vector<uint8_t> &map)
{
    if (h.mapType != 1)
        return true;
    const size_t entryBytes = size_t((h.mapEntryBits + 7) / 8);
    if (!v.has(at, size_t(h.mapLength) * entryBytes))
        return false;
    map.assign(size_t(h.mapFirst + h.mapLength) * 3, 0);
    for (int i = 0; i < h.mapLength; ++i)
        storedColour(v.data() + at + size_t(i) * entryBytes, h.mapEntryBits, &map[size_t(h.mapFirst + i) * 3]);
    at += size_t(h.mapLength) * entryBytes;
    return true;
}

// False when the data from at on cannot hold the picture, even run-length coded: refused
// before the picture is allocated.
bool dataCanHold(ByteView v, const TgaHeader &h, size_t at)
{
    const size_t pixelBytes = size_t((h.depth + 7) / 8);
    const uint64_t pixels = uint64_t(h.width) * uint64_t(h.height);
    const uint64_t available = v.size() - std::min(at, v.size());
    // A run packet of 1 + pixelBytes yields at most 128 pixels.
    if (h.type > 8)
        return available * 128 >= pixels * (pixelBytes + 1);
    return available >= pixels * pixelBytes;
}

enum class Alpha { None, Straight, Premultiplied };

// 32-bit pixels with eight attribute bits carry alpha, shown on white as the other readers with
// alpha do. A 2.0 extension area says whether the attribute bits are alpha (3) or premultiplied
// alpha (4).
Alpha alphaKind(ByteView v, const TgaHeader &h)
{
    if ((h.type & 7) != 2 || h.depth != 32 || (v.u8(17) & 15) != 8)
        return Alpha::None;
    static const char signature[] = "TRUEVISION-XFILE.";
    if (v.size() < 44 || std::memcmp(v.data() + v.size() - 18, signature, 18) != 0)
        return Alpha::Straight;
    const size_t extension = v.le32(v.size() - 26);
    if (!extension || !v.has(extension, 495) || v.le16(extension) < 495)
        return Alpha::Straight;
    const int type = v.u8(extension + 494);
    return type == 3 ? Alpha::Straight : type == 4 ? Alpha::Premultiplied : Alpha::None;
}

// Without an extension area that says so, a picture whose alpha is zero everywhere is taken
// as opaque, as many writers leave the bits unused. That is known only from the whole picture:
// a first pass over the data looks for a non-zero value before anything is shown.
bool anyAlpha(StoredRows rows, int height, std::vector<uint8_t> &stored)
{
    for (int sy = 0; sy < height; ++sy) {
        const int got = rows.next(stored.data());
        for (int sx = 0; sx < got; ++sx)
            if (stored[size_t(sx) * rows.pixelBytes + 3] != 0)
                return true;
        if (got < rows.width)
            return false;
    }
    return false;
}

// How the stored pixels of one file become RGB on white.
struct PixelRule {
    const TgaHeader &h;
    const std::vector<uint8_t> &map;
    Alpha alpha;
    bool onWhite;

    void toRgb(const uint8_t *p, uint8_t *out) const
    {
        const int base = h.type & 7;
        if (base == 1) {
            const size_t index = h.depth == 8 ? p[0] : size_t(p[0] | (p[1] << 8));
            if (index * 3 + 2 < map.size())
                std::memcpy(out, &map[index * 3], 3);
            else
                std::memset(out, 0, 3);
        } else if (base == 3) {
            std::memset(out, p[0], 3);
        } else {
            storedColour(p, h.depth, out);
        }
    }

    // got stored pixels to the row (in the file's direction); pixels that truncated run-length
    // data never reaches read black, alpha zero.
    void row(const uint8_t *stored, int got, size_t pixelBytes, uint8_t *first) const
    {
        const int w = h.width;
        for (int sx = 0; sx < w; ++sx) {
            uint8_t *out = first + size_t(h.rightToLeft ? w - 1 - sx : sx) * 3;
            int a = 0;
            if (sx < got) {
                const uint8_t *p = stored + size_t(sx) * pixelBytes;
                toRgb(p, out);
                if (alpha != Alpha::None)
                    a = p[3];
            } else {
                std::memset(out, 0, 3);
            }
            if (onWhite)
                for (int c = 0; c < 3; ++c)
                    out[c] = alpha == Alpha::Premultiplied ? uint8_t(std::min(255, out[c] + 255 - a))
                                                           : uint8_t((out[c] * a + 255 * (255 - a) + 127) / 255);
        }
    }
};

// The whole picture, or for a thumbnail (box given) one shrunk by a whole factor while the
// rows are decoded; either way only one stored row is held beside the result.
RgbImage readTga(Source &source, int boxWidth, int boxHeight, int *trueWidth, int *trueHeight)
{
    ByteView v(source.data(), source.size());
    TgaHeader h;
    if (!parseHeader(v, h)) {
        ISSetLastError(IS_ERR_BADTGA);
        return {};
    }
    size_t at = 18 + size_t(h.idLength);
    std::vector<uint8_t> map;
    if (!readColourMap(v, h, at, map)) {
        ISSetLastError(IS_ERR_BADTGA);
        return {};
    }
    if (!dataCanHold(v, h, at)) {
        ISSetLastError(IS_ERR_FILEREAD);
        return {};
    }
    codec::RowSink sink;
    if (!sink.start(h.width, h.height, codec::shrinkFactor(h.width, h.height, boxWidth, boxHeight)))
        return {};
    StoredRows rows{v};
    rows.at = at;
    rows.rle = h.type > 8;
    rows.pixelBytes = size_t((h.depth + 7) / 8);
    rows.width = h.width;
    std::vector<uint8_t> stored(size_t(h.width) * rows.pixelBytes);
    const Alpha alpha = alphaKind(v, h);
    const bool onWhite =
        alpha == Alpha::Premultiplied || (alpha == Alpha::Straight && anyAlpha(rows, h.height, stored));
    const PixelRule rule{h, map, alpha, onWhite};
    for (int sy = 0; sy < h.height; ++sy) {
        const int got = rows.next(stored.data());
        const int y = h.topDown ? sy : h.height - 1 - sy;
        rule.row(stored.data(), got, rows.pixelBytes, sink.row(y));
        sink.done(y);
    }
    if (trueWidth)
        *trueWidth = h.width;
    if (trueHeight)
        *trueHeight = h.height;
    return sink.finish();
}

} // namespace

RgbImage ISReadTGAToRGB(Source &source)
{
    return readTga(source, 0, 0, nullptr, nullptr);
}

RgbImage readTgaToBox(Source &source, int boxWidth, int boxHeight, int &trueWidth, int &trueHeight)
{
    return readTga(source, boxWidth, boxHeight, &trueWidth, &trueHeight);
}

bool ISWriteRGBToTGA(Dest &dest, const RgbImage &image)
{
    if (image.isNull() || !dest.isOpen() || image.width() > 65535 || image.height() > 65535) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    codec::ByteWriter out;
    out.u8(0);
    out.u8(0);
    out.u8(2);
    out.zeros(5);
    out.le16(0);
    out.le16(0);
    out.le16(uint16_t(image.width()));
    out.le16(uint16_t(image.height()));
    out.u8(24);
    out.u8(0x20); // top-down: some readers ignore the origin bit and show bottom-up files flipped
    if (!dest.write(out.buffer().data(), out.size()))
        return false;
    std::vector<uint8_t> row(image.rowBytes());
    for (int y = 0; y < image.height(); ++y) {
        const uint8_t *in = image.row(y);
        for (size_t i = 0; i < row.size(); i += 3) {
            row[i] = in[i + 2];
            row[i + 1] = in[i + 1];
            row[i + 2] = in[i];
        }
        if (!dest.write(row.data(), row.size()))
            return false;
    }
    codec::ByteWriter footer;
    footer.le32(0);
    footer.le32(0);
    const char signature[] = "TRUEVISION-XFILE.";
    footer.bytes(reinterpret_cast<const uint8_t *>(signature), sizeof signature);
    return dest.write(footer.buffer().data(), footer.size());
}

} // namespace img
