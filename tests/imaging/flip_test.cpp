/*
 * Checks both in-place flips against an untouched copy of the picture, over a set of sizes. Each
 * flip is compared pixel by pixel with the mirrored position, then applied again, which must
 * restore the picture. Null images must fail and set the error code.
 */
#include "platform/imaging/ops/flip.h"

#include "platform/imaging/lasterror.h"
#include "tests/common/testimages.h"

#include <gtest/gtest.h>

using img::RgbImage;

namespace {

// Every pixel tells where it came from: (x, y, x ^ y).
RgbImage labelled(int w, int h)
{
    return testimages::byRule(w, h, [](int x, int y, uint8_t *p) {
        p[0] = uint8_t(x);
        p[1] = uint8_t(y);
        p[2] = uint8_t(x ^ y);
    });
}

struct FlipSize {
    int w, h;
};

// Carries no state of its own; every TEST_P below runs once for each FlipSize in the list.
class FlipTest : public ::testing::TestWithParam<FlipSize> {};

TEST_P(FlipTest, VerticalReversesRows)
{
    const auto [w, h] = GetParam();
    const RgbImage original = labelled(w, h);
    RgbImage image = original;
    ASSERT_TRUE(img::ISVertFlipBuf(image));
    // ASSERT rather than EXPECT ends the test at the first wrong pixel, as the largest size has
    // 255 * 1001 = 255255 of them.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(0, memcmp(image.pixel(x, y), original.pixel(x, h - 1 - y), 3)) << x << "," << y;
    ASSERT_TRUE(img::ISVertFlipBuf(image));
    EXPECT_EQ(image, original);
}

TEST_P(FlipTest, HorizontalReversesEveryRow)
{
    const auto [w, h] = GetParam();
    const RgbImage original = labelled(w, h);
    RgbImage image = original;
    ASSERT_TRUE(img::ISFlipHorizontalRGB(image));
    // With an odd width the middle column maps to itself: for w = 3, x = 1 reads from 3 - 1 - 1 =
    // 1.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(0, memcmp(image.pixel(x, y), original.pixel(w - 1 - x, y), 3)) << x << "," << y;
    ASSERT_TRUE(img::ISFlipHorizontalRGB(image));
    EXPECT_EQ(image, original);
}

// Odd and even sides, single rows and columns, and one large enough to be split over threads.
INSTANTIATE_TEST_SUITE_P(Sizes, FlipTest,
                         ::testing::Values(FlipSize{1, 1}, FlipSize{3, 2}, FlipSize{2, 3}, FlipSize{1, 7},
                                           FlipSize{7, 1}, FlipSize{255, 1001}));

TEST(Flip, NullImageFails)
{
    RgbImage none;
    img::ISClearLastError();
    EXPECT_FALSE(img::ISVertFlipBuf(none));
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
    // Cleared again so that the code left by the vertical flip cannot satisfy the next check.
    img::ISClearLastError();
    EXPECT_FALSE(img::ISFlipHorizontalRGB(none));
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
}

} // namespace
