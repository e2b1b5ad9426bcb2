/*
 * Checks the in-place swap of the first and third channels on a known colour, on noise and on a
 * null picture.
 */
#include "platform/imaging/ops/rgbtobgr.h"

#include "filterfixtures.h"

#include <gtest/gtest.h>

using img::RgbImage;

TEST(RgbToBgr, SwapsRedAndBlueAndTwiceRestores)
{
    RgbImage im = RgbImage::filled(3, 3, 0, 128, 255);
    ASSERT_TRUE(img::ISRGBToBGR(im));
    EXPECT_TRUE(im == RgbImage::filled(3, 3, 255, 128, 0));
    const RgbImage original = filtertest::noise(101, 33);
    RgbImage twice = original;
    ASSERT_TRUE(img::ISRGBToBGR(twice));
    // Rules out a swap that does nothing, which would pass the restore check too.
    EXPECT_FALSE(twice == original);
    ASSERT_TRUE(img::ISRGBToBGR(twice));
    EXPECT_TRUE(twice == original);
    RgbImage none;
    EXPECT_FALSE(img::ISRGBToBGR(none));
}
