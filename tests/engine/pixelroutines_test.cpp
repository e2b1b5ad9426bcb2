/*
 * Checks the routines that change pixels directly: filling, averaging, cutting out, adding
 * borders, and the button and glass frame effects. The routines count columns and rows from 1
 * while RgbImage::pixel counts from 0, and at() bridges the two. They are also told the image
 * size, and the tests for a wrong size, a bad rectangle or an unusable effect size expect a
 * refusal. Expected tones are whole numbers rounded down, so a change in the rounding shows up
 * here.
 */
#include "engine/pixelroutines.h"

#include "platform/imaging/lasterror.h"
#include "tests/common/testimages.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

using img::RgbImage;

namespace {

using Rgb = std::array<int, 3>;

// 1-based access, as the routines count.
Rgb at(const RgbImage &image, int x, int y)
{
    const uint8_t *p = image.pixel(x - 1, y - 1);
    // The bytes are widened to int so that a failed comparison prints numbers and not characters.
    return {p[0], p[1], p[2]};
}

// Red holds the column and green the row, both from 1, so a pixel tells where it came from after a
// copy or a shift. This works up to 255 columns or rows, after which the byte wraps.
RgbImage labelled(int w, int h)
{
    return testimages::byRule(w, h, [](int x, int y, uint8_t *p) {
        p[0] = uint8_t(x + 1);
        p[1] = uint8_t(y + 1);
        p[2] = 77;
    });
}

// Which pixels a fill paints: (x, y, w, h) on a 6 x 5 image, and the painted block it leaves.
struct FillCase {
    int x, y, w, h;
    int left, top, right, bottom; // 1-based, inclusive; right < left when nothing is painted
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, PaintsOnlyTheClippedRectangle)
{
    const FillCase c = GetParam();
    RgbImage image = labelled(6, 5);
    const RgbImage before = image;
    // Success is expected even when nothing is painted: an empty or wholly outside rectangle is no
    // error for a fill.
    ASSERT_TRUE(FILLRGBSOLIDRECT(image, 6, 5, c.x, c.y, c.w, c.h, 9, 8, 7));
    for (int y = 1; y <= 5; ++y)
        for (int x = 1; x <= 6; ++x) {
            const bool painted = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
            EXPECT_EQ(at(image, x, y), painted ? (Rgb{9, 8, 7}) : at(before, x, y)) << x << "," << y;
        }
}

// The last column is x + w - 1, cut to the image: x 5 and w 10 reach column 14 and paint 5 and 6,
// while x -1 and w 3 reach column 1 and paint only that. With INT_MAX for both, the sum does not
// fit an int, so the far edge cannot be worked out in plain int arithmetic.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, FillTest,
    ::testing::Values(FillCase{2, 2, 2, 2, 2, 2, 3, 3},      // inside
                      FillCase{5, 1, 10, 1, 5, 1, 6, 1},     // width - 1 with w 10: two columns
                      FillCase{1, 1, 6, 5, 1, 1, 6, 5},      // exactly to the last column and row
                      FillCase{4, 4, 10, 10, 4, 4, 6, 5},    // past the right and bottom
                      FillCase{-1, 2, 3, 1, 1, 2, 1, 2},     // past the left edge: cut there
                      FillCase{2, -3, 1, 5, 2, 1, 2, 1},     // past the top edge
                      FillCase{-10, -10, 30, 30, 1, 1, 6, 5}, // around the whole image
                      FillCase{3, 3, 0, 2, 1, 1, 0, 0},      // empty
                      FillCase{3, 3, -4, 2, 1, 1, 0, 0},     // negative
                      FillCase{7, 1, 3, 3, 1, 1, 0, 0},      // beyond the right edge
                      FillCase{-5, 1, 3, 3, 1, 1, 0, 0},     // wholly left of the image
                      FillCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX, 1, 1, 0, 0},
                      FillCase{INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1, 1, 0, 0}));

