/*
 * Turns a PCX file held in memory into RGB rows, and RGB rows into a run-length coded PCX. Reading
 * parses the 128-byte header, refuses files whose data cannot fill the picture, loads the palette,
 * then pulls one stored line at a time through a byte reader that keeps its run state between
 * lines. The checks come first because the later steps index into the data without repeating them.
 * Decoded rows go to a sink that keeps them whole or shrinks them as they arrive, so full reads
 * and thumbnails share one path.
 */
#include "platform/imaging/codecs/pcx.h"

#include "platform/imaging/codecs/bytes.h"
#include "platform/imaging/codecs/rowshrink.h"
#include "platform/imaging/lasterror.h"

#include <cstring>
#include <vector>

namespace img {

namespace {

using codec::ByteView;

struct PcxHeader {
    int bitsPerPlane = 0;
    int planes = 0;
    int64_t width = 0;
    int64_t height = 0;
    // Stored bytes of one plane's line, padding included, so it may exceed what the width needs.
    int64_t bytesPerLine = 0;
    bool rle = true;
};

// Accepts just the layouts decodeLine can unpack. The last test guarantees that a plane's line
// holds the full width: 640 pixels at 1 bit need 80 bytes.
bool parseHeader(ByteView v, PcxHeader &h)
{
    if (v.size() < 128 || v.u8(0) != 0x0a || v.u8(2) > 1)
        return false;
    h.rle = v.u8(2) == 1;
    h.bitsPerPlane = v.u8(3);
    // The corners are inclusive, so 0 to 639 is 640 wide. Reversed corners give a size below 1,
    // which the final test refuses.
    h.width = int64_t(v.le16(8)) - int64_t(v.le16(4)) + 1;
    h.height = int64_t(v.le16(10)) - int64_t(v.le16(6)) + 1;
    h.planes = v.u8(65);
    h.bytesPerLine = v.le16(66);
    const int b = h.bitsPerPlane;
    const int p = h.planes;
    const bool known = (b == 1 && (p == 1 || p == 2 || p == 3 || p == 4)) || (b == 2 && p == 1) || (b == 4 && p == 1)
                       || (b == 8 && (p == 1 || p == 3 || p == 4));
    return known && h.width >= 1 && h.height >= 1 && h.bytesPerLine * 8 >= h.width * b;
}

bool hasVgaPalette(const PcxHeader &h)
{
    return h.bitsPerPlane == 8 && h.planes == 1;
}

// The imaging error that refuses the file, 0 when its data can fill the picture; end is set to
// where the picture data ends (before a VGA palette).
int refusal(ByteView v, const PcxHeader &h, size_t &end)
{
    if (!RgbImage::sizeAllowed(h.width, h.height))
        return IS_ERR_OUTOFMEMORY;
    end = v.size();
    if (hasVgaPalette(h)) {
        // The palette is the last 768 bytes, with a marker byte before it. The size test also
        // keeps end from falling below 128, where the picture data starts.
        if (v.size() < 128 + 769 || v.u8(v.size() - 769) != 0x0c)
            return IS_ERR_BADPCX;
        end = v.size() - 769;
    }
    // One run pair yields at most 63 bytes: refuse before allocating when the data cannot
    // possibly fill the picture.
    const int64_t total = h.bytesPerLine * h.planes * h.height;
    const int64_t available = int64_t(end) - 128;
    // 63 bytes from a two-byte pair is 31.5 to 1, rounded up to 32 so that a tightly packed file
    // still passes. Plain data must be present in full.
    return (h.rle && available * 32 < total) || (!h.rle && available < total) ? IS_ERR_FILEREAD : 0;
}

// Needs refusal() to have passed, since the VGA case copies from the end of the data without a
// size check. Otherwise the header supplies 16 entries and the other 240 keep the caller's zeros.
void readPalette(ByteView v, const PcxHeader &h, uint8_t palette[256][3])
{
    if (hasVgaPalette(h)) {
        std::memcpy(palette, v.data() + v.size() - 768, 768);
        return;
    }
    std::memcpy(palette, v.data() + 16, 48);
    if (h.bitsPerPlane == 1 && h.planes == 1 && std::memcmp(palette[0], palette[1], 3) == 0) {
        // A monochrome file with no usable header palette is black on white.
        std::memset(palette[0], 0, 3);
        std::memset(palette[1], 255, 3);
    }
}

// The stored lines, all planes of one line together. Runs may carry over from one line to the
// next; a stream that ends early leaves the rest of the picture black.
struct StoredLines {
    ByteView v;
    size_t end;
    bool rle;
    size_t at = 128;
    int runLeft = 0;
    uint8_t runValue = 0;

