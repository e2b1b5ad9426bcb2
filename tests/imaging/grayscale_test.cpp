/*
 * Checks the in-place grey conversion on known colours, and that a second pass changes nothing.
 */
#include "platform/imaging/ops/grayscale.h"

#include "filterfixtures.h"
#include "platform/imaging/lasterror.h"

#include <gtest/gtest.h>

using img::RgbImage;

TEST(GrayScale, LumaOfKnownColours)
{
    // The greys agree with 0.299 R + 0.587 G + 0.114 B rounded to nearest: (10, 200, 30) gives
    // 2.99 + 117.4 + 3.42 = 123.81, so 124, where cutting off would give 123.
    const struct { uint8_t r, g, b, grey; } cases[] = {
        {0, 0, 0, 0}, {255, 255, 255, 255}, {255, 0, 0, 76}, {0, 255, 0, 150}, {0, 0, 255, 29}, {10, 200, 30, 124},
    };
    for (const auto &c : cases) {
        RgbImage im = RgbImage::filled(3, 2, c.r, c.g, c.b);
        ASSERT_TRUE(img::ISRGBToGrayScale24(im));
        EXPECT_TRUE(im == RgbImage::filled(3, 2, c.grey, c.grey, c.grey)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

TEST(GrayScale, GreyImageStaysAsItIs)
{
    RgbImage im = filtertest::noise(300, 300);
    ASSERT_TRUE(img::ISRGBToGrayScale24(im));
    const RgbImage once = im;
    ASSERT_TRUE(img::ISRGBToGrayScale24(im));
    EXPECT_TRUE(im == once);
    RgbImage none;
    EXPECT_FALSE(img::ISRGBToGrayScale24(none));
}
