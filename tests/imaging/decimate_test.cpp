/*
 * Checks the resizer that averages blocks of pixels when shrinking and repeats pixels when
 * growing. Exact averages are computed by hand for even blocks, while a parameterised test uses
 * flat colours for sizes that don't divide evenly. Bad sizes and a null picture must give a null
 * result.
 */
#include "platform/imaging/ops/decimate.h"

#include "platform/imaging/lasterror.h"
#include "tests/common/testimages.h"

#include <gtest/gtest.h>

using img::RgbImage;

namespace {

RgbImage noise(int w, int h, unsigned seed)
{
    return testimages::randNoise(w, h, seed);
}

TEST(Decimate, EachPixelIsTheRoundedAverageOfItsBlock)
{
    // Going from 9 x 6 to 3 x 2 makes each block exactly 3 x 3.
    const RgbImage src = noise(9, 6, 5);
    const RgbImage out = img::ISDecimateRGB(src, 3, 2);
    ASSERT_FALSE(out.isNull());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            for (int k = 0; k < 3; ++k) {
                int sum = 0;
                for (int dy = 0; dy < 3; ++dy)
                    for (int dx = 0; dx < 3; ++dx)
                        sum += src.pixel(3 * x + dx, 3 * y + dy)[k];
                // Adding 4 before dividing by 9 rounds to nearest: a sum of 13 gives 17 / 9 = 1,
                // and 14 gives 18 / 9 = 2.
                EXPECT_EQ(out.pixel(x, y)[k], (sum + 4) / 9) << x << "," << y;
            }
}

struct BoxCase {
    int w, h, newWidth, newHeight;
};

class DecimateSizeTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(DecimateSizeTest, FlatColourAnySize)
{
    const BoxCase c = GetParam();
    const RgbImage out = img::ISDecimateRGB(RgbImage::filled(c.w, c.h, 9, 99, 199), c.newWidth, c.newHeight);
    ASSERT_FALSE(out.isNull());
    // The average of a flat block is its colour however the block is cut, so the expected picture
    // needs no knowledge of the block borders.
    EXPECT_EQ(out, RgbImage::filled(c.newWidth, c.newHeight, 9, 99, 199));
}

// Uneven blocks, a single pixel, and axes that grow (pixels repeated).
INSTANTIATE_TEST_SUITE_P(Sizes, DecimateSizeTest,
                         ::testing::Values(BoxCase{600, 400, 100, 67}, BoxCase{101, 7, 10, 3}, BoxCase{5, 5, 1, 1},
                                           BoxCase{1, 10000, 1, 100}, BoxCase{2, 3, 5, 7}, BoxCase{3000, 2, 100, 4}));

TEST(Decimate, GrowingAxisRepeatsPixels)
{
    const RgbImage src = noise(2, 1, 11);
    const RgbImage out = img::ISDecimateRGB(src, 4, 2);
    ASSERT_FALSE(out.isNull());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(0, memcmp(out.pixel(x, y), src.pixel(x / 2, 0), 3)) << x << "," << y;
}

TEST(Decimate, RefusesEmptyOrNullInput)
{
    const RgbImage src = noise(4, 4, 2);
    img::ISClearLastError();
    EXPECT_TRUE(img::ISDecimateRGB(src, 0, 3).isNull());
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
    EXPECT_TRUE(img::ISDecimateRGB(src, 3, -2).isNull());
    EXPECT_TRUE(img::ISDecimateRGB(RgbImage(), 3, 3).isNull());
}

} // namespace
