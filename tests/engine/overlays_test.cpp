/*
 * Checks the drawing of text and of a second image onto a picture, along with the helpers that
 * place them and describe the font. Both kinds of overlay take an alignment code and four margins,
 * which alignmentOrigin turns into the top-left corner. The drawing tests start from a picture of
 * one flat colour, so a pixel that was touched can be told by its value. Overlays may start
 * outside the picture and are then cut at its edges.
 */
#include "engine/overlays.h"

#include "engine/imagefiles.h"
#include "platform/imaging/lasterror.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using img::RgbImage;

namespace {

// The last two fields are the expected origin, counted from 0. For code 9 with margins of 10, x is
// 640 - 100 - 10 = 530 and y is 480 - 20 - 10 = 450. Centring ignores the margins and rounds down,
// not towards zero: (100 - 151) / 2 = -25.5 gives -26. Codes outside 1 to 9 give 0, 0.
struct AlignCase {
    int code, objectWidth, objectHeight, imageWidth, imageHeight, left, top, right, bottom, x, y;
};

class AlignmentTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignmentTest, Origin)
{
    const AlignCase c = GetParam();
    const QPoint p = alignmentOrigin(c.code, c.objectWidth, c.objectHeight, c.imageWidth, c.imageHeight, c.left, c.top,
                                     c.right, c.bottom);
    EXPECT_EQ(p.x(), c.x);
    EXPECT_EQ(p.y(), c.y);
}

// Margins l 3, t 5, r 7, b 11 wherever only the touched sides may count.
INSTANTIATE_TEST_SUITE_P(
    Codes, AlignmentTest,
    ::testing::Values(AlignCase{9, 100, 20, 640, 480, 10, 10, 10, 10, 530, 450},
                      AlignCase{1, 100, 20, 640, 480, 3, 5, 7, 11, 3, 5},
                      AlignCase{2, 100, 20, 640, 480, 3, 5, 7, 11, 270, 5},
                      AlignCase{3, 100, 20, 640, 480, 3, 5, 7, 11, 533, 5},
                      AlignCase{4, 100, 20, 640, 480, 3, 5, 7, 11, 3, 230},
                      AlignCase{5, 100, 20, 640, 480, 3, 5, 7, 11, 270, 230},
                      AlignCase{6, 100, 20, 640, 480, 3, 5, 7, 11, 533, 230},
                      AlignCase{7, 100, 20, 640, 480, 3, 5, 7, 11, 3, 449},
                      AlignCase{8, 100, 20, 640, 480, 3, 5, 7, 11, 270, 449},
                      AlignCase{9, 100, 20, 640, 480, 3, 5, 7, 11, 533, 449},
                      AlignCase{5, 101, 51, 100, 50, 9, 9, 9, 9, -1, -1},
                      AlignCase{5, 151, 100, 100, 49, 0, 0, 0, 0, -26, -26},
                      AlignCase{0, 100, 20, 640, 480, 3, 5, 7, 11, 0, 0},
                      AlignCase{10, 100, 20, 640, 480, 3, 5, 7, 11, 0, 0},
                      AlignCase{-1, 100, 20, 640, 480, 3, 5, 7, 11, 0, 0}));

TEST(OverlayFont, DescriptionOfTheText)
{
    // Forty characters, to be cut to 31. A Windows font description has room for 32, including the
    // closing null.
    const QString longName = QString("ABCDEFGHIJ").repeated(4);
    const img::FontDescription font = overlayFont(longName, 24, true, true, false);
    EXPECT_EQ(font.faceName, longName.left(31));
    // By the Windows convention a negative height asks for the size of the characters themselves,
    // without the extra spacing of the line.
    EXPECT_EQ(font.height, -24);
    EXPECT_EQ(font.weight, 700);
    EXPECT_TRUE(font.italic);
    EXPECT_FALSE(font.underline);
    EXPECT_EQ(overlayFont("Arial", 10, false, false, true).weight, 400);
    EXPECT_EQ(overlayFont("Arial", 10, false, false, true).faceName, "Arial");
}

// Pixels of the background box colour in a row.
int boxPixels(const RgbImage &image, int y)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x) {
        const uint8_t *p = image.pixel(x, y);
        // Only the exact box colour counts, so pixels where the text is drawn or blended over the
        // box are left out.
        n += p[0] == 0 && p[1] == 0 && p[2] == 255;
    }
    return n;
}

TEST(OverlayText, OpaqueBoxStartsAtTheFirstPixel)
{
    RgbImage image = RgbImage::filled(300, 80, 255, 255, 255);
    ASSERT_TRUE(OVERLAYTEXTBE(image, 300, 80, "Box", "Sans", 20, false, false, false, 0x000000, 1, 0, 0, 0, 0, false,
                              0, 0, 255));
    const uint8_t *first = image.pixel(0, 0);
    EXPECT_EQ(first[2], 255);
    // The white background has a blue of 255 as well, so it is the red of 0 that proves the box
    // was drawn here.
    EXPECT_EQ(first[0], 0) << "the box covers the top-left pixel";
    // Measured with the same font description that the overlay is asked for, so the limits below
    // hold for whichever font the system puts in place of Sans.
    const QSize extent = img::textExtent("Box", overlayFont("Sans", 20, false, false, false));
    EXPECT_GT(boxPixels(image, 0), 0);
    EXPECT_LE(boxPixels(image, 0), extent.width());
    // Rows count from 0, so the row numbered with the height is the first one under the box.
    EXPECT_EQ(boxPixels(image, extent.height()), 0) << "nothing below the box";
}

