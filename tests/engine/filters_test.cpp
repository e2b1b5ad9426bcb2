/*
 * Calls the filter routines directly, without the command layer above them. Some return a new
 * image and must leave their source alone, while others write into the image they are given. Tiny
 * pictures of known colours are used where the exact result can be worked out, and noise where
 * only sizes, colour counts or a round trip matter. Input that a routine cannot use shows as a
 * null image or as false.
 */
#include "engine/filters.h"

#include "platform/imaging/ops/colorcount.h"
#include "tests/common/testimages.h"

#include <gtest/gtest.h>

#include <functional>

using img::RgbImage;
using rt::Value;

namespace {

RgbImage noise(int w, int h, uint32_t seed = 1)
{
    return testimages::noise(w, h, seed);
}

RgbImage onePixel(uint8_t r, uint8_t g, uint8_t b)
{
    return RgbImage::filled(1, 1, r, g, b);
}

// Only the centre weight is 1 and the divisor is 1.0, so the matrix itself leaves pixels as they
// are. What changes in the result comes from the flags.
Value matrix(bool red, bool green, bool blue, bool zero)
{
    return Value::array({Value::array({0, 0, 0, 0, 1, 0, 0, 0, 0}), red, green, blue, zero, false, 1.0});
}

} // namespace

TEST(Filters, InversionsOfOnePixel)
{
    // An inverted channel is 255 - v, so the start colour (0, 128, 255) becomes (255, 127, 0). The
    // single-channel routines must change their own channel and keep the other two.
    const struct { void (*invert)(RgbImage &); uint8_t r, g, b; } cases[] = {
        {INVERTALLCOLORS, 255, 127, 0}, {INVERTREDCOLOR, 255, 128, 255},
        {INVERTGREENCOLOR, 0, 127, 255}, {INVERTBLUECOLOR, 0, 128, 0},
    };
    for (const auto &c : cases) {
        RgbImage im = onePixel(0, 128, 255);
        c.invert(im);
        EXPECT_TRUE(im == onePixel(c.r, c.g, c.b)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

TEST(Filters, InversionsTwiceGiveBackTheImage)
{
    const RgbImage original = noise(97, 61);
    for (auto invert : {INVERTALLCOLORS, INVERTREDCOLOR, INVERTGREENCOLOR, INVERTBLUECOLOR}) {
        RgbImage im = original;
        invert(im);
        // Shows that the first call did something; a routine with no effect would otherwise pass
        // the check after the second call.
        EXPECT_FALSE(im == original);
        invert(im);
        EXPECT_TRUE(im == original);
    }
}

TEST(Filters, NewImageRoutinesLeaveTheSourceAndKeepTheSize)
{
    const RgbImage source = noise(40, 30);
    // Has the right outer shape but no coefficients at all, for the refusal at the end of the
    // test.
    const Value conv = Value::array({Value::arrayOfSize(0), 1.0});
    Value kernel = Value::array();
    for (int i = 0; i < 99; ++i)
        kernel.append(i < 49 ? Value(1) : Value());
    // std::function gives the lambdas, which all have different types, one common type for the
    // loop; the last of them also carries the kernel along.
    const std::function<RgbImage(const RgbImage &)> routines[] = {
        [](const RgbImage &im) { return BLURIMAGE(im, 10); },
        [](const RgbImage &im) { return SHARPENIMAGEBE(im, 10); },
        [](const RgbImage &im) { return APPLYMEDIANCUT(im); },
        [](const RgbImage &im) { return APPLYFILTERBE(im, matrix(true, true, true, false)); },
        // A stored convolution filter of 99 places, of which the first 49 are the kernel.
        [kernel](const RgbImage &im) { return APPLYCONVFILTER(im, Value::array({kernel, 1.0})); },
    };
    for (const auto &routine : routines) {
        const RgbImage before = source;
        const RgbImage out = routine(source);
        ASSERT_FALSE(out.isNull());
        EXPECT_EQ(out.width(), 40);
        EXPECT_EQ(out.height(), 30);
        EXPECT_TRUE(source == before);
    }
    // A null source or a filter of the wrong shape gives a null image.
    EXPECT_TRUE(BLURIMAGE(RgbImage(), 5).isNull());
    EXPECT_TRUE(APPLYCONVFILTER(source, conv).isNull()) << "fewer than 49 coefficients";
    EXPECT_TRUE(APPLYFILTERBE(source, Value::array({1, 2})).isNull());
}

TEST(Filters, MatrixFilterChannelFlagsChooseTheChannels)
{
    // Identity matrix with the zero flag: the channels left out become 0, those in stay.
    const RgbImage source = RgbImage::filled(3, 3, 10, 20, 30);
    // wr, wg and wb are the expected colour: with red and blue chosen, (10, 20, 30) becomes (10,
    // 0, 30).
    const struct { bool r, g, b; uint8_t wr, wg, wb; } cases[] = {
        {false, true, false, 0, 20, 0}, {true, true, true, 10, 20, 30}, {false, false, false, 0, 0, 0},
        {true, false, true, 10, 0, 30},
    };
    for (const auto &c : cases) {
        const RgbImage out = APPLYFILTERBE(source, matrix(c.r, c.g, c.b, true));
        EXPECT_TRUE(out == RgbImage::filled(3, 3, c.wr, c.wg, c.wb)) << c.r << c.g << c.b;
    }
    // One bit for each channel. Green is 2 and all three together are 7, which leaves 1 and 4 for
    // the other two.
    EXPECT_EQ(channelMask(false, true, false), 2);
    EXPECT_EQ(channelMask(true, true, true), 7);
    EXPECT_EQ(channelMask(false, false, false), 0);
}

TEST(Filters, ReplaceColorCoversTheClippedCube)
{
    // Every colour of a 5 x 5 x 5 grid around (1, 1, 1); tolerance 1 hits levels 0..2.
    RgbImage im = RgbImage::create(125, 1);
    // Reads i as a three-digit number in base 5, so each colour of the grid occurs once: 37 gives
    // 37 / 25 = 1, 37 / 5 % 5 = 2 and 37 % 5 = 2.
    for (int i = 0; i < 125; ++i) {
        uint8_t *p = im.pixel(i, 0);
        p[0] = uint8_t(i / 25);
        p[1] = uint8_t(i / 5 % 5);
        p[2] = uint8_t(i % 5);
    }
    const RgbImage before = im;
    // The call asks for black with tolerance 2. The range -2 to 2 is cut off at 0, which leaves
    // levels 0 to 2 in each channel, so 3 x 3 x 3 = 27 of the 125 pixels turn white.
    ASSERT_TRUE(REPLACECOLORBE(im, 0, 0, 0, 0xffffff, 2));
    for (int i = 0; i < 125; ++i) {
        const uint8_t *was = before.pixel(i, 0);
        const bool inside = was[0] <= 2 && was[1] <= 2 && was[2] <= 2;
        // Grid levels end at 4, so 255 can only come from the replacement.
        EXPECT_EQ(im.pixel(i, 0)[0], inside ? 255 : was[0]) << i;
    }
    // A negative tolerance is refused.
    EXPECT_FALSE(REPLACECOLORBE(im, 0, 0, 0, 0, -1));
}

TEST(Filters, ColourDepthSetsTheColourCount)
{
    const RgbImage source = noise(64, 64, 4);
    // given goes in through the count argument and count is what must stand there afterwards.
    // Codes 1 to 4 overwrite it, so 99 becomes 2 for code 1, while code 6 keeps it. For code 6 the
    // palette is still held within 2 to 256, so 1000 reduces to at most 256 colours and -4 to at
    // most 2.
    const struct { long long code; int given; int count; int atMost; } cases[] = {
        {1, 99, 2, 2}, {2, 0, 16, 16}, {3, 0, 64, 64}, {4, 0, 256, 256}, {6, 5, 5, 5},
        // Stored counts outside 2..256 stay in the count but reduce within the palette.
        {6, 1000, 1000, 256}, {6, 0, 0, 2}, {6, -4, -4, 2},
    };
    for (const auto &c : cases) {
        RgbImage im = source;
        int count = c.given;
        EXPECT_TRUE(CHANGECOLORDEPTH(im, c.code, count)) << c.code;
        EXPECT_EQ(count, c.count) << c.code;
        EXPECT_LE(img::ISCountRGBColors(im), c.atMost) << c.code << " " << c.given;
    }
    RgbImage im = source;
    int count = 77;
    // Code 5 keeps the pixels and reports 0 as its count.
    EXPECT_TRUE(CHANGECOLORDEPTH(im, 5, count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(im == source);
}

TEST(Filters, EqualizeAndBrightnessAndGreyWorkInPlace)
{
    // Red has just two levels, 90 in one pixel and 100 in the other fifteen. Equalizing over 0 to
    // 255 spreads them to the two ends, and green stays at 100 because only the red flag is set.
    RgbImage im = RgbImage::filled(4, 4, 100, 100, 100);
    im.pixel(0, 0)[0] = 90;
    ASSERT_TRUE(HISTOGRAMEQUALIZE(im, 0, 255, true, false, false));
    EXPECT_EQ(im.pixel(0, 0)[0], 0);
    EXPECT_EQ(im.pixel(1, 0)[0], 255);
    EXPECT_EQ(im.pixel(1, 0)[1], 100);
    // Full brightness lifts every channel to 255, including the red value that equalizing had just
    // set to 0.
    ASSERT_TRUE(CHANGEBRIGHTNESSCONTRAST(im, 1.0, 0.0));
    EXPECT_TRUE(im == RgbImage::filled(4, 4, 255, 255, 255));
    RgbImage colour = onePixel(255, 0, 0);
    ASSERT_TRUE(APPLYGRAYSCALE(colour));
    // 76 fits the common luma weight for red: 0.299 x 255 is 76.2.
    EXPECT_TRUE(colour == onePixel(76, 76, 76));
}
