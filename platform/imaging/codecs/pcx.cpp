#include "platform/imaging/codecs/pcx.h"

#include "platform/imaging/codecs/bytes.h"
#include "platform/imaging/codecs/rowshrink.h"
#include "platform/imaging/lasterror.h"

#include <cstring>
#include <optional>
#include <vector>

namespace img {

namespace {

using codec::ByteView;

struct PcxHeader {
    int bitsPerPlane = 0;
    int planes = 0;
    int64_t width = 0;
    int64_t height = 0;
    int64_t bytesPerLine = 0;
    bool rle = true;
};

bool parseHeader(ByteView v, PcxHeader &h)
{
    if (v.size() < 128 || v.u8(0) != 0x0a || v.u8(2) > 1)
        return false;
    h.rle = v.u8(2) == 1;
    h.bitsPerPlane = v.u8(3);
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

RgbImage readPcx(Source &source, int boxWidth, int boxHeight, int *trueWidth, int *trueHeight)
{
    ByteView v(source.data(), source.size());
    PcxHeader h;
    if (!parseHeader(v, h)) {
        ISSetLastError(IS_ERR_BADPCX);
        return {};
    }
    if (!RgbImage::sizeAllowed(h.width, h.height)) {
        ISSetLastError(IS_ERR_OUTOFMEMORY);
        return {};
    }
    const int64_t lineBytes = h.bytesPerLine * h.planes;
    const int64_t total = lineBytes * h.height;
    size_t end = v.size();
    const bool vgaPalette = h.bitsPerPlane == 8 && h.planes == 1;
    if (vgaPalette) {
        if (v.size() < 128 + 769 || v.u8(v.size() - 769) != 0x0c) {
            ISSetLastError(IS_ERR_BADPCX);
            return {};
        }
        end = v.size() - 769;
    }
    // One run pair yields at most 63 bytes: refuse before allocating when the data cannot
    // possibly fill the picture.
    const int64_t available = int64_t(end) - 128;
    if ((h.rle && available * 32 < total) || (!h.rle && available < total)) {
        ISSetLastError(IS_ERR_FILEREAD);
        return {};
    }
    if (trueWidth)
        *trueWidth = int(h.width);
    if (trueHeight)
        *trueHeight = int(h.height);
    // A thumbnail is shrunk as the lines are decoded.
    const int factor = codec::shrinkFactor(int(h.width), int(h.height), boxWidth, boxHeight);
    std::optional<codec::RowShrinker> shrinker;
    std::vector<uint8_t> rgbRow;
    RgbImage image;
    if (factor > 1) {
        shrinker.emplace(int(h.width), int(h.height), factor);
        if (!shrinker->isValid()) {
            ISSetLastError(IS_ERR_OUTOFMEMORY);
            return {};
        }
        rgbRow.resize(size_t(h.width) * 3);
    } else {
        image = RgbImage::create(int(h.width), int(h.height));
        if (image.isNull())
            return image;
    }

    uint8_t palette[256][3] = {};
    if (vgaPalette) {
        std::memcpy(palette, v.data() + v.size() - 768, 768);
    } else {
        std::memcpy(palette, v.data() + 16, 48);
        if (h.bitsPerPlane == 1 && h.planes == 1 && std::memcmp(palette[0], palette[1], 3) == 0) {
            // A monochrome file with no usable header palette is black on white.
            std::memset(palette[0], 0, 3);
            std::memset(palette[1], 255, 3);
        }
    }

    std::vector<uint8_t> line(size_t(lineBytes), 0);
    size_t at = 128;
    int runLeft = 0;
    uint8_t runValue = 0;
    const int w = int(h.width);
    for (int y = 0; y < int(h.height); ++y) {
        // Runs may carry over from one line to the next; a stream that ends early leaves the
        // rest of the picture black.
        for (int64_t i = 0; i < lineBytes; ++i) {
            if (!h.rle) {
                line[size_t(i)] = at < end ? v.data()[at++] : 0;
                continue;
            }
            if (runLeft == 0) {
                if (at >= end) {
                    line[size_t(i)] = 0;
                    continue;
                }
                const uint8_t b = v.data()[at++];
                if ((b & 0xc0) == 0xc0) {
                    runLeft = b & 0x3f;
                    runValue = at < end ? v.data()[at++] : 0;
                    if (runLeft == 0) {
                        --i;
                        continue;
                    }
                } else {
                    runLeft = 1;
                    runValue = b;
                }
            }
            line[size_t(i)] = runValue;
            --runLeft;
        }
        uint8_t *const first = shrinker ? rgbRow.data() : image.row(y);
        uint8_t *out = first;
        const uint8_t *plane = line.data();
        const size_t bpl = size_t(h.bytesPerLine);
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
                for (int p = 0; p < h.planes; ++p)
                    index |= ((plane[size_t(p) * bpl + size_t(x / 8)] >> (7 - x % 8)) & 1) << p;
                std::memcpy(out, palette[index], 3);
            }
        } else { // 2 or 4 bits packed in one plane
            const int bits = h.bitsPerPlane;
            const int perByte = 8 / bits;
            for (int x = 0; x < w; ++x, out += 3) {
                const int shift = 8 - bits * (x % perByte + 1);
                std::memcpy(out, palette[(plane[x / perByte] >> shift) & ((1 << bits) - 1)], 3);
            }
        }
        if (shrinker)
            shrinker->addRow(y, first);
    }
    return shrinker ? shrinker->finish() : std::move(image);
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

void encodeRun(codec::ByteWriter &out, const uint8_t *data, size_t n)
{
    size_t i = 0;
    while (i < n) {
        const uint8_t value = data[i];
        size_t run = 1;
        while (i + run < n && run < 63 && data[i + run] == value)
            ++run;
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
    std::vector<uint8_t> plane(bpl, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int c = 0; c < 3; ++c) {
            const uint8_t *in = image.row(y) + c;
            for (int x = 0; x < w; ++x, in += 3)
                plane[size_t(x)] = *in;
            encodeRun(out, plane.data(), bpl);
        }
        if (out.size() > (1 << 20)) {
            if (!dest.write(out.buffer().data(), out.size()))
                return false;
            out.buffer().clear();
        }
    }
    return dest.write(out.buffer().data(), out.size());
}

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