TEST(OverlayText, BoxLargerThanTheImageIsCutOnAllSides)
{
    // Centred text much larger than the image: the box starts left of and above the image.
    RgbImage image = RgbImage::filled(20, 10, 255, 255, 255);
    ASSERT_TRUE(OVERLAYTEXTBE(image, 20, 10, "Far too wide a text", "Sans", 40, true, false, true, 0x00ffffff, 5, 0, 0,
                              0, 0, false, 0, 0, 255));
    // White text may cover part of the box, but the box fills the rest of every row.
    for (int y = 0; y < 10; ++y)
        EXPECT_GT(boxPixels(image, y), 0) << y;
}

TEST(OverlayText, TransparentDrawsNoBox)
{
    RgbImage image = RgbImage::filled(200, 60, 255, 255, 255);
    ASSERT_TRUE(OVERLAYTEXTBE(image, 200, 60, "Text", "Sans", 24, false, false, false, 0x00000000, 5, 0, 0, 0, 0, true,
                              0, 0, 255));
    for (int y = 0; y < 60; ++y)
        EXPECT_EQ(boxPixels(image, y), 0);
    EXPECT_NE(image, RgbImage::filled(200, 60, 255, 255, 255)) << "the text itself was drawn";
}

TEST(OverlayText, RefusesAnImageOfAnotherSize)
{
    RgbImage image = RgbImage::filled(20, 10, 255, 255, 255);
    // The size passed in has to match the image itself. One column too many is refused before
    // anything is drawn.
    EXPECT_FALSE(OVERLAYTEXTBE(image, 21, 10, "x", "Sans", 10, false, false, false, 0, 1, 0, 0, 0, 0, false, 0, 0, 0));
    EXPECT_EQ(image, RgbImage::filled(20, 10, 255, 255, 255));
}

class OverlayImageTest : public ::testing::Test {
protected:
    // Writes a 4x3 overlay in one colour with a different top-left pixel, which shows where the
    // corner lands and serves as the transparent colour. A failed assertion here keeps the test
    // body from running without its file.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        RgbImage overlay = RgbImage::filled(4, 3, 200, 100, 50);
        uint8_t *key = overlay.pixel(0, 0);
        key[0] = 1, key[1] = 2, key[2] = 3;
        // PNG keeps the pixels exactly, which the tests need since they compare colours for
        // equality.
        path = dir.filePath("over.png");
        ASSERT_TRUE(SAVERGB2FILE(overlay, 4, 3, path, 4, 80, 0, 0.0, 0));
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(OverlayImageTest, LaidOnAtTheAlignedOrigin)
{
    RgbImage image = RgbImage::filled(10, 8, 0, 0, 0);
    ASSERT_TRUE(OVERLAYIMAGEBE(image, 10, 8, path, 9, 0, 0, 1, 2, false, 0, 1.0));
    // Bottom right with right margin 1 and bottom margin 2: columns 5..8, rows 3..5.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool covered = x >= 5 && x <= 8 && y >= 3 && y <= 5;
            // Without transparency the odd pixel is copied like the others, so the corner of the
            // covered block has a red of 1.
            const int expected = !covered ? 0 : (x == 5 && y == 3) ? 1 : 200;
            EXPECT_EQ(image.pixel(x, y)[0], expected) << x << "," << y;
        }
}

TEST_F(OverlayImageTest, TransparentColourAndOpacity)
{
    RgbImage image = RgbImage::filled(10, 8, 0, 0, 0);
    // The colour has red in its lowest byte, so 0x00030201 means red 1, green 2, blue 3, the
    // overlay's corner pixel. An opacity of 0.5 mixes 200 over 0 to 100.
    ASSERT_TRUE(OVERLAYIMAGEBE(image, 10, 8, path, 1, 0, 0, 0, 0, true, 0x00030201, 0.5));
    EXPECT_EQ(image.pixel(0, 0)[0], 0) << "the transparent colour is left out";
    EXPECT_EQ(image.pixel(1, 0)[0], 100);
}

TEST_F(OverlayImageTest, OffTheImageIsClipped)
{
    RgbImage image = RgbImage::filled(3, 2, 0, 0, 0);
    // The overlay is one pixel larger each way, so its origin is -1, -1 and its own pixel 1, 1
    // lands on 0, 0. The odd corner pixel falls outside, or the first check would see 1 and not
    // 200.
    ASSERT_TRUE(OVERLAYIMAGEBE(image, 3, 2, path, 5, 0, 0, 0, 0, false, 0, 1.0));
    EXPECT_EQ(image.pixel(0, 0)[0], 200) << "a centred larger overlay covers the whole image";
    EXPECT_EQ(image.pixel(2, 1)[0], 200);
}

TEST_F(OverlayImageTest, MissingFileLeavesTheImage)
{
    RgbImage image = RgbImage::filled(10, 8, 5, 5, 5);
    // The load fails before anything is drawn, so the picture keeps its flat colour.
    EXPECT_FALSE(OVERLAYIMAGEBE(image, 10, 8, dir.filePath("none.png"), 1, 0, 0, 0, 0, false, 0, 1.0));
    EXPECT_EQ(image, RgbImage::filled(10, 8, 5, 5, 5));
}

} // namespace