TEST(Fill, RefusesAnImageOfAnotherSize)
{
    RgbImage image = labelled(3, 3);
    // Cleared first, so the code read below must have been set by this call.
    img::ISClearLastError();
    EXPECT_FALSE(FILLRGBSOLIDRECT(image, 4, 3, 1, 1, 1, 1, 0, 0, 0));
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
    // A null image is refused even though the given size of 0 by 0 agrees with it.
    RgbImage none;
    EXPECT_FALSE(FILLRGBSOLIDRECT(none, 0, 0, 1, 1, 1, 1, 0, 0, 0));
}

struct AverageCase {
    uint8_t value, level, expected;
};

class AverageTest : public ::testing::TestWithParam<AverageCase> {};

// Each channel becomes (value + level) / 2 without the fraction: 255 and 0 give 127, 1 and 0 give
// 0. The rectangle is the single pixel 2, 2, so pixel 1, 1 has to stay as it was.
TEST_P(AverageTest, HalfwayRoundedDown)
{
    const AverageCase c = GetParam();
    RgbImage image = RgbImage::filled(2, 2, c.value, c.value, c.value);
    ASSERT_TRUE(AVERAGERGB(image, 2, 2, 2, 2, 1, 1, c.level));
    EXPECT_EQ(at(image, 2, 2), (Rgb{c.expected, c.expected, c.expected}));
    EXPECT_EQ(at(image, 1, 1), (Rgb{c.value, c.value, c.value}));
}

INSTANTIATE_TEST_SUITE_P(Levels, AverageTest,
                         ::testing::Values(AverageCase{255, 0, 127}, AverageCase{0, 255, 127},
                                           AverageCase{200, 192, 196}, AverageCase{255, 255, 255},
                                           AverageCase{1, 0, 0}));

TEST(Average, RefusesRectanglesThatStickOut)
{
    const RgbImage original = labelled(4, 3);
    // Unlike a fill, averaging does not cut the rectangle to the image. One column or row too
    // many, a start at 0 or a negative width refuses the call and changes nothing.
    const std::array<std::array<int, 4>, 5> bad{{{1, 1, 5, 1}, {1, 1, 1, 4}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, -1, 1}}};
    for (const auto &r : bad) {
        RgbImage image = original;
        EXPECT_FALSE(AVERAGERGB(image, 4, 3, r[0], r[1], r[2], r[3], 0)) << r[0] << "," << r[1] << " " << r[2] << "x" << r[3];
        EXPECT_EQ(image, original);
    }
    RgbImage image = original;
    EXPECT_TRUE(AVERAGERGB(image, 4, 3, 4, 3, 0, 0, 0)) << "an empty rectangle at the edge";
    EXPECT_EQ(image, original);
}

TEST(GetRect, CopiesWholeOrPart)
{
    const RgbImage image = labelled(5, 4);
    EXPECT_EQ(GETRGBRECT(image, 5, 4, 1, 1, 5, 4), image);
    const RgbImage part = GETRGBRECT(image, 5, 4, 2, 3, 3, 2);
    ASSERT_FALSE(part.isNull());
    ASSERT_EQ(part.width(), 3);
    ASSERT_EQ(part.height(), 2);
    EXPECT_EQ(at(part, 1, 1), (Rgb{2, 3, 77}));
    // The last pixel of the part is column 2 + 3 - 1 = 4 and row 3 + 2 - 1 = 4 of the source.
    EXPECT_EQ(at(part, 3, 2), (Rgb{4, 4, 77}));
    EXPECT_TRUE(GETRGBRECT(image, 5, 4, 4, 1, 3, 1).isNull()) << "beyond the right edge";
    EXPECT_TRUE(GETRGBRECT(image, 5, 4, 1, 4, 1, 2).isNull()) << "beyond the bottom";
    EXPECT_TRUE(GETRGBRECT(image, 5, 4, 0, 1, 1, 1).isNull());
    // An empty rectangle gives a null image here, whereas AVERAGERGB accepts one.
    EXPECT_TRUE(GETRGBRECT(image, 5, 4, 1, 1, 0, 1).isNull());
}

