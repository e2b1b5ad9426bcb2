/*
 * Tests the brightness and contrast operation, which works on the image in place. Most checks push
 * a ramp holding every level from 0 to 255 through it and read the result back as a curve, then
 * look at its ends, its middle and its direction.
 */
#include "platform/imaging/ops/brightnesscontrast.h"

#include "filterfixtures.h"
#include "platform/imaging/lasterror.h"

#include <gtest/gtest.h>

using img::RgbImage;

namespace {

// The curve read off a ramp of every level on every channel.
std::vector<int> curve(double brightness, double contrast)
{
    RgbImage im = RgbImage::create(256, 1);
    for (int k = 0; k < 256; ++k)
        im.pixel(k, 0)[0] = im.pixel(k, 0)[1] = im.pixel(k, 0)[2] = uint8_t(k);
    EXPECT_TRUE(img::ISApplyBrightnessContrastToRGB(im, brightness, contrast));
    std::vector<int> out;
    for (int k = 0; k < 256; ++k) {
        EXPECT_EQ(im.pixel(k, 0)[0], im.pixel(k, 0)[2]);
        out.push_back(im.pixel(k, 0)[0]);
    }
    return out;
}

} // namespace

TEST(BrightnessContrast, CurveEnds)
{
    // Brightness 0.2 adds 0.2 * 255 = 51, so 128 becomes 179 and 255 is clipped. Contrast -1
    // flattens everything to 128, and contrast 1 makes a hard step. The values 5 and -9 give the
    // same results as 1 and -1.
    const struct { double b, c; int at0, at128, at255; } cases[] = {
        {0, 0, 0, 128, 255},     {1, 0, 255, 255, 255},   {-1, 0, 0, 0, 0},
        {0, -1, 128, 128, 128},  {0.5, -1, 255, 255, 255}, {0, 1, 0, 255, 255},
        {0.2, 0, 51, 179, 255},  {5, 0, 255, 255, 255},    {0, -9, 128, 128, 128},
    };
    for (const auto &c : cases) {
        const std::vector<int> v = curve(c.b, c.c);
        EXPECT_EQ(v[0], c.at0) << c.b << "," << c.c;
        EXPECT_EQ(v[128], c.at128) << c.b << "," << c.c;
        EXPECT_EQ(v[255], c.at255) << c.b << "," << c.c;
    }
}

TEST(BrightnessContrast, NeutralValuesKeepTheImageAndCurvesRise)
{
    RgbImage im = filtertest::noise(50, 40);
    const RgbImage before = im;
    ASSERT_TRUE(img::ISApplyBrightnessContrastToRGB(im, 0, 0));
    EXPECT_TRUE(im == before);
    for (double c : {-0.5, 0.3, 0.9}) {
        const std::vector<int> v = curve(0.1, c);
        for (int k = 1; k < 256; ++k)
            EXPECT_GE(v[size_t(k)], v[size_t(k - 1)]) << c;
    }
    // Contrast turns the curve about the middle: levels below it go down, levels above it go up.
    const std::vector<int> steeper = curve(0, 0.5);
    EXPECT_LT(steeper[64], 64);
    EXPECT_GT(steeper[192], 192);
}

TEST(BrightnessContrast, RefusesNullImage)
{
    RgbImage none;
    EXPECT_FALSE(img::ISApplyBrightnessContrastToRGB(none, 0, 0));
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
}
