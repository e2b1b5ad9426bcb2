/*
 * Checks rotation by an angle in radians, with the new size returned through the last two
 * arguments. Quarter turns use a picture whose first two channels hold each pixel's own x and y,
 * so an output pixel names the source pixel it came from. Other angles are checked for the size of
 * the bounding box, background in its corners, the picture's colour in the middle and the
 * direction of the turn. Bad input must give a null picture and leave the caller's size alone.
 */
#include "platform/imaging/ops/rotate.h"

#include "platform/imaging/lasterror.h"
#include "tests/common/testimages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using img::RgbImage;

namespace {

constexpr double pi = 3.14159265359; // the callers' own value, not the exact one

// Coordinates are stored in byte channels, so sizes must stay within 256; the widest picture here
// has columns 0 to 200.
RgbImage labelled(int w, int h)
{
    return testimages::labelled(w, h, 200);
}

struct Source {
    int x, y;
};

// A 3 x 2 picture turned by quarter turns: where each destination pixel comes from.
struct QuarterCase {
    double degrees;
    int width, height;
    // Source coordinates expected at three destination corners. Together they tell a turn from a
    // mirrored copy, which two corners could not always do.
    Source topLeft, topRight, bottomLeft;
};

class QuarterTurnTest : public ::testing::TestWithParam<QuarterCase> {};

TEST_P(QuarterTurnTest, TransposesExactly)
{
    const QuarterCase c = GetParam();
    const RgbImage src = labelled(3, 2);
    int w = -1, h = -1;
    // The background has red in its low byte and 0 in the third channel, so a background pixel
    // can't pass for the 200 that the picture holds there. As pi is cut short, the angle is only
    // very near a quarter turn and must still be taken as one.
    const RgbImage out = img::ISRotateRGB(src, c.degrees / 180.0 * pi, 0x0000ff, w, h);
    ASSERT_FALSE(out.isNull());
    ASSERT_EQ(w, c.width);
    ASSERT_EQ(h, c.height);
    ASSERT_EQ(out.width(), c.width);
    auto from = [&](int x, int y) { return Source{out.pixel(x, y)[0], out.pixel(x, y)[1]}; };
    EXPECT_EQ(from(0, 0).x, c.topLeft.x);
    EXPECT_EQ(from(0, 0).y, c.topLeft.y);
    EXPECT_EQ(from(w - 1, 0).x, c.topRight.x);
    EXPECT_EQ(from(w - 1, 0).y, c.topRight.y);
    EXPECT_EQ(from(0, h - 1).x, c.bottomLeft.x);
    EXPECT_EQ(from(0, h - 1).y, c.bottomLeft.y);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(out.pixel(x, y)[2], 200) << "no background inside a quarter turn";
}

// +90 turns counter-clockwise as seen: the top-right corner comes to the top left.
INSTANTIATE_TEST_SUITE_P(Angles, QuarterTurnTest,
                         ::testing::Values(QuarterCase{0, 3, 2, {0, 0}, {2, 0}, {0, 1}},
                                           QuarterCase{90, 2, 3, {2, 0}, {2, 1}, {0, 0}},
                                           QuarterCase{-90, 2, 3, {0, 1}, {0, 0}, {2, 1}},
                                           QuarterCase{180, 3, 2, {2, 1}, {0, 1}, {2, 0}},
                                           QuarterCase{270, 2, 3, {0, 1}, {0, 0}, {2, 1}},
                                           QuarterCase{-270, 2, 3, {2, 0}, {2, 1}, {0, 0}},
                                           QuarterCase{360, 3, 2, {0, 0}, {2, 0}, {0, 1}},
                                           QuarterCase{450, 2, 3, {2, 0}, {2, 1}, {0, 0}}));

TEST(Rotate, LargeQuarterTurnsMatchPixelByPixel)
{
    const RgbImage src = labelled(201, 77);
    int w = 0, h = 0;
    const RgbImage left = img::ISRotateRGB(src, 90.0 / 180.0 * pi, 0, w, h);
    ASSERT_EQ(w, 77);
    ASSERT_EQ(h, 201);
    // For +90 degrees, destination (x, y) comes from source (200 - y, x): the top left is the old
    // top-right corner (200, 0).
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(0, memcmp(left.pixel(x, y), src.pixel(200 - y, x), 3));
    const RgbImage right = img::ISRotateRGB(src, -90.0 / 180.0 * pi, 0, w, h);
    // For -90 degrees the source is (y, 76 - x): the top left is the old bottom-left corner (0,
    // 76).
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(0, memcmp(right.pixel(x, y), src.pixel(y, 76 - x), 3));
}

struct FreeCase {
    int w, h;
    double degrees;
    int newWidth, newHeight;
};

class FreeTurnTest : public ::testing::TestWithParam<FreeCase> {};

TEST_P(FreeTurnTest, BoundingBoxWithBackgroundCorners)
{
    const FreeCase c = GetParam();
    const RgbImage src = RgbImage::filled(c.w, c.h, 10, 20, 30);
    int w = 0, h = 0;
    const RgbImage out = img::ISRotateRGB(src, c.degrees / 180.0 * pi, 0x00332211, w, h);
    ASSERT_FALSE(out.isNull());
    EXPECT_EQ(w, c.newWidth);
    EXPECT_EQ(h, c.newHeight);
    // The colour's low byte is the first channel, so 0x00332211 is stored as 0x11, 0x22, 0x33.
    const uint8_t background[3] = {0x11, 0x22, 0x33};
    // A rectangle turned by a free angle touches its bounding box only along the sides, so the
    // corners of the box lie outside the picture.
    EXPECT_EQ(0, memcmp(out.pixel(0, 0), background, 3));
    EXPECT_EQ(0, memcmp(out.pixel(w - 1, h - 1), background, 3));
    const uint8_t colour[3] = {10, 20, 30};
    EXPECT_EQ(0, memcmp(out.pixel(w / 2, h / 2), colour, 3)) << "the middle keeps the picture's colour";
}

// Sizes are w|cos| + h|sin| by w|sin| + h|cos|, rounded up. For 100 x 50 at 30 degrees that is
// 86.6 + 25 = 111.6, so 112, and 50 + 43.3 = 93.3, so 94. The sign of the angle makes no
// difference to the size.
INSTANTIATE_TEST_SUITE_P(Angles, FreeTurnTest,
                         ::testing::Values(FreeCase{100, 50, 30, 112, 94}, FreeCase{100, 50, -30, 112, 94},
                                           FreeCase{100, 100, 45, 142, 142}, FreeCase{640, 480, 10, 714, 584},
                                           FreeCase{7, 3, 135, 8, 8}));

TEST(Rotate, FreeTurnGoesCounterClockwise)
{
    // A red mark right of the centre of a white square lands above-right after +30 degrees.
    RgbImage src = RgbImage::filled(101, 101, 255, 255, 255);
    // A 9 x 9 mark centred on (85, 50), 35 pixels right of the centre pixel (50, 50). Clearing
    // green and blue leaves red.
    for (int y = 46; y <= 54; ++y)
        for (int x = 81; x <= 89; ++x) {
            uint8_t *p = src.pixel(x, y);
            p[1] = p[2] = 0;
        }
    int w = 0, h = 0;
    const RgbImage out = img::ISRotateRGB(src, 30.0 / 180.0 * pi, 0xffffff, w, h);
    ASSERT_FALSE(out.isNull());
    const double cx = w / 2.0, cy = h / 2.0;
    // The output is 138 x 138 with its centre at 69, so the mark is looked for at 69 + 30.3 and 69
    // - 17.5, that is (99, 51). Rows count downwards, hence the minus for a point above the
    // centre.
    const int markX = int(cx + 35 * std::cos(pi / 6));
    const int markY = int(cy - 35 * std::sin(pi / 6));
    // Green tells the two apart, 0 in the mark and 255 in the white; the limits leave room for
    // blending.
    EXPECT_LT(out.pixel(markX, markY)[1], 40);
    EXPECT_GT(out.pixel(markX, int(cy + 35 * std::sin(pi / 6)))[1], 200) << "not mirrored below";
}

TEST(Rotate, RefusesBadInputLeavingSizes)
{
    const RgbImage src = labelled(4, 4);
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    for (double angle : bad) {
        int w = 4, h = 4;
        img::ISClearLastError();
        EXPECT_TRUE(img::ISRotateRGB(src, angle, 0, w, h).isNull());
        EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
        EXPECT_EQ(w, 4);
        EXPECT_EQ(h, 4);
    }
    int w = 9, h = 9;
    // The angle is a good one here, so the null picture alone must cause the refusal.
    EXPECT_TRUE(img::ISRotateRGB(RgbImage(), 1.0, 0, w, h).isNull());
    EXPECT_EQ(w, 9);
}

} // namespace