TEST(AddBorder, BandsAroundTheImage)
{
    const RgbImage image = labelled(3, 2);
    // Bands of 0 are allowed and give back an equal image, not a null one.
    EXPECT_EQ(ADDBORDER2RGB(image, 3, 2, 0, 0, 0, 0, 1, 2, 3), image);
    const RgbImage top = ADDBORDER2RGB(image, 3, 2, 2, 0, 0, 0, 9, 9, 9);
    ASSERT_EQ(top.width(), 3);
    ASSERT_EQ(top.height(), 4);
    for (int x = 1; x <= 3; ++x) {
        EXPECT_EQ(at(top, x, 1), (Rgb{9, 9, 9}));
        EXPECT_EQ(at(top, x, 2), (Rgb{9, 9, 9}));
        EXPECT_EQ(at(top, x, 3), at(image, x, 1));
    }
    // top, bottom, left, right = 1, 2, 3, 4: the old image at column 4, row 2.
    const RgbImage all = ADDBORDER2RGB(image, 3, 2, 1, 2, 3, 4, 50, 60, 70);
    // The width is 3 + 3 + 4 = 10 and the height 2 + 1 + 2 = 5. Four different band widths make
    // any mix-up of the arguments visible.
    ASSERT_EQ(all.width(), 10);
    ASSERT_EQ(all.height(), 5);
    for (int y = 1; y <= 5; ++y)
        for (int x = 1; x <= 10; ++x) {
            const bool old = x >= 4 && x <= 6 && y >= 2 && y <= 3;
            EXPECT_EQ(at(all, x, y), old ? at(image, x - 3, y - 1) : (Rgb{50, 60, 70})) << x << "," << y;
        }
}

TEST(AddBorder, RefusesNegativeOrHugeBands)
{
    const RgbImage image = labelled(3, 2);
    img::ISClearLastError();
    EXPECT_TRUE(ADDBORDER2RGB(image, 3, 2, -1, 0, 0, 0, 0, 0, 0).isNull());
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
    EXPECT_TRUE(ADDBORDER2RGB(image, 3, 2, 0, 0, 0, -5, 0, 0, 0).isNull());
    img::ISClearLastError();
    // The two bands together do not fit an int. The sizes are valid by themselves, so the error is
    // the one for memory and not the one for a bad parameter.
    EXPECT_TRUE(ADDBORDER2RGB(image, 3, 2, 0, 0, INT_MAX, INT_MAX, 0, 0, 0).isNull());
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_OUTOFMEMORY);
}

TEST(Buttonize, BlackSizeOneOnThreeByThree)
{
    RgbImage image = RgbImage::filled(3, 3, 50, 60, 70);
    ASSERT_TRUE(BUTTONIZERGB(image, 3, 3, 1, 0, 0, 0));
    // The top and left edges are light, the bottom and right edges dark. The corners at the top
    // right and bottom left belong to the light edges.
    const Rgb light{127, 127, 127}, dark{0, 0, 0};
    EXPECT_EQ(at(image, 1, 1), light);
    EXPECT_EQ(at(image, 2, 1), light);
    EXPECT_EQ(at(image, 3, 1), light);
    EXPECT_EQ(at(image, 1, 2), light);
    EXPECT_EQ(at(image, 1, 3), light);
    EXPECT_EQ(at(image, 2, 3), dark);
    EXPECT_EQ(at(image, 3, 2), dark);
    EXPECT_EQ(at(image, 3, 3), dark);
    EXPECT_EQ(at(image, 2, 2), (Rgb{50, 60, 70}));
}

TEST(Buttonize, RingTonesStepTowardsWhite)
{
    RgbImage image = RgbImage::filled(12, 10, 1, 1, 1);
    ASSERT_TRUE(BUTTONIZERGB(image, 12, 10, 4, 100, 0, 255));
    // Each channel moves towards 255 in steps of (255 - c) / (size + 1), here 155 / 5 = 31 for
    // red. Ring r, counted from the outside, has the dark tone c + (r - 1) * step and the light
    // tone one step higher: ring 4 gives 100 + 93 = 193 and 100 + 124 = 224.
    EXPECT_EQ(at(image, 12, 10), (Rgb{100, 0, 255})) << "ring 1, dark corner";
    EXPECT_EQ(at(image, 1, 1), (Rgb{131, 51, 255})) << "ring 1, light";
    EXPECT_EQ(at(image, 9, 7), (Rgb{193, 153, 255})) << "ring 4, dark corner";
    EXPECT_EQ(at(image, 4, 4), (Rgb{224, 204, 255})) << "ring 4, light";
    EXPECT_EQ(at(image, 5, 5), (Rgb{1, 1, 1})) << "the interior keeps its pixels";
}

