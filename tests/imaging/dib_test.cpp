/*
 * Checks the conversions between RgbImage, QImage and DIB bytes, and the drawing of an RgbImage
 * through a QPainter. The conversion cases use a small picture whose bytes follow from their
 * coordinates, so a swapped channel, a reversed row or a wrong stride shows up as a wrong value.
 * The DIB is checked field by field, then wrapped in a file header and decoded by ImageMagick as
 * an independent reader. Null images must come back as a null or empty result, or as false.
 */
#include "platform/imaging/ops/dib.h"

#include "platform/imaging/lasterror.h"
#include "tests/common/testimages.h"
#include "tests/common/testutil.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using img::RgbImage;

namespace {

// Red steps by 40 a column and green by 60 a row. Nothing wraps up to 7 columns and 4 rows, where
// red ends at 10 + 6 * 40 = 250 and green at 20 + 3 * 60 = 200.
RgbImage labelled(int w, int h)
{
    return testimages::byRule(w, h, [](int x, int y, uint8_t *p) {
        p[0] = uint8_t(10 + x * 40);
        p[1] = uint8_t(20 + y * 60);
        p[2] = uint8_t(7 * (x + y));
    });
}

// Each byte goes through uint8_t first: plain char may be signed, and a byte of 0x80 or more would
// then set all the higher bits.
uint32_t le32(const QByteArray &b, int at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16
           | uint32_t(uint8_t(b[at + 3])) << 24;
}

TEST(Dib, QImageRoundTrip)
{
    const RgbImage src = labelled(5, 3);
    const QImage image = img::ISRGBToQImage(src);
    ASSERT_EQ(image.format(), QImage::Format_RGB888);
    // 10 + 4 * 40 = 170, 20 + 2 * 60 = 140 and 7 * (4 + 2) = 42.
    EXPECT_EQ(image.pixel(4, 2), qRgb(170, 140, 42));
    EXPECT_EQ(img::ISQImageToRGB(image), src);
    // Other formats convert; alpha is dropped.
    QImage argb(2, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(1, 2, 3, 255));
    argb.setPixel(1, 0, qRgba(250, 128, 9, 255));
    const RgbImage back = img::ISQImageToRGB(argb);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.pixel(1, 0)[0], 250);
    EXPECT_EQ(back.pixel(1, 0)[2], 9);
    EXPECT_TRUE(img::ISRGBToQImage(RgbImage()).isNull());
    EXPECT_TRUE(img::ISQImageToRGB(QImage()).isNull());
}

TEST(Dib, HeaderAndPaddedBottomUpRows)
{
    const RgbImage src = labelled(3, 2); // 9 bytes a row, padded to 12
    const QByteArray dib = img::ISRGBToDIB(src);
    ASSERT_EQ(dib.size(), 40 + 12 * 2);
    EXPECT_EQ(le32(dib, 0), 40u);
    EXPECT_EQ(le32(dib, 4), 3u);
    EXPECT_EQ(le32(dib, 8), 2u);
    EXPECT_EQ(uint8_t(dib[12]), 1);
    EXPECT_EQ(uint8_t(dib[14]), 24);
    EXPECT_EQ(le32(dib, 16), 0u);
    // The image size field counts the padding: 2 rows of 12 bytes, not of 9.
    EXPECT_EQ(le32(dib, 20), 24u);
    // First stored row is the bottom one, in B, G, R order.
    for (int x = 0; x < 3; ++x) {
        const uint8_t *p = src.pixel(x, 1);
        EXPECT_EQ(uint8_t(dib[40 + x * 3]), p[2]);
        EXPECT_EQ(uint8_t(dib[40 + x * 3 + 1]), p[1]);
        EXPECT_EQ(uint8_t(dib[40 + x * 3 + 2]), p[0]);
    }
    // The top row of the picture comes second, one padded stride after the 40-byte header.
    EXPECT_EQ(uint8_t(dib[40 + 12]), src.pixel(0, 0)[2]);
    for (int pad = 9; pad < 12; ++pad)
        EXPECT_EQ(dib[40 + pad], '\0');
    EXPECT_TRUE(img::ISRGBToDIB(RgbImage()).isEmpty());
}

TEST(Dib, OtherProgramsReadItAsABitmap)
{
    if (!testutil::haveProgram("convert"))
        GTEST_SKIP() << "ImageMagick is not installed";
    const RgbImage src = labelled(5, 3);
    const QByteArray dib = img::ISRGBToDIB(src);
    QByteArray file("BM");
    // For 5 x 3 a row of 15 bytes is padded to 16, so the DIB has 40 + 48 = 88 bytes, the file
    // 102, and the pixels start at 54.
    const uint32_t size = uint32_t(14 + dib.size());
    const uint32_t offset = 14 + 40;
    for (uint32_t v : {size, 0u, offset})
        for (int i = 0; i < 4; ++i)
            file.append(char((v >> (8 * i)) & 0xff));
    file.append(dib);
    QTemporaryDir dir;
    const QString bmp = dir.filePath("clip.bmp");
    ASSERT_TRUE(testutil::writeFile(bmp, file));
    QByteArray out;
    ASSERT_EQ(testutil::runProgram("convert", {bmp, "-depth", "8", "rgb:-"}, &out), 0);
    ASSERT_EQ(size_t(out.size()), src.byteSize());
    EXPECT_EQ(0, memcmp(out.constData(), src.data(), src.byteSize()));
}

TEST(Dib, DrawScalesIntoTheTarget)
{
    const RgbImage src = RgbImage::filled(2, 2, 10, 200, 30);
    QImage canvas(20, 20, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        ASSERT_TRUE(img::ISDrawRGB(painter, src, QRect(4, 4, 8, 8)));
        EXPECT_FALSE(painter.testRenderHint(QPainter::SmoothPixmapTransform)) << "the painter's hints are restored";
    }
    // The target covers 4 to 11 on both axes, so (4, 4) is its first pixel and (12, 12) the first
    // one past it.
    EXPECT_EQ(canvas.pixel(8, 8), qRgb(10, 200, 30));
    EXPECT_EQ(canvas.pixel(4, 4), qRgb(10, 200, 30));
    EXPECT_EQ(canvas.pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(12, 12), qRgb(255, 255, 255));
}

TEST(Dib, DrawRefusesWhatItCannotDraw)
{
    QImage canvas(4, 4, QImage::Format_RGB32);
    QPainter painter(&canvas);
    img::ISClearLastError();
    EXPECT_FALSE(img::ISDrawRGB(painter, RgbImage(), QRect(0, 0, 4, 4)));
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
    EXPECT_FALSE(img::ISDrawRGB(painter, RgbImage::filled(1, 1, 0, 0, 0), QRect()));
    // Never begun on a device, so there is nothing to draw on.
    QPainter idle;
    EXPECT_FALSE(img::ISDrawRGB(idle, RgbImage::filled(1, 1, 0, 0, 0), QRect(0, 0, 1, 1)));
}

} // namespace
