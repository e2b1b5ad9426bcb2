/*
 * Checks colour replacement within a tolerance by comparing one call with a slow loop that
 * replaces the colours of the cube one at a time. Exact matching and the refusal of a negative
 * tolerance are checked separately.
 */
#include "platform/imaging/ops/colorreplace.h"

#include "filterfixtures.h"
#include "platform/imaging/lasterror.h"

#include <gtest/gtest.h>

using img::RgbImage;

namespace {

// Red goes in the lowest byte: packed(1, 2, 3) is 0x030201.
uint32_t packed(int r, int g, int b)
{
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}

// The classic way: one exact replacement per colour of the clipped cube, red outermost.
void perColour(RgbImage &im, int r0, int g0, int b0, uint32_t fresh, int t)
{
    // The order of the steps doesn't matter. A pixel already changed to fresh can match again only
    // when the loop reaches fresh itself, and that step replaces it with the same colour.
    for (int r = r0 - t; r <= r0 + t; ++r)
        for (int g = g0 - t; g <= g0 + t; ++g)
            for (int b = b0 - t; b <= b0 + t; ++b)
                if (r >= 0 && r <= 255 && g >= 0 && g <= 255 && b >= 0 && b <= 255)
                    img::ISColorReplaceRGB(im, packed(r, g, b), fresh);
}

} // namespace

TEST(ColorReplace, OnePassEqualsOneReplacementPerColourOfTheCube)
{
    // Few levels, so that many pixels fall in the cubes; new colours inside the cube too.
    RgbImage base = filtertest::noise(60, 40, 5);
    // Leaves the eight even levels 0, 2, ... 14 in each channel.
    for (size_t i = 0; i < base.byteSize(); ++i)
        base.data()[i] = uint8_t(base.data()[i] % 8 * 2);
    // The cube around 0 with tolerance 1 reaches below the range and must be clipped. Around 8
    // with tolerance 9 it spans -1 to 17, so every pixel changes.
    const struct { int r, g, b, t; uint32_t fresh; } cases[] = {
        {4, 4, 4, 0, packed(200, 0, 0)}, {0, 0, 0, 1, packed(1, 1, 1)}, {6, 2, 8, 2, packed(6, 2, 8)},
        {14, 14, 14, 3, packed(0, 255, 0)}, {8, 8, 8, 9, packed(9, 9, 9)},
    };
    for (const auto &c : cases) {
        RgbImage fast = base, slow = base;
        ASSERT_TRUE(img::ISColorReplaceRGB(fast, packed(c.r, c.g, c.b), c.fresh, c.t));
        perColour(slow, c.r, c.g, c.b, c.fresh, c.t);
        EXPECT_TRUE(fast == slow) << c.r << "," << c.g << "," << c.b << " t " << c.t;
        EXPECT_FALSE(fast == base) << "the case must change something";
    }
}

TEST(ColorReplace, ToleranceZeroChangesOnlyTheExactColour)
{
    RgbImage im = RgbImage::filled(4, 1, 10, 20, 30);
    // One step away in a single channel is enough to escape a replacement with the default
    // tolerance.
    im.pixel(1, 0)[2] = 31;
    ASSERT_TRUE(img::ISColorReplaceRGB(im, packed(10, 20, 30), packed(1, 2, 3)));
    EXPECT_EQ(im.pixel(0, 0)[0], 1);
    EXPECT_EQ(im.pixel(1, 0)[0], 10);
    EXPECT_EQ(im.pixel(1, 0)[2], 31);
    EXPECT_FALSE(img::ISColorReplaceRGB(im, 0, 0, -1));
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
}
