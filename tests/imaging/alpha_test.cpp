// Pictures with alpha from other programs are shown on white, whatever their format: the
// colour stored under a transparent pixel never shows through.
#include "imagingtest.h"

#include "platform/imaging/codecs.h"
#include "tests/common/testutil.h"

#include <gtest/gtest.h>

using namespace imagingtest;

namespace {

QByteArray alphaFixture(const char *name)
{
    return testutil::readFile(QStringLiteral(LUMETRA_TEST_DATA "/alpha/") + QString::fromLatin1(name));
}

img::RgbImage read(const QByteArray &bytes)
{
    img::Source source = img::ISOpenMemorySource(bytes);
    return img::readImage(source, img::ISGuessFileType(source));
}

} // namespace

// rgba-8x4.png: columns 0-1 red at alpha 0, 2-3 green at alpha 128, 4-7 opaque blue;
// ImageMagick wrote the same pixels as a 32-bit v5 BMP with an alpha mask and a 32-bit TGA.
TEST(Alpha, ThirtyTwoBitBmpAndTgaAreCompositedOnWhiteLikePng)
{
    const img::RgbImage png = read(alphaFixture("rgba-8x4.png"));
    ASSERT_FALSE(png.isNull());
    const uint8_t white[3] = {255, 255, 255};
    const uint8_t halfGreen[3] = {127, 255, 127};
    const uint8_t blue[3] = {0, 0, 255};
    for (int y = 0; y < 4; ++y) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(png.pixel(0, y)[c], white[c]);
            EXPECT_NEAR(png.pixel(2, y)[c], halfGreen[c], 1);
            EXPECT_EQ(png.pixel(7, y)[c], blue[c]);
        }
    }
    for (const char *file : {"bmp-argb32-v5-imagemagick.bmp", "tga-argb32-imagemagick.tga"}) {
        const img::RgbImage image = read(alphaFixture(file));
        ASSERT_FALSE(image.isNull()) << file;
        EXPECT_LE(maxDifference(image, png), 1) << file;
    }
}

TEST(Alpha, AnAlphaMaskThatIsZeroEverywhereMeansOpaque)
{
    // Writers that fill in a mask but no alpha values: the colours are the picture.
    QByteArray bmp = alphaFixture("bmp-argb32-v5-imagemagick.bmp");
    ASSERT_GT(bmp.size(), 138);
    const int offset = int(uint8_t(bmp[10])) | (int(uint8_t(bmp[11])) << 8);
    for (int i = offset + 3; i < bmp.size(); i += 4)
        bmp[i] = 0;
    const img::RgbImage image = read(bmp);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0)[0], 255); // the red stored under the transparent pixels
    EXPECT_EQ(image.pixel(0, 0)[1], 0);
    EXPECT_EQ(image.pixel(3, 0)[1], 255);
    EXPECT_EQ(image.pixel(3, 0)[0], 0);

    QByteArray tga = alphaFixture("tga-argb32-imagemagick.tga");
    ASSERT_GE(tga.size(), 18 + 8 * 4 * 4);
    for (int i = 18 + 3; i < 18 + 8 * 4 * 4; i += 4)
        tga[i] = 0;
    const img::RgbImage opaque = read(tga);
    ASSERT_FALSE(opaque.isNull());
    EXPECT_EQ(opaque.pixel(0, 0)[0], 255);
    EXPECT_EQ(opaque.pixel(0, 0)[2], 0);
}

TEST(Alpha, TgaExtensionAreaDecidesWhatTheAttributeBitsMean)
{
    // A 2x1 picture: a red pixel at alpha 0 and a grey one at alpha 128, with a 2.0 footer
    // and an extension area whose attribute type is varied.
    auto make = [](int attributeType) {
        QByteArray t = QByteArray::fromHex("000002000000000000000000" "0200" "0100" "20" "28");
        t += QByteArray::fromHex("0000ff00" "80808080");
        const int extension = int(t.size());
        QByteArray area(495, '\0');
        area[0] = char(495 & 255);
        area[1] = char(495 >> 8);
        area[494] = char(attributeType);
        t += area;
        QByteArray footer(8, '\0');
        for (int i = 0; i < 4; ++i)
            footer[i] = char((extension >> (8 * i)) & 255);
        t += footer + QByteArray("TRUEVISION-XFILE.", 17) + QByteArray(1, '\0');
        return t;
    };
    const struct { int type; uint8_t red0, green0, grey1; } cases[] = {
        {3, 255, 255, 192},  // straight alpha: red vanishes, grey 128 half over white
        {4, 255, 255, 255},  // premultiplied: 128 + (255 - 128)
        {0, 255, 0, 128},    // no alpha: the colours as stored
    };
    for (const auto &c : cases) {
        const img::RgbImage image = read(make(c.type));
        ASSERT_FALSE(image.isNull()) << c.type;
        EXPECT_EQ(image.pixel(0, 0)[0], c.red0) << c.type;
        EXPECT_EQ(image.pixel(0, 0)[1], c.green0) << c.type;
        EXPECT_NEAR(image.pixel(1, 0)[1], c.grey1, 1) << c.type;
    }
}
