/*
 * Checks sharpening as an unsharp mask, which adds to each channel a share of its difference from
 * a Gaussian blur. One test rebuilds that result in floating point from the blur, one looks at
 * both sides of a plain edge, and one expects a refusal. The caller creates the output picture,
 * and its size must match the input's.
 */
#include "platform/imaging/ops/sharpen.h"

#include "filterfixtures.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/blur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using img::RgbImage;

TEST(Sharpen, IsUnsharpMaskOfTheLevelsAmount)
{
    const RgbImage in = filtertest::noise(120, 90, 3);
    RgbImage blurred = RgbImage::create(120, 90);
    ASSERT_TRUE(img::gaussianBlur(in, blurred, 1.0));
    for (int level : {1, 20, 100}) {
        RgbImage out = RgbImage::create(120, 90);
        ASSERT_TRUE(img::ISSharpenRGB(in, out, level));
        // The amount is level / 20 rounded to the nearest 256th: level 1 gives 12.8, so 13 / 256,
        // level 20 gives 1 and level 100 gives 5.
        const double amount = std::lround(level * 256 / 20.0) / 256.0;
        int worst = 0;
        for (size_t i = 0; i < in.byteSize(); ++i) {
            const double want = std::clamp(in.data()[i] + amount * (in.data()[i] - blurred.data()[i]), 0.0, 255.0);
            // The difference is rounded to the nearest whole level, so anything under 1.5 still
            // counts as 1.
            worst = std::max(worst, int(std::abs(want - out.data()[i]) + 0.5));
        }
        EXPECT_LE(worst, 1) << level;
    }
}

TEST(Sharpen, RaisesEdgeContrastAndKeepsFlatAreas)
{
    // A vertical edge from 100 to 150: sharpening overshoots on both sides.
    RgbImage in = RgbImage::filled(40, 10, 100, 100, 100);
    for (int y = 0; y < 10; ++y)
        for (int x = 20; x < 40; ++x)
            std::fill(in.pixel(x, y), in.pixel(x, y) + 3, uint8_t(150));
    RgbImage out = RgbImage::create(40, 10);
    ASSERT_TRUE(img::ISSharpenRGB(in, out, 40));
    EXPECT_LT(out.pixel(19, 5)[0], 100);
    EXPECT_GT(out.pixel(20, 5)[0], 150);
    // Columns 2 and 37 are far from the edge: the blur equals the input there, so nothing is
    // added.
    EXPECT_EQ(out.pixel(2, 5)[0], 100);
    EXPECT_EQ(out.pixel(37, 5)[1], 150);
}

TEST(Sharpen, RefusesOutputOfAnotherSize)
{
    const RgbImage in = filtertest::noise(8, 8);
    RgbImage out = RgbImage::create(9, 8);
    EXPECT_FALSE(img::ISSharpenRGB(in, out, 10));
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
}
