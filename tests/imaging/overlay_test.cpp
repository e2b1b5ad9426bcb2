/*
 * Checks laying one RGB image over another at a given origin and opacity. Parameterised cases
 * cover clipping at the borders and blending; single tests cover a transparent colour, an image
 * laid over itself and refused arguments. The calls change their first argument in place, so each
 * test builds a small target and inspects it afterwards.
 */
#include "platform/imaging/ops/overlay.h"

#include "platform/imaging/lasterror.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using img::RgbImage;

namespace {

struct OriginCase {
    int x, y;
};

class OverlayOriginTest : public ::testing::TestWithParam<OriginCase> {};

// Whatever the origin, exactly the overlapping pixels take the overlay, nothing else changes and
// nothing is written outside the image (the sanitizers watch).
TEST_P(OverlayOriginTest, ClipsStrictly)
{
    const auto [ox, oy] = GetParam();
    const RgbImage base = RgbImage::filled(10, 8, 1, 2, 3);
    const RgbImage over = RgbImage::filled(4, 3, 200, 150, 100);
    RgbImage image = base;
    ASSERT_TRUE(img::ISOverlayRGB(image, over, ox, oy, 1.0));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            // The sums are 64-bit because ox + 4 would overflow int near INT_MAX. At origin (-3,
            // -2) only pixel (0, 0) is covered.
            const bool covered = int64_t(x) >= ox && int64_t(x) < int64_t(ox) + 4 && int64_t(y) >= oy
                                 && int64_t(y) < int64_t(oy) + 3;
            EXPECT_EQ(image.pixel(x, y)[0], covered ? 200 : 1) << x << "," << y;
        }
}

// The 4 x 3 overlay just fits the 10 x 8 image at (6, 5) and keeps 2 x 1 pixels at (8, 7); (-4,
// 0), (10, 0) and (0, 8) lie just outside one edge.
INSTANTIATE_TEST_SUITE_P(Origins, OverlayOriginTest,
                         ::testing::Values(OriginCase{0, 0}, OriginCase{3, 2}, OriginCase{6, 5}, OriginCase{8, 7},
                                           OriginCase{-1, -1}, OriginCase{-3, -2}, OriginCase{-4, 0},
                                           OriginCase{10, 0}, OriginCase{0, 8}, OriginCase{INT_MIN, INT_MIN},
                                           OriginCase{INT_MAX, INT_MAX}, OriginCase{INT_MAX - 2, 0}));

struct OpacityCase {
    double opacity;
    int expected; // of base 100 under overlay 200
};

class OverlayOpacityTest : public ::testing::TestWithParam<OpacityCase> {};

TEST_P(OverlayOpacityTest, Blends)
{
    const OpacityCase c = GetParam();
    RgbImage image = RgbImage::filled(3, 3, 100, 100, 100);
    ASSERT_TRUE(img::ISOverlayRGB(image, RgbImage::filled(3, 3, 200, 200, 200), 0, 0, c.opacity));
    EXPECT_EQ(image.pixel(1, 1)[0], c.expected);
}

// Half opacity gives 100 + 0.5 * (200 - 100) = 150. Values outside 0 to 1 act as the nearer limit.
INSTANTIATE_TEST_SUITE_P(Opacities, OverlayOpacityTest,
                         ::testing::Values(OpacityCase{1.0, 200}, OpacityCase{0.0, 100}, OpacityCase{0.5, 150},
                                           OpacityCase{0.25, 125}, OpacityCase{1.5, 200}, OpacityCase{-1.0, 100}));

TEST(Overlay, TransparentColourIsLeftOut)
{
    RgbImage over = RgbImage::filled(2, 1, 10, 20, 30);
    over.pixel(1, 0)[2] = 31; // one step from the key: laid on
    RgbImage image = RgbImage::filled(2, 1, 0, 0, 0);
    // The key has the first channel in its low byte: 0x0a, 0x14, 0x1e are 10, 20, 30, which is
    // pixel 0 exactly.
    ASSERT_TRUE(img::ISOverlayRGBTrans(image, over, 0, 0, 1.0, 0x001e140a));
    EXPECT_EQ(image.pixel(0, 0)[0], 0);
    EXPECT_EQ(image.pixel(1, 0)[0], 10);
    EXPECT_EQ(image.pixel(1, 0)[2], 31);
}

TEST(Overlay, OverItselfReadsTheOriginal)
{
    RgbImage image = RgbImage::create(4, 1);
    for (int x = 0; x < 4; ++x)
        memset(image.pixel(x, 0), x * 10, 3);
    ASSERT_TRUE(img::ISOverlayRGB(image, image, 1, 0, 1.0));
    // The row starts as 0, 10, 20, 30. Copying in place from left to right would smear the first 0
    // over all of it.
    const int expected[4] = {0, 0, 10, 20};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(image.pixel(x, 0)[0], expected[x]) << x;
}

TEST(Overlay, RefusesNullAndNonFinite)
{
    RgbImage image = RgbImage::filled(2, 2, 5, 5, 5);
    const RgbImage over = RgbImage::filled(1, 1, 9, 9, 9);
    // Cleared so that the code read below comes from this refusal.
    img::ISClearLastError();
    EXPECT_FALSE(img::ISOverlayRGB(image, RgbImage(), 0, 0, 1.0));
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
    RgbImage none;
    EXPECT_FALSE(img::ISOverlayRGB(none, over, 0, 0, 1.0));
    EXPECT_FALSE(img::ISOverlayRGBTrans(image, over, 0, 0, std::numeric_limits<double>::quiet_NaN(), 0));
    EXPECT_EQ(image, RgbImage::filled(2, 2, 5, 5, 5));
}

} // namespace
