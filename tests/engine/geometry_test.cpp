/*
 * Checks resizing, rotating, flipping, borders, bevels and glass frames by their sizes and by
 * single pixels. Resize, rotate and border return a new image and write the new size into the
 * caller's width and height, which must keep their old values when no image is made. Flip, mirror,
 * bevel and frame work in place and return false when they refuse. Pictures whose pixels carry
 * their own position show where a pixel has moved.
 */
#include "engine/geometry.h"

#include "engine/pixelroutines.h"
#include "platform/imaging/lasterror.h"
#include "tests/common/testimages.h"

#include <gtest/gtest.h>

#include <cmath>

using img::RgbImage;

namespace {

// In the checks below the first byte of a pixel is its column, the second its row and the third
// the fixed 99, so a moved pixel tells where it came from.
RgbImage labelled(int w, int h)
{
    return testimages::labelled(w, h, 99);
}

struct ResizeCase {
    int w, h, type, boxWidth, boxHeight, newWidth, newHeight;
};

class ResizeSizeTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeSizeTest, NewSize)
{
    const ResizeCase c = GetParam();
    const RgbImage image = RgbImage::filled(c.w, c.h, 1, 2, 3);
    // Passed in as the old size and read back as the new one.
    int w = c.w, h = c.h;
    const RgbImage out = RESIZEIMAGEBE(image, w, h, c.type, c.boxWidth, c.boxHeight);
    ASSERT_FALSE(out.isNull());
    EXPECT_EQ(w, c.newWidth);
    EXPECT_EQ(h, c.newHeight);
    EXPECT_EQ(out.width(), c.newWidth);
    EXPECT_EQ(out.height(), c.newHeight);
}

// Type 1 fits the picture into the box, type 2 goes by the width alone, type 3 by the height
// alone, and type 4 takes both sides as given. For 640 x 480 in a 100 x 50 box the height decides:
// 640 x 50 / 480 = 66.7, rounded to 67. With type 3 and height 200 the width is 640 x 200 / 480 =
// 266.7, so 267.
INSTANTIATE_TEST_SUITE_P(
    Types, ResizeSizeTest,
    ::testing::Values(ResizeCase{640, 480, 1, 100, 100, 100, 75}, ResizeCase{640, 480, 1, 100, 50, 67, 50},
                      ResizeCase{640, 480, 2, 200, 1, 200, 150}, ResizeCase{640, 480, 3, 1, 200, 267, 200},
                      ResizeCase{100, 300, 1, 80, 80, 27, 80}, ResizeCase{640, 480, 4, 50, 500, 50, 500},
                      ResizeCase{10, 10, 1, 300, 200, 200, 200})); // a small image grows to touch the box

struct FailedResizeCase {
    int w, h, type, boxWidth, boxHeight;
};

class ResizeFailureTest : public ::testing::TestWithParam<FailedResizeCase> {};

// A side that works out to nothing gives no image and leaves the caller's sizes.
TEST_P(ResizeFailureTest, KeepsTheOldImage)
{
    const FailedResizeCase c = GetParam();
    const RgbImage image = RgbImage::filled(c.w, c.h, 1, 2, 3);
    int w = c.w, h = c.h;
    EXPECT_TRUE(RESIZEIMAGEBE(image, w, h, c.type, c.boxWidth, c.boxHeight).isNull());
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResizeFailureTest,
                         ::testing::Values(FailedResizeCase{1000, 1, 1, 10, 10}, FailedResizeCase{1000, 1, 2, 100, 0},
                                           FailedResizeCase{1, 1000, 3, 0, 100}, FailedResizeCase{10, 10, 4, 0, 5},
                                           FailedResizeCase{10, 10, 4, -5, 5}, FailedResizeCase{10, 10, 0, 5, 5},
                                           FailedResizeCase{10, 10, 5, 5, 5}));

