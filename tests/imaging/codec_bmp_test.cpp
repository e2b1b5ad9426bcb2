// BMP variants ImageMagick does not write: RLE4 with every kind of escape, top-down rows.
#include "imagingtest.h"

#include "platform/imaging/codecs.h"

#include <gtest/gtest.h>

using namespace imagingtest;

namespace {

// Builds a BMP in memory: a 14-byte file header, a 40-byte info header, the palette, then the bits
// exactly as given. Uncompressed rows must therefore already be padded to four bytes. With 16
// palette entries the pixel data starts at 54 + 64 = 118. A positive height means the bottom row
// comes first.
QByteArray bmpFile(int width, int height, int bpp, int compression, const QByteArray &palette, const QByteArray &bits)
{
    QByteArray out;
    auto le16 = [&](int v) { out.append(char(v & 255)).append(char((v >> 8) & 255)); };
    auto le32 = [&](uint32_t v) { le16(int(v & 0xffff)); le16(int(v >> 16)); };
    out.append("BM");
    le32(uint32_t(54 + palette.size() + bits.size()));
    le32(0);
    le32(uint32_t(54 + palette.size()));
    le32(40);
    le32(uint32_t(width));
    le32(uint32_t(height));
    le16(1);
    le16(bpp);
    le32(uint32_t(compression));
    le32(uint32_t(bits.size()));
    le32(2835);
    le32(2835);
    le32(uint32_t(palette.size() / 4));
    le32(0);
    return out + palette + bits;
}

QByteArray palette16()
{
    QByteArray p;
    // Entries are stored blue, green, red, zero. The three factors differ so that swapped channels
    // are noticed, and 15 * 16 = 240 still fits a byte.
    for (int i = 0; i < 16; ++i)
        p.append(char(i * 10)).append(char(i * 16)).append(char(i * 15)).append('\0');
    return p;
}

// Rows are given top to bottom, whatever order the file stores them in.
void expectIndices(const img::RgbImage &image, const std::vector<std::vector<int>> &rows)
{
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.height(), int(rows.size()));
    for (int y = 0; y < image.height(); ++y) {
        ASSERT_EQ(image.width(), int(rows[size_t(y)].size()));
        for (int x = 0; x < image.width(); ++x) {
            const int i = rows[size_t(y)][size_t(x)];
            const uint8_t *p = image.pixel(x, y);
            EXPECT_EQ(p[0], i * 15) << x << "," << y;
            EXPECT_EQ(p[1], i * 16) << x << "," << y;
            EXPECT_EQ(p[2], i * 10) << x << "," << y;
        }
    }
}

} // namespace

TEST(Bmp, Rle4RunsAbsoluteRunsDeltaAndEnd)
{
    // Bottom row: a run alternating 1 and 2; middle: an absolute run of five then a run of 15;
    // top: a delta three columns right, then three pixels of 8; then the end of the bitmap.
    const QByteArray bits = QByteArray::fromHex("0612" "0000" "000534567000" "01f0" "0000" "00020300" "0388" "0001");
    // Compression 2 is RLE4. In 0005 345670 00 the five pixels fill three bytes, and a zero pads
    // them to an even count. The delta 0002 0300 moves three right and no rows up; the skipped
    // pixels read as index 0.
    img::Source source = img::ISOpenMemorySource(bmpFile(6, 3, 4, 2, palette16(), bits));
    expectIndices(img::ISReadBMPToRGB(source), {{0, 0, 0, 8, 8, 8}, {3, 4, 5, 6, 7, 15}, {1, 2, 1, 2, 1, 2}});
}

TEST(Bmp, Rle8WithDeltaAndAbsoluteRun)
{
    const QByteArray bits = QByteArray::fromHex("0203" "0000" "0003010203" "00" "0000" "000202000105" "0001");
    // The first row sets just two pixels and ends early, so its third stays index 0.
    img::Source source = img::ISOpenMemorySource(bmpFile(3, 3, 8, 1, palette16(), bits));
    expectIndices(img::ISReadBMPToRGB(source), {{0, 0, 5}, {1, 2, 3}, {3, 3, 0}});
}

TEST(Bmp, TopDownRowsReadInTheirOrder)
{
    const img::RgbImage image = pattern(13, 9);
    QByteArray bytes = encode(1, image);
    // Turn our bottom-up file into a top-down one: reverse the rows, negate the height.
    const int stride = (13 * 3 + 3) & ~3;
    // The 24-bit file has no palette, so its rows start at byte 54. Each takes 13 * 3 = 39 bytes,
    // padded to 40.
    QByteArray flipped = bytes.left(54);
    for (int y = 8; y >= 0; --y)
        flipped.append(bytes.mid(54 + y * stride, stride));
    const int32_t negative = -9;
    // The height field is at byte 22, after the 14-byte file header, the header size and the
    // width.
    std::memcpy(flipped.data() + 22, &negative, 4);
    EXPECT_EQ(maxDifference(decode(flipped), image), 0);
}

TEST(Bmp, PaletteIndexBeyondTheColoursReadsBlack)
{
    // Two palette entries, pixels use index 7.
    const QByteArray palette = QByteArray::fromHex("10203000" "40506000");
    const QByteArray bits = QByteArray::fromHex("0107ff00");
    // The row holds the indices 1, 7 and 255 and one padding byte. Index 1 is the last valid one,
    // and its red is the third byte, 0x60.
    img::Source source = img::ISOpenMemorySource(bmpFile(3, 1, 8, 0, palette, bits));
    const img::RgbImage image = img::ISReadBMPToRGB(source);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0)[0], 0x60);
    EXPECT_EQ(image.pixel(1, 0)[0], 0);
    EXPECT_EQ(image.pixel(2, 0)[2], 0);
}

TEST(Bmp, HeaderDimensions)
{
    // A width of 300 does not fit one byte, so the higher bytes of the field must be read too.
    img::Source source = img::ISOpenMemorySource(encode(1, pattern(300, 7)));
    int w = 0, h = 0, bpp = 0;
    ASSERT_TRUE(img::ISGetBMPDims(source, w, h, bpp));
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 7);
    EXPECT_EQ(bpp, 24);
}