TEST(Buttonize, HalfAnEvenSideDrawsEveryRing)
{
    // The innermost ring's bottom edge is empty; the ring is still drawn whole.
    RgbImage image = RgbImage::filled(4, 6, 1, 1, 1);
    // Ring 2 covers columns 2 to 3 and rows 2 to 5. The step is 255 / 3 = 85, so its dark tone is
    // 85 and its light tone 170.
    ASSERT_TRUE(BUTTONIZERGB(image, 4, 6, 2, 0, 0, 0));
    EXPECT_EQ(at(image, 2, 5), (Rgb{170, 170, 170})) << "ring 2 left edge reaches its bottom row";
    EXPECT_EQ(at(image, 3, 5), (Rgb{85, 85, 85})) << "ring 2 bottom-right corner";
    EXPECT_EQ(at(image, 3, 2), (Rgb{170, 170, 170}));
}

TEST(Buttonize, SizeBelowOneDrawsNothing)
{
    for (int size : {0, -3}) {
        RgbImage image = labelled(3, 3);
        // A size below 1 returns false, so a caller can tell it from a frame that was drawn.
        EXPECT_FALSE(BUTTONIZERGB(image, 3, 3, size, 0, 0, 0));
        EXPECT_EQ(image, labelled(3, 3));
    }
}

TEST(GlassFrame, SizeOneOnFourByFour)
{
    RgbImage image = RgbImage::filled(4, 4, 100, 0, 200);
    ASSERT_TRUE(GLASSFRAMERGB(image, 4, 4, 1));
    // The frame is the average with 255 and the interior the average with 192, fractions dropped:
    // for red (100 + 255) / 2 = 177 and (100 + 192) / 2 = 146.
    const Rgb white{177, 127, 227}, grey{146, 96, 196};
    for (int y = 1; y <= 4; ++y)
        for (int x = 1; x <= 4; ++x) {
            const bool interior = x >= 2 && x <= 3 && y >= 2 && y <= 3;
            EXPECT_EQ(at(image, x, y), interior ? grey : white) << x << "," << y;
        }
}

TEST(GlassFrame, BandsDarkenTowardsTheOuterEdge)
{
    RgbImage image = RgbImage::filled(10, 10, 0, 0, 0);
    ASSERT_TRUE(GLASSFRAMERGB(image, 10, 10, 3)); // step 21: levels 255, 234, 213
    EXPECT_EQ(at(image, 5, 8)[0], 127);
    // On black the result is half the level: 234 gives 117, and 213 gives 106 with the fraction
    // dropped. Rows 8, 9 and 10 are the three bottom bands from the inside out.
    EXPECT_EQ(at(image, 5, 9)[0], 117);
    EXPECT_EQ(at(image, 5, 10)[0], 106);
    EXPECT_EQ(at(image, 10, 5)[0], 106);
    EXPECT_EQ(at(image, 10, 10)[0], 106) << "the corner belongs to the bottom band";
    // The outermost top-left pixel still has the full level of 255, so the darkening is a matter
    // of the right and bottom sides.
    EXPECT_EQ(at(image, 1, 1)[0], 127);
    EXPECT_EQ(at(image, 5, 5)[0], 96);
    EXPECT_EQ(at(image, 4, 4)[0], 96);
}

TEST(GlassFrame, RefusesSizesThatDoNotFit)
{
    // Size 3 would need 6 pixels for two opposite bands, more than either side of the 5x4 image
    // has.
    for (int size : {0, -1, 3}) {
        RgbImage image = labelled(5, 4);
        EXPECT_FALSE(GLASSFRAMERGB(image, 5, 4, size)) << size;
        EXPECT_EQ(image, labelled(5, 4));
    }
}

} // namespace