TEST(Rotate, RadiansUseTheFixedPi)
{
    // The comparison allows a difference of only four units in the last place, so a pi with more
    // digits, whose half is 1.5707963267948966, would fail.
    EXPECT_DOUBLE_EQ(90.0 / 180.0 * rotationPi, 1.570796326795);
}

TEST(Rotate, LeftAndRightTurnAsSeen)
{
    const RgbImage image = labelled(3, 2);
    int w = 3, h = 2;
    // A positive angle turns the picture to the left, against the clock.
    const RgbImage left = ROTATEIMAGEBE(image, w, h, 90, 0);
    ASSERT_FALSE(left.isNull());
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(left.pixel(0, 0)[0], 2) << "the top-right corner comes to the top left";
    EXPECT_EQ(left.pixel(0, 0)[1], 0);
    // The first call left 2 x 3 here. Without the reset the sizes would not match the image and
    // the second rotation would be refused.
    w = 3, h = 2;
    const RgbImage right = ROTATEIMAGEBE(image, w, h, -90, 0);
    EXPECT_EQ(right.pixel(0, 0)[0], 0) << "the bottom-left corner comes to the top left";
    EXPECT_EQ(right.pixel(0, 0)[1], 1);
}

TEST(Rotate, AnyAngleGrowsToTheBoundingBox)
{
    const RgbImage image = RgbImage::filled(100, 50, 0, 0, 0);
    int w = 100, h = 50;
    // The box for 30 degrees is 100 x cos + 50 x sin = 111.6 wide and 100 x sin + 50 x cos = 93.3
    // high, both rounded up to 112 and 94. The background 0x0000ff00 has only its green byte set.
    const RgbImage out = ROTATEIMAGEBE(image, w, h, 30, 0x0000ff00);
    ASSERT_FALSE(out.isNull());
    EXPECT_EQ(w, 112);
    EXPECT_EQ(h, 94);
    EXPECT_EQ(out.pixel(0, 0)[1], 255) << "background in the corner";
    EXPECT_EQ(out.pixel(0, 0)[0], 0);
}

TEST(Rotate, FailureLeavesSizes)
{
    const RgbImage image = labelled(3, 2);
    int w = 3, h = 2;
    // An angle that is not a number gives no image.
    EXPECT_TRUE(ROTATEIMAGEBE(image, w, h, std::nan(""), 0).isNull());
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    int wrongW = 4, wrongH = 2;
    EXPECT_TRUE(ROTATEIMAGEBE(image, wrongW, wrongH, 90, 0).isNull()) << "sizes that do not match the image";
    EXPECT_EQ(wrongW, 4);
}

TEST(FlipMirror, InPlace)
{
    RgbImage image = labelled(3, 2);
    ASSERT_TRUE(VFLIP(image, 3, 2));
    EXPECT_EQ(image.pixel(0, 0)[1], 1);
    EXPECT_EQ(image.pixel(0, 1)[1], 0);
    // Works on the picture already flipped above, so both changes add up; the column is checked
    // here because the row was checked before.
    ASSERT_TRUE(HFLIP(image, 3, 2));
    EXPECT_EQ(image.pixel(0, 0)[0], 2);
    EXPECT_EQ(image.pixel(2, 0)[0], 0);
    // 2 x 3 has as many pixels as the real 3 x 2, so the sides themselves must be compared and not
    // just their product.
    EXPECT_FALSE(VFLIP(image, 2, 3));
    EXPECT_FALSE(HFLIP(image, 3, 3));
}

