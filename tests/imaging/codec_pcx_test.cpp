// PCX variants ImageMagick does not write here: 1-bit, 4-bit planar and 4-bit packed.
#include "platform/imaging/codecs.h"

#include <gtest/gtest.h>

namespace {

QByteArray pcxFile(int width, int height, int bitsPerPlane, int planes, int bytesPerLine, const QByteArray &data)
{
    QByteArray header(128, '\0');
    header[0] = 0x0a;
    header[1] = 5;
    header[2] = 1;
    header[3] = char(bitsPerPlane);
    header[8] = char((width - 1) & 255);
    header[9] = char((width - 1) >> 8);
    header[10] = char((height - 1) & 255);
    header[11] = char((height - 1) >> 8);
    for (int i = 0; i < 16; ++i) {
        header[16 + i * 3] = char(i * 16);
        header[17 + i * 3] = char(255 - i * 16);
        header[18 + i * 3] = char(i * 8);
    }
    header[65] = char(planes);
    header[66] = char(bytesPerLine);
    return header + data;
}

void expectIndices(const QByteArray &file, const std::vector<std::vector<int>> &rows)
{
    img::Source source = img::ISOpenMemorySource(file);
    const img::RgbImage image = img::ISReadPCXToRGB(source);
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.height(), int(rows.size()));
    for (int y = 0; y < image.height(); ++y) {
        ASSERT_EQ(image.width(), int(rows[size_t(y)].size()));
        for (int x = 0; x < image.width(); ++x) {
            const int i = rows[size_t(y)][size_t(x)];
            EXPECT_EQ(image.pixel(x, y)[0], i * 16) << x << "," << y;
            EXPECT_EQ(image.pixel(x, y)[1], 255 - i * 16) << x << "," << y;
            EXPECT_EQ(image.pixel(x, y)[2], i * 8) << x << "," << y;
        }
    }
}

} // namespace

TEST(Pcx, OneBitWithHeaderPalette)
{
    // Row 0 literal bytes, row 1 one run of two bytes.
    expectIndices(pcxFile(10, 2, 1, 1, 2, QByteArray::fromHex("5580" "c20f")),
                  {{0, 1, 0, 1, 0, 1, 0, 1, 1, 0}, {0, 0, 0, 0, 1, 1, 1, 1, 0, 0}});
}

TEST(Pcx, FourPlanesOfOneBit)
{
    // Bytes of 0xc0 and above must travel as runs of one.
    expectIndices(pcxFile(8, 1, 1, 4, 1, QByteArray::fromHex("aa" "c1cc" "c1f0" "0f")), {{7, 6, 5, 4, 11, 10, 9, 8}});
}

TEST(Pcx, FourBitsPacked)
{
    expectIndices(pcxFile(4, 1, 4, 1, 2, QByteArray::fromHex("12c13f")), {{1, 2, 3, 15}});
}

TEST(Pcx, MonochromeWithoutPaletteIsBlackOnWhite)
{
    QByteArray file = pcxFile(8, 1, 1, 1, 2, QByteArray::fromHex("0f00"));
    file.replace(16, 48, QByteArray(48, '\0'));
    img::Source source = img::ISOpenMemorySource(file);
    const img::RgbImage image = img::ISReadPCXToRGB(source);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0)[0], 0);
    EXPECT_EQ(image.pixel(7, 0)[0], 255);
}

TEST(Pcx, RunsOfTheWriterStopAtTheLine)
{
    // A single-colour picture: every line must decode alone, as strict readers expect.
    const img::RgbImage image = img::RgbImage::filled(200, 3, 0xc5, 0x10, 0xff);
    img::Dest dest = img::ISOpenMemoryDest();
    ASSERT_TRUE(img::ISWriteRGBToPCX(dest, image));
    const QByteArray bytes = dest.bytes();
    // Each plane line of 200 bytes is 63 + 63 + 63 + 11: four pairs, 8 bytes; 9 plane lines.
    EXPECT_EQ(bytes.size(), 128 + 9 * 8);
    img::Source source = img::ISOpenMemorySource(bytes);
    EXPECT_TRUE(img::ISReadPCXToRGB(source) == image);
}
