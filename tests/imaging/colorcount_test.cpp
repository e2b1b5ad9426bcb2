/*
 * Checks the distinct-colour count on small pictures with known answers and on a noise picture,
 * where a std::set gives the count to match. A null picture must yield 0 and a bad-parameter
 * error.
 */
#include "platform/imaging/ops/colorcount.h"

#include "filterfixtures.h"
#include "platform/imaging/lasterror.h"

#include <gtest/gtest.h>

#include <set>

using img::RgbImage;

TEST(ColorCount, CountsDistinctColours)
{
    EXPECT_EQ(img::ISCountRGBColors(RgbImage::filled(9, 9, 1, 2, 3)), 1);
    RgbImage two = RgbImage::filled(9, 9, 0, 0, 0);
    // Only the last channel of the last pixel differs, so a scan that ends early would still count
    // 1.
    two.pixel(8, 8)[2] = 255;
    EXPECT_EQ(img::ISCountRGBColors(two), 2);
    const RgbImage noisy = filtertest::noise(200, 150);
    std::set<uint32_t> colours;
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x) {
            const uint8_t *p = noisy.pixel(x, y);
            // Each channel gets its own eight bits, so different colours never share a key.
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    EXPECT_EQ(img::ISCountRGBColors(noisy), int(colours.size()));
    // Colours that differ in one channel only, at the ends of the range.
    RgbImage edges = RgbImage::create(4, 1);
    const uint8_t px[12] = {0, 0, 0, 255, 255, 255, 0, 0, 1, 1, 0, 0};
    std::copy(px, px + 12, edges.data());
    EXPECT_EQ(img::ISCountRGBColors(edges), 4);
}

TEST(ColorCount, NullImageIsZero)
{
    EXPECT_EQ(img::ISCountRGBColors(RgbImage()), 0);
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
}