    // Gives the next unpacked byte, or 0 once the data is used up. The pair 0xc5 0x07 yields 0x07
    // five times; a byte below 0xc0 stands for itself.
    uint8_t nextByte()
    {
        if (!rle)
            return at < end ? v.data()[at++] : 0;
        // A loop, because a run of length 0 leaves runLeft at 0 and another code has to be read.
        while (runLeft == 0) {
            if (at >= end)
                return 0;
            const uint8_t b = v.data()[at++];
            if ((b & 0xc0) == 0xc0) {
                runLeft = b & 0x3f; // a run of none is skipped
                runValue = at < end ? v.data()[at++] : 0;
            } else {
                runLeft = 1;
                runValue = b;
            }
        }
        --runLeft;
        return runValue;
    }

    void next(std::vector<uint8_t> &line)
    {
        for (uint8_t &b : line)
            b = nextByte();
    }
};

// One line's planes to RGB.
void decodeLine(const uint8_t *plane, const PcxHeader &h, const uint8_t palette[256][3], uint8_t *out)
{
    const int w = int(h.width);
    const size_t bpl = size_t(h.bytesPerLine);
    // Red, green and blue lie bpl bytes apart; a fourth plane is stored in the line but not used.
    if (h.bitsPerPlane == 8 && h.planes >= 3) {
        for (int x = 0; x < w; ++x, out += 3) {
            out[0] = plane[x];
            out[1] = plane[bpl + size_t(x)];
            out[2] = plane[2 * bpl + size_t(x)];
        }
    } else if (h.bitsPerPlane == 8) {
        for (int x = 0; x < w; ++x, out += 3)
            std::memcpy(out, palette[plane[x]], 3);
    } else if (h.bitsPerPlane == 1) {
        for (int x = 0; x < w; ++x, out += 3) {
            int index = 0;
            // Plane p supplies bit p of the index, so four planes reach at most 15, within the
            // header palette. The leftmost pixel is the top bit of its byte.
            for (int p = 0; p < h.planes; ++p)
                index |= ((plane[size_t(p) * bpl + size_t(x / 8)] >> (7 - x % 8)) & 1) << p;
            std::memcpy(out, palette[index], 3);
        }
    } else { // 2 or 4 bits packed in one plane
        const int bits = h.bitsPerPlane;
        const int perByte = 8 / bits;
        for (int x = 0; x < w; ++x, out += 3) {
            // The leftmost pixel sits in the high bits: the shifts are 4, 0 for 4-bit pixels and
            // 6, 4, 2, 0 for 2-bit ones.
            const int shift = 8 - bits * (x % perByte + 1);
            std::memcpy(out, palette[(plane[x / perByte] >> shift) & ((1 << bits) - 1)], 3);
        }
    }
}

RgbImage readPcx(Source &source, int boxWidth, int boxHeight, int *trueWidth, int *trueHeight)
{
    ByteView v(source.data(), source.size());
    PcxHeader h;
    if (!parseHeader(v, h)) {
        ISSetLastError(IS_ERR_BADPCX);
        return {};
    }
    size_t end = 0;
    if (const int error = refusal(v, h, end)) {
        ISSetLastError(error);
        return {};
    }
    // Set before decoding, so the caller has the size even when the sink cannot start.
    if (trueWidth)
        *trueWidth = int(h.width);
    if (trueHeight)
        *trueHeight = int(h.height);
    // A thumbnail is shrunk as the lines are decoded.
    codec::RowSink sink;
    if (!sink.start(int(h.width), int(h.height), codec::shrinkFactor(int(h.width), int(h.height), boxWidth, boxHeight)))
        return {};
    uint8_t palette[256][3] = {};
    readPalette(v, h, palette);
    StoredLines lines{v, end, h.rle};
    std::vector<uint8_t> line(size_t(h.bytesPerLine * h.planes), 0);
    // Lines have to be taken in file order, because the read position and an open run carry over.
    for (int y = 0; y < int(h.height); ++y) {
        lines.next(line);
        decodeLine(line.data(), h, palette, sink.row(y));
        sink.done(y);
    }
    return sink.finish();
}

} // namespace

RgbImage ISReadPCXToRGB(Source &source)
{
    return readPcx(source, 0, 0, nullptr, nullptr);
}

RgbImage readPcxToBox(Source &source, int boxWidth, int boxHeight, int &trueWidth, int &trueHeight)
{
    return readPcx(source, boxWidth, boxHeight, &trueWidth, &trueHeight);
}

namespace {

// Splits runs at 63, the most that six count bits hold: 130 equal bytes become runs of 63, 63 and
// 4.
void encodeRun(codec::ByteWriter &out, const uint8_t *data, size_t n)
{
    size_t i = 0;
    while (i < n) {
        const uint8_t value = data[i];
        size_t run = 1;
        while (i + run < n && run < 63 && data[i + run] == value)
            ++run;
        // A single value with both top bits set would read back as a count, so 0xc8 is written as
        // 0xc1 0xc8.
        if (run > 1 || (value & 0xc0) == 0xc0)
            out.u8(uint8_t(0xc0 | run));
        out.u8(value);
        i += run;
    }
}

} // namespace

bool ISWriteRGBToPCX(Dest &dest, const RgbImage &image)
{
    if (image.isNull() || !dest.isOpen() || image.width() > 65535 || image.height() > 65535) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    const int w = image.width();
    const size_t bpl = size_t(w + (w & 1)); // lines are an even number of bytes
    codec::ByteWriter out;
    out.u8(0x0a);
    out.u8(5);
    out.u8(1);
    out.u8(8);
    out.le16(0);
    out.le16(0);
    // Last column and last row, not sizes; parseHeader adds the 1 back.
    out.le16(uint16_t(w - 1));
    out.le16(uint16_t(image.height() - 1));
    out.le16(72);
    out.le16(72);
    out.zeros(48);
    out.u8(0);
    out.u8(3);
    out.le16(uint16_t(bpl));
    out.le16(1);
    out.zeros(128 - out.size());
    // For an odd width the extra last byte stays 0, since the loop below fills just w bytes.
    std::vector<uint8_t> plane(bpl, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int c = 0; c < 3; ++c) {
            const uint8_t *in = image.row(y) + c;
            for (int x = 0; x < w; ++x, in += 3)
                plane[size_t(x)] = *in;
            encodeRun(out, plane.data(), bpl);
        }
        // Passes output on once it exceeds 1 MiB, so the buffer does not grow with the whole
        // picture. A write that fails later leaves the earlier pieces in dest.
        if (out.size() > (1 << 20)) {
            if (!dest.write(out.buffer().data(), out.size()))
                return false;
            out.buffer().clear();
        }
    }
    return dest.write(out.buffer().data(), out.size());
}

// Looks at the header alone, so it can succeed on a file whose data readPcx refuses. Three 8-bit
// planes report 24 bits.
bool ISGetPCXDims(Source &source, int &width, int &height, int &bitsPerPixel)
{
    ByteView v(source.data(), source.size());
    PcxHeader h;
    if (!parseHeader(v, h)) {
        ISSetLastError(IS_ERR_BADPCX);
        return false;
    }
    width = int(h.width);
    height = int(h.height);
    bitsPerPixel = h.bitsPerPlane * h.planes;
    return true;
}

} // namespace img