TEST(Border, SidesInTheirOrder)
{
    const RgbImage image = labelled(10, 10);
    int w = 10, h = 10;
    // top 1, left 2, right 3, bottom 4
    const RgbImage out = ADDBORDERBE(image, w, h, 1, 2, 3, 4, 7, 8, 9);
    ASSERT_FALSE(out.isNull());
    // Width is 10 + 2 + 3 and height 10 + 1 + 4; both happen to be 15.
    EXPECT_EQ(w, 15);
    EXPECT_EQ(h, 15);
    EXPECT_EQ(out.pixel(2, 1)[0], 0) << "the old top-left pixel at column 3, row 2";
    EXPECT_EQ(out.pixel(2, 1)[2], 99);
    EXPECT_EQ(out.pixel(1, 1)[2], 9);
    // Each old pixel moves by left 2 and top 1, so (9, 9) lands on (11, 10). Its neighbours to the
    // right and below already belong to the border, with a third byte of 9 instead of 99.
    EXPECT_EQ(out.pixel(11, 10)[0], 9) << "the old bottom-right pixel";
    EXPECT_EQ(out.pixel(12, 10)[2], 9);
    EXPECT_EQ(out.pixel(11, 11)[2], 9);
}

TEST(Border, NegativeWidthKeepsTheOldImage)
{
    const RgbImage image = labelled(10, 10);
    int w = 10, h = 10;
    // The total width would still be 10 - 2 + 3 = 11, so it is the negative side itself that is
    // refused.
    EXPECT_TRUE(ADDBORDERBE(image, w, h, 1, -2, 3, 4, 0, 0, 0).isNull());
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 10);
}

// drawn is the requested width, held at half the smaller side.
struct ClampCase {
    int w, h, requested, drawn;
};

class BevelClampTest : public ::testing::TestWithParam<ClampCase> {};

// The clamped bevel and frame draw exactly what the pixel routine draws with the clamped width.
TEST_P(BevelClampTest, ClampsToHalfTheSmallerSide)
{
    const ClampCase c = GetParam();
    const RgbImage original = RgbImage::filled(c.w, c.h, 10, 20, 30);
    RgbImage bevel = original;
    // The picture drawn through the clamping routine is compared with one that the pixel routine
    // draws at the expected width.
    ASSERT_TRUE(CREATEBUTTONIMAGE(bevel, c.w, c.h, c.requested, 40, 50, 60));
    RgbImage expected = original;
    ASSERT_TRUE(BUTTONIZERGB(expected, c.w, c.h, c.drawn, 40, 50, 60));
    EXPECT_EQ(bevel, expected);
    RgbImage frame = original;
    ASSERT_TRUE(APPLYFRAMEGLASS(frame, c.w, c.h, c.requested));
    expected = original;
    ASSERT_TRUE(GLASSFRAMERGB(expected, c.w, c.h, c.drawn));
    EXPECT_EQ(frame, expected);
}

// 101 / 2 rounds down to 50, so a request of 50 passes unchanged and 51 is cut. For 300 x 7 a
// request of 9 becomes 3, and 20 x 20 with 4 needs no clamping.
INSTANTIATE_TEST_SUITE_P(Widths, BevelClampTest,
                         ::testing::Values(ClampCase{100, 300, 60, 50}, ClampCase{101, 300, 50, 50},
                                           ClampCase{101, 300, 51, 50}, ClampCase{300, 7, 9, 3},
                                           ClampCase{2, 2, 5, 1}, ClampCase{20, 20, 4, 4}));

TEST(BevelAndFrame, NothingToDrawFails)
{
    // Width 0, a negative width, and a 1-pixel side where half the side is 0.
    const struct {
        int w, h, width;
    } cases[] = {{10, 10, 0}, {10, 10, -2}, {1, 50, 3}, {50, 1, 1}, {1, 1, 1}};
    for (const auto &c : cases) {
        const RgbImage original = labelled(c.w, c.h);
        RgbImage image = original;
        // Both routines get the same image, so the one comparison after them shows that neither
        // wrote to it.
        EXPECT_FALSE(CREATEBUTTONIMAGE(image, c.w, c.h, c.width, 0, 0, 0)) << c.w << "x" << c.h << " " << c.width;
        EXPECT_FALSE(APPLYFRAMEGLASS(image, c.w, c.h, c.width)) << c.w << "x" << c.h << " " << c.width;
        EXPECT_EQ(image, original);
    }
}

} // namespace
