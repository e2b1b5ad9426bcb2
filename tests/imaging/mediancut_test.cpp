/*
 * Checks that reduction leaves at most 256 colours and its source untouched, returns a picture
 * already within that limit unchanged, and refuses an output of another size.
 */
#include "platform/imaging/ops/mediancut.h"

#include "filterfixtures.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/colorcount.h"

#include <gtest/gtest.h>

using img::RgbImage;

TEST(MedianCut, ReducesToAtMost256ColoursAndKeepsTheSource)
{
    const RgbImage in = filtertest::noise(120, 80);
    const RgbImage before = in;
    RgbImage out = RgbImage::create(120, 80);
    ASSERT_TRUE(img::ISMedianCutRGB(in, out));
    EXPECT_LE(img::ISCountRGBColors(out), 256);
    // The lower bound catches a result collapsed to a handful of colours, which would pass the
    // limit above.
    EXPECT_GT(img::ISCountRGBColors(out), 16);
    EXPECT_TRUE(in == before);
}

TEST(MedianCut, FewColoursComeBackUnchanged)
{
    RgbImage in = filtertest::ramp(16, 16); // 256 pixels, so at most 256 colours
    RgbImage out = RgbImage::create(16, 16);
    ASSERT_TRUE(img::ISMedianCutRGB(in, out));
    EXPECT_TRUE(out == in);
    RgbImage wrong = RgbImage::create(3, 3);
    EXPECT_FALSE(img::ISMedianCutRGB(in, wrong));
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
}
