// Both metafile writers store the picture as one 24-bit bottom-up DIB drawn by a single
// stretch record over the whole frame.
#include "platform/imaging/codecs/metafile.h"

#include "platform/imaging/codecs/bytes.h"
#include "platform/imaging/lasterror.h"

namespace img {

namespace {

using codec::ByteWriter;

size_t dibStride(const RgbImage &image)
{
    return (image.rowBytes() + 3) & ~size_t(3);
}

void putInfoHeader(ByteWriter &out, const RgbImage &image)
{
    out.le32(40);
    out.le32(uint32_t(image.width()));
    out.le32(uint32_t(image.height()));
    out.le16(1);
    out.le16(24);
    out.le32(0);
    out.le32(uint32_t(dibStride(image) * size_t(image.height())));
    out.le32(3780); // 96 dpi
    out.le32(3780);
    out.le32(0);
    out.le32(0);
}

void putBits(ByteWriter &out, const RgbImage &image)
{
    const size_t stride = dibStride(image);
    for (int y = image.height() - 1; y >= 0; --y) {
        const uint8_t *in = image.row(y);
        const size_t start = out.size();
        for (int x = 0; x < image.width(); ++x, in += 3) {
            out.u8(in[2]);
            out.u8(in[1]);
            out.u8(in[0]);
        }
        out.zeros(stride - (out.size() - start));
    }
}

constexpr uint32_t srcCopy = 0x00cc0020;

} // namespace

bool ISWriteRGBToWMF(Dest &dest, const RgbImage &image, int)
{
    // Placeable headers hold 16-bit coordinates.
    if (image.isNull() || !dest.isOpen() || image.width() > 32767 || image.height() > 32767) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    const uint64_t dibBytes = 40 + uint64_t(dibStride(image)) * uint64_t(image.height());
    ByteWriter out;
    out.reserve(size_t(dibBytes) + 128);
    // Placeable header: key, handle, bounding box, units per inch, reserved, checksum.
    const uint16_t words[10] = {0xcdd7, 0x9ac6, 0, 0, 0, uint16_t(image.width()), uint16_t(image.height()), 96, 0, 0};
    uint16_t checksum = 0;
    for (uint16_t w : words) {
        out.le16(w);
        checksum ^= w;
    }
    out.le16(checksum);

    const size_t headerAt = out.size();
    out.le16(1);      // memory metafile
    out.le16(9);      // header words
    out.le16(0x0300); // version
    out.le32(0);      // total words, filled in below
    out.le16(0);      // objects
    out.le32(0);      // largest record, filled in below
    out.le16(0);

    out.le32(5);
    out.le16(0x020b); // SETWINDOWORG y, x
    out.le16(0);
    out.le16(0);
    out.le32(5);
    out.le16(0x020c); // SETWINDOWEXT height, width
    out.le16(uint16_t(image.height()));
    out.le16(uint16_t(image.width()));

    const uint64_t stretchWords = (14 + 14 + dibBytes) / 2;
    if (stretchWords > 0xffffffffu) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    out.le32(uint32_t(stretchWords));
    out.le16(0x0f43); // STRETCHDIB
    out.le32(srcCopy);
    out.le16(0); // DIB_RGB_COLORS
    out.le16(uint16_t(image.height()));
    out.le16(uint16_t(image.width()));
    out.le16(0);
    out.le16(0);
    out.le16(uint16_t(image.height()));
    out.le16(uint16_t(image.width()));
    out.le16(0);
    out.le16(0);
    putInfoHeader(out, image);
    putBits(out, image);

    out.le32(3);
    out.le16(0); // end of file
    const uint64_t totalWords = (out.size() - headerAt) / 2;
    out.putLe32(headerAt + 6, uint32_t(totalWords));
    out.putLe32(headerAt + 12, uint32_t(stretchWords));
    return dest.write(out.buffer().data(), out.size());
}

bool ISWriteRGBToEMF(Dest &dest, const RgbImage &image)
{
    if (image.isNull() || !dest.isOpen()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    const int w = image.width();
    const int h = image.height();
    const uint64_t bitsBytes = uint64_t(dibStride(image)) * uint64_t(h);
    const uint64_t stretchSize = 80 + 40 + bitsBytes;
    const uint64_t total = 108 + stretchSize + 20;
    if (total > 0xffffffffu) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    ByteWriter out;
    out.reserve(size_t(total));
    // Header: bounds in device pixels, frame in 0.01 mm at 96 dpi, a 96 dpi reference device.
    out.le32(1);
    out.le32(108);
    out.le32(0);
    out.le32(0);
    out.le32(uint32_t(w - 1));
    out.le32(uint32_t(h - 1));
    out.le32(0);
    out.le32(0);
    out.le32(uint32_t((int64_t(w) * 2540 + 48) / 96 - 1));
    out.le32(uint32_t((int64_t(h) * 2540 + 48) / 96 - 1));
    out.le32(0x464d4520);
    out.le32(0x10000);
    out.le32(uint32_t(total));
    out.le32(3); // records
    out.le16(1); // handles (index 0 is reserved)
    out.le16(0);
    out.le32(0); // description length and offset
    out.le32(0);
    out.le32(0); // palette entries
    out.le32(1920);
    out.le32(1080);
    out.le32(508);
    out.le32(286);
    out.le32(0); // pixel format size and offset, OpenGL
    out.le32(0);
    out.le32(0);
    out.le32(508000);
    out.le32(285750);

    out.le32(81); // STRETCHDIBITS
    out.le32(uint32_t(stretchSize));
    out.le32(0);
    out.le32(0);
    out.le32(uint32_t(w - 1));
    out.le32(uint32_t(h - 1));
    out.le32(0); // destination x, y
    out.le32(0);
    out.le32(0); // source x, y, width, height
    out.le32(0);
    out.le32(uint32_t(w));
    out.le32(uint32_t(h));
    out.le32(80); // bitmap info offset and size
    out.le32(40);
    out.le32(120); // bits offset and size
    out.le32(uint32_t(bitsBytes));
    out.le32(0); // DIB_RGB_COLORS
    out.le32(srcCopy);
    out.le32(uint32_t(w));
    out.le32(uint32_t(h));
    putInfoHeader(out, image);
    putBits(out, image);

    out.le32(14); // EOF
    out.le32(20);
    out.le32(0);
    out.le32(16);
    out.le32(20);
    return dest.write(out.buffer().data(), out.size());
}

} // namespace img
