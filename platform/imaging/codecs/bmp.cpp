/*
 * Reads and writes Windows bitmaps. For reading, parseHeader() gathers the header fields,
 * refusal() checks them against the file size, and readPalette() loads the colours of pictures up
 * to 8 bits. Run-length data is then drawn into a whole image, while other data is decoded row by
 * row into a sink that can shrink it. The row decoders use raw pointers without range checks, so
 * refusal() has to pass before they run. The writer produces plain 24-bit bottom-up files, and
 * ISGetBMPDims() needs the header alone.
 */
#include "platform/imaging/codecs/bmp.h"

#include "platform/imaging/codecs/bytes.h"
#include "platform/imaging/codecs/rowshrink.h"
#include "platform/imaging/lasterror.h"

#include <bit>
#include <cstring>
#include <vector>

namespace img {

namespace {

using codec::ByteView;

enum Compression { BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3, BiAlphaBitfields = 6 };

// Sizes are 64-bit so that negating the lowest 32-bit height and multiplying by the bit depth do
// not overflow.
struct BmpHeader {
    size_t pixelOffset = 0;
    uint32_t infoSize = 0;
    int64_t width = 0;
    int64_t height = 0; // positive; topDown tells the order
    bool topDown = false;
    int bpp = 0;
    uint32_t compression = BiRgb;
    uint32_t colorsUsed = 0;
    uint32_t masks[3] = {0, 0, 0};
    uint32_t alphaMask = 0;
    size_t paletteOffset = 0;
    int paletteEntrySize = 4;
};

bool parseHeader(ByteView v, BmpHeader &h)
{
    if (v.u8(0) != 'B' || v.u8(1) != 'M')
        return false;
    h.pixelOffset = v.le32(10);
    h.infoSize = v.le32(14);
    // The 12-byte header has 16-bit sizes and three-byte palette entries; the longer ones have
    // 32-bit sizes and four-byte entries.
    if (h.infoSize == 12) {
        h.width = v.le16(18);
        h.height = v.les16(20);
        h.bpp = v.le16(24);
        h.paletteEntrySize = 3;
    } else if (h.infoSize >= 16 && h.infoSize <= 4096) {
        h.width = v.les32(18);
        h.height = v.les32(22);
        h.bpp = v.le16(28);
        // A field is read only if the header is long enough to hold it. Compression ends 20 bytes
        // into the info header (14 + 20 = 34 in the file) and the colour count ends at 36; shorter
        // headers keep the defaults.
        if (h.infoSize >= 20)
            h.compression = v.le32(30);
        if (h.infoSize >= 36)
            h.colorsUsed = v.le32(46);
    } else {
        return false;
    }
    if (v.bad())
        return false;
    if (h.height < 0) {
        h.topDown = true;
        h.height = -h.height;
    }
    h.paletteOffset = 14 + h.infoSize;
    if (h.compression == BiBitfields || h.compression == BiAlphaBitfields) {
        // Version 2+ headers hold the masks; a plain info header is followed by them.
        const size_t at = 14 + 40;
        for (int i = 0; i < 3; ++i)
            h.masks[i] = v.le32(at + size_t(i) * 4);
        // The fourth mask exists only if the header reaches 56 bytes or the compression code
        // announces it; otherwise those bytes belong to something else and the picture counts as
        // opaque.
        if (h.infoSize >= 56 || (h.infoSize == 40 && h.compression == BiAlphaBitfields))
            h.alphaMask = v.le32(at + 12);
        // Masks that follow a 40-byte header push the palette back by three or four 32-bit values,
        // 12 or 16 bytes.
        if (h.infoSize == 40)
            h.paletteOffset += h.compression == BiAlphaBitfields ? 16 : 12;
        if (v.bad())
            return false;
    }
    return true;
}

struct MaskChannel {
    int shift = 0;
    uint32_t max = 0;
};

// Splits a mask into a shift and the largest value of the channel: 0x7c00 gives shift 10 and max
// 31. An empty mask keeps max 0, which scaleChannel() turns into 0 and decodeRow() takes as no
// alpha.
MaskChannel maskChannel(uint32_t mask)
{
    MaskChannel c;
    if (!mask)
        return c;
    c.shift = std::countr_zero(mask);
    c.max = mask >> c.shift;
    // Only contiguous masks make sense; keep the low run otherwise.
    const int bits = std::countr_one(c.max);
    // Shifting a 32-bit value by 32 is undefined, so a mask with all bits set is handled apart.
    c.max = bits >= 32 ? 0xffffffffu : ((1u << bits) - 1);
    return c;
}

uint8_t scaleChannel(uint32_t value, const MaskChannel &c)
{
    if (!c.max)
        return 0;
    const uint32_t v = (value >> c.shift) & c.max;
    // Adding half of max rounds to the nearest: a 5-bit 16 gives (16 * 255 + 15) / 31 = 132, and
    // 31 gives exactly 255. The product is 64-bit because a wide channel would overflow 32 bits.
    return uint8_t((uint64_t(v) * 255 + c.max / 2) / c.max);
}

// Transparent pixels are shown on white, as the other readers with alpha do.
void onWhite(uint8_t *rgb, uint8_t alpha)
{
    // The 127 rounds the division. Alpha 0 gives white, 255 keeps the colour, and black at alpha
    // 128 becomes 127.
    for (int c = 0; c < 3; ++c)
        rgb[c] = uint8_t((rgb[c] * alpha + 255 * (255 - alpha) + 127) / 255);
}

// Unpacks run-length data straight into the picture (rows stored bottom-up); pixels the data
// skips keep the colour of index 0.
bool decodeRle(ByteView v, size_t at, const BmpHeader &h, const uint8_t palette[256][3], RgbImage &image)
{
    const int64_t w = h.width;
    const int64_t rows = h.height;
    int64_t x = 0;
    int64_t y = 0;
    const bool four = h.compression == BiRle4;
    auto put = [&](uint8_t index) {
        // Pixels beyond the right edge are dropped but x still advances, so an overlong run is
        // clipped and does not wrap into the next row.
        if (x < w && y < rows)
            std::memcpy(image.pixel(int(x), int(rows - 1 - y)), palette[index], 3);
        ++x;
    };
    while (at + 1 < v.size() && y < rows) {
        const uint8_t count = v.u8(at);
        const uint8_t value = v.u8(at + 1);
        at += 2;
        if (count > 0) {
            // In four-bit data the value byte holds two indexes used in turn, high half first:
            // count 5 with 0x12 draws 1, 2, 1, 2, 1.
            for (int i = 0; i < count; ++i)
                put(four ? ((i & 1) ? (value & 15) : (value >> 4)) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            return true;
        } else if (value == 2) { // delta
            if (!v.has(at, 2))
                return false;
            // A delta moves the position without drawing. It may leave the picture: put() ignores
            // such pixels, and the loop ends once y reaches the row count.
            x += v.u8(at);
            y += v.u8(at + 1);
            at += 2;
        } else { // absolute run
            const size_t bytes = four ? (size_t(value) + 1) / 2 : value;
            if (!v.has(at, bytes))
                return false;
            for (int i = 0; i < value; ++i) {
                const uint8_t b = v.u8(at + size_t(four ? i / 2 : i));
                put(four ? ((i & 1) ? (b & 15) : (b >> 4)) : b);
            }
            // Absolute runs are padded to an even length: five 4-bit pixels take 3 bytes and
            // occupy 4.
            at += (bytes + 1) & ~size_t(1);
        }
    }
    // Data that stops without an end marker keeps what it drew, as other readers do.
    return true;
}

bool isRle(const BmpHeader &h)
{
    return h.compression == BiRle8 || h.compression == BiRle4;
}

bool hasBitfields(const BmpHeader &h)
{
    return h.compression == BiBitfields || h.compression == BiAlphaBitfields;
}

// Bytes from one stored row to the next: rows are padded to four bytes.
int64_t rowStride(const BmpHeader &h)
{
    // Five 24-bit pixels take 120 bits, which (120 + 31) / 32 rounds up to 4 units of four bytes,
    // a stride of 16.
    return ((h.width * h.bpp + 31) / 32) * 4;
}

// The imaging error that refuses the file, 0 when the header describes a picture the file's
// data can hold.
int refusal(const BmpHeader &h, size_t fileBytes)
{
    const int bpp = h.bpp;
    const bool rle = isRle(h);
    const bool bitfields = hasBitfields(h);
    // Each compression goes with certain depths only: run lengths with exactly 8 or 4 bits and
    // bottom-up rows, as decodeRle() assumes, and bitfields with 16 or 32 bits.
    if ((rle && ((h.compression == BiRle8) != (bpp == 8) || (h.compression == BiRle4) != (bpp == 4) || h.topDown))
        || (bitfields && bpp != 16 && bpp != 32) || (!rle && !bitfields && h.compression != BiRgb))
        return rle || h.compression > BiAlphaBitfields ? IS_ERR_BADRLE : IS_ERR_BADBMP;
    // Later code divides by the depth and shifts by it, so only these six values may pass.
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return IS_ERR_BADBMP;
    if (!RgbImage::sizeAllowed(h.width, h.height))
        return h.width < 1 || h.height < 1 ? IS_ERR_BADBMP : IS_ERR_OUTOFMEMORY;
    if (h.pixelOffset == 0 || h.pixelOffset >= fileBytes)
        return IS_ERR_BADBMP;
    const int64_t data = int64_t(fileBytes - h.pixelOffset);
    if (!rle) {
        const int64_t rowBytes = (h.width * bpp + 7) / 8;
        // The last row may lack its padding: two rows of five 24-bit pixels need 16 + 15 = 31
        // bytes, not 32. The decoders read no further than that.
        return data < rowStride(h) * (h.height - 1) + rowBytes ? IS_ERR_FILEREAD : 0;
    }
    // The most a run-length byte can cover is a delta's 255 x 255 pixels in four bytes; a
    // picture larger than its data could reach is a damaged or hostile header.
    return h.width * h.height > (data + 4) * (255 * 255 / 4 + 1) ? IS_ERR_FILEREAD : 0;
}

void readPalette(ByteView v, const BmpHeader &h, uint8_t palette[256][3])
{
    if (h.bpp > 8)
        return;
    uint32_t count = h.colorsUsed ? h.colorsUsed : (1u << h.bpp);
    // A count of 0 means the full 2^bpp colours, and a larger one is cut to that, so a 4-bit file
    // claiming 300 colours reads 16. This keeps the loop within the 256 entries; the early return
    // above keeps the shift small.
    count = std::min<uint32_t>(count, 1u << h.bpp);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = h.paletteOffset + size_t(i) * size_t(h.paletteEntrySize);
        if (!v.has(at, 3))
            break; // a short palette leaves the rest black
        // Entries are stored blue, green, red, and the palette holds red first.
        palette[i][0] = v.u8(at + 2);
        palette[i][1] = v.u8(at + 1);
        palette[i][2] = v.u8(at);
    }
}

RgbImage readRle(ByteView v, const BmpHeader &h, const uint8_t palette[256][3])
{
    RgbImage image = RgbImage::create(int(h.width), int(h.height));
    if (image.isNull())
        return image;
    // Laid down before decoding because deltas and early line ends leave pixels undrawn.
    for (int y = 0; y < image.height(); ++y) {
        uint8_t *out = image.row(y);
        for (int x = 0; x < image.width(); ++x, out += 3)
            std::memcpy(out, palette[0], 3);
    }
    if (!decodeRle(v, h.pixelOffset, h, palette, image)) {
        ISSetLastError(IS_ERR_BADRLE);
        return {};
    }
    return image;
}

// How 16- and 32-bit pixels give their channels: masks from the header, or the defaults.
struct PixelFormat {
    MaskChannel channels[3];
    MaskChannel alpha; // max 0: opaque
};

// Many writers fill an alpha mask they never use with zeros: a picture without a single
// non-zero alpha value is opaque.
bool anyAlpha(ByteView v, const BmpHeader &h)
{
    const int bytes = h.bpp / 8;
    const int64_t stride = rowStride(h);
    for (int64_t y = 0; y < h.height; ++y) {
        // Rows are scanned in stored order, since one hit anywhere settles the question. Without
        // this scan a picture whose alpha is all zeros would come out entirely white.
        const uint8_t *in = v.data() + h.pixelOffset + size_t(y * stride);
        for (int64_t x = 0; x < h.width; ++x, in += bytes) {
            uint32_t value = uint32_t(in[0]) | (uint32_t(in[1]) << 8);
            if (bytes == 4)
                value |= (uint32_t(in[2]) << 16) | (uint32_t(in[3]) << 24);
            if (value & h.alphaMask)
                return true;
        }
    }
    return false;
}

PixelFormat pixelFormat(ByteView v, const BmpHeader &h)
{
    PixelFormat f;
    if (h.bpp != 16 && h.bpp != 32)
        return f;
    static const uint32_t defaults16[3] = {0x7c00, 0x03e0, 0x001f};
    static const uint32_t defaults32[3] = {0xff0000, 0x00ff00, 0x0000ff};
    // Without bitfields the defaults apply: five bits a channel for 16-bit pixels, eight for
    // 32-bit ones. Their spare bits are ignored and never taken as alpha.
    const uint32_t *masks = hasBitfields(h) ? h.masks : h.bpp == 16 ? defaults16 : defaults32;
    for (int c = 0; c < 3; ++c)
        f.channels[c] = maskChannel(masks[c]);
    if (hasBitfields(h) && h.alphaMask && anyAlpha(v, h))
        f.alpha = maskChannel(h.alphaMask);
    return f;
}

// One stored row of an uncompressed file to RGB.
void decodeRow(const uint8_t *in, uint8_t *out, int width, int bpp, const uint8_t palette[256][3],
               const PixelFormat &f)
{
    if (bpp <= 8) {
        const int perByte = 8 / bpp;
        const int mask = (1 << bpp) - 1;
        for (int x = 0; x < width; ++x, out += 3) {
            // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1
            // by 0; at 1 bit, x = 0 shifts by 7.
            const int shift = 8 - bpp * (x % perByte + 1);
            std::memcpy(out, palette[(in[x / perByte] >> shift) & mask], 3);
        }
        return;
    }
    if (bpp == 24) {
        for (int x = 0; x < width; ++x, out += 3, in += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
        return;
    }
    const int bytes = bpp / 8;
    for (int x = 0; x < width; ++x, out += 3, in += bytes) {
        uint32_t value = uint32_t(in[0]) | (uint32_t(in[1]) << 8);
        if (bytes == 4)
            value |= (uint32_t(in[2]) << 16) | (uint32_t(in[3]) << 24);
        for (int c = 0; c < 3; ++c)
            out[c] = scaleChannel(value, f.channels[c]);
        if (f.alpha.max)
            onWhite(out, scaleChannel(value, f.alpha));
    }
}

RgbImage readBmp(Source &source, int boxWidth, int boxHeight, int *trueWidth, int *trueHeight)
{
    ByteView v(source.data(), source.size());
    BmpHeader h;
    if (!parseHeader(v, h)) {
        ISSetLastError(IS_ERR_BADBMP);
        return {};
    }
    if (const int error = refusal(h, v.size())) {
        ISSetLastError(error);
        return {};
    }
    uint8_t palette[256][3] = {};
    readPalette(v, h, palette);
    // Written only once the header has been accepted; for a refused file the caller's variables
    // stay as they were.
    if (trueWidth)
        *trueWidth = int(h.width);
    if (trueHeight)
        *trueHeight = int(h.height);
    // Run-length pictures come back at full size whatever the box, because runs are drawn into a
    // complete image and not row by row.
    if (isRle(h))
        return readRle(v, h, palette);
    // A thumbnail of an uncompressed file is shrunk row by row.
    codec::RowSink sink;
    if (!sink.start(int(h.width), int(h.height), codec::shrinkFactor(int(h.width), int(h.height), boxWidth, boxHeight)))
        return {};
    const PixelFormat format = pixelFormat(v, h);
    const int64_t stride = rowStride(h);
    for (int y = 0; y < int(h.height); ++y) {
        // Output rows go from top to bottom, so a bottom-up file is read from its end: with 10
        // rows, y = 0 takes stored row 9.
        const int64_t stored = h.topDown ? y : h.height - 1 - y;
        decodeRow(v.data() + h.pixelOffset + size_t(stored * stride), sink.row(y), int(h.width), h.bpp, palette,
                  format);
        sink.done(y);
    }
    return sink.finish();
}

} // namespace

RgbImage ISReadBMPToRGB(Source &source)
{
    return readBmp(source, 0, 0, nullptr, nullptr);
}

RgbImage readBmpToBox(Source &source, int boxWidth, int boxHeight, int &trueWidth, int &trueHeight)
{
    return readBmp(source, boxWidth, boxHeight, &trueWidth, &trueHeight);
}

bool ISWriteRGBToBMP(Dest &dest, const RgbImage &image)
{
    if (image.isNull() || !dest.isOpen()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    const size_t stride = (image.rowBytes() + 3) & ~size_t(3);
    const uint64_t imageBytes = uint64_t(stride) * uint64_t(image.height());
    // The file size field has 32 bits and counts the 54 header bytes (14 + 40) too, so larger
    // pictures are refused before anything is written.
    if (imageBytes + 54 > 0xffffffffu) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    codec::ByteWriter out;
    out.u8('B');
    out.u8('M');
    out.le32(uint32_t(54 + imageBytes));
    out.le32(0);
    out.le32(54);
    out.le32(40);
    out.le32(uint32_t(image.width()));
    out.le32(uint32_t(image.height()));
    out.le16(1);
    out.le16(24);
    out.le32(BiRgb);
    out.le32(uint32_t(imageBytes));
    out.le32(2835); // 72 dpi
    out.le32(2835);
    out.le32(0);
    out.le32(0);
    if (!dest.write(out.buffer().data(), out.size()))
        return false;
    // The row starts as zeros and only its pixel bytes are overwritten, so the padding stays zero
    // in each row.
    std::vector<uint8_t> row(stride, 0);
    // The positive height in the header means bottom-up order, so the last row is written first.
    for (int y = image.height() - 1; y >= 0; --y) {
        const uint8_t *in = image.row(y);
        for (int x = 0; x < image.width(); ++x, in += 3) {
            row[size_t(x) * 3] = in[2];
            row[size_t(x) * 3 + 1] = in[1];
            row[size_t(x) * 3 + 2] = in[0];
        }
        if (!dest.write(row.data(), stride))
            return false;
    }
    return true;
}

bool ISGetBMPDims(Source &source, int &width, int &height, int &bitsPerPixel)
{
    ByteView v(source.data(), source.size());
    BmpHeader h;
    // A stored height of -2147483648 becomes 2147483648, one more than an int can hold, hence the
    // upper limits. No other check of refusal() is made here, so sizes may be reported for a file
    // that readBmp() then refuses.
    if (!parseHeader(v, h) || h.width < 1 || h.height < 1 || h.width > INT32_MAX || h.height > INT32_MAX) {
        ISSetLastError(IS_ERR_BADBMP);
        return false;
    }
    width = int(h.width);
    height = int(h.height);
    bitsPerPixel = h.bpp;
    return true;
}

} // namespace img
