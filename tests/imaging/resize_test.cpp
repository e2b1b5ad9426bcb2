/*
 * Checks the RGB resizer through its public call alone. Equal sizes must copy, flat colours must
 * survive a change of scale, shrinking must average by covered area and enlarging must interpolate
 * between pixel centres. Sizes it can't make must give a null picture and set the last error.
 * Noise supplies content where many values matter, hand-set pixels where the result can be worked
 * out on paper.
 */
#include "platform/imaging/ops/resize.h"

#include "platform/imaging/lasterror.h"
#include "tests/common/testimages.h"

#include <gtest/gtest.h>

#include <cstdlib>

using img::RgbImage;

namespace {

RgbImage noise(int w, int h, unsigned seed)
{
    return testimages::randNoise(w, h, seed);
}

TEST(Resize, SameSizeIsAnExactCopy)
{
    const RgbImage src = noise(37, 19, 1);
    EXPECT_EQ(img::ISResizeRGB(src, 37, 19), src);
}

// Source size, then requested size. The refusal test reuses the type but takes only the requested
// size from it.
struct SizeCase {
    int w, h, newWidth, newHeight;
};

class FlatResizeTest : public ::testing::TestWithParam<SizeCase> {};

// Rounding of the weights must never shift a flat colour, in either direction, on any axis.
TEST_P(FlatResizeTest, FlatColourStaysFlat)
{
    const SizeCase c = GetParam();
    // A weight sum slightly under one would pull 255 down to 254, while 128 has room to drift
    // either way.
    const RgbImage src = RgbImage::filled(c.w, c.h, 255, 1, 128);
    const RgbImage out = img::ISResizeRGB(src, c.newWidth, c.newHeight);
    ASSERT_FALSE(out.isNull());
    ASSERT_EQ(out.width(), c.newWidth);
    ASSERT_EQ(out.height(), c.newHeight);
    EXPECT_EQ(out, RgbImage::filled(c.newWidth, c.newHeight, 255, 1, 128));
}

// Covers whole and fractional ratios, a single pixel as target and as source, one axis growing
// while the other shrinks (3 x 7 to 1000 x 2), and changes of a single pixel (999 to 998, 13 to
// 14).
INSTANTIATE_TEST_SUITE_P(Sizes, FlatResizeTest,
                         ::testing::Values(SizeCase{640, 480, 100, 75}, SizeCase{640, 480, 67, 50},
                                           SizeCase{10, 10, 1, 1}, SizeCase{1, 1, 50, 500},
                                           SizeCase{3, 7, 1000, 2}, SizeCase{999, 13, 998, 14},
                                           SizeCase{100, 300, 27, 80}));

TEST(Resize, HalvingAveragesEachBlock)
{
    const RgbImage src = noise(8, 6, 7);
    const RgbImage out = img::ISResizeRGB(src, 4, 3);
    ASSERT_FALSE(out.isNull());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            for (int k = 0; k < 3; ++k) {
                // At exactly half size each destination pixel covers four whole source pixels: (3,
                // 2) takes columns 6 and 7 of rows 4 and 5.
                const int sum = src.pixel(2 * x, 2 * y)[k] + src.pixel(2 * x + 1, 2 * y)[k]
                                + src.pixel(2 * x, 2 * y + 1)[k] + src.pixel(2 * x + 1, 2 * y + 1)[k];
                EXPECT_NEAR(out.pixel(x, y)[k], sum / 4.0, 1.0) << x << "," << y << " channel " << k;
            }
}

TEST(Resize, ShrinkingByAThirdCoversFractionalPixels)
{
    // Source 3 pixels 0, 90, 255 onto 2: each covers 1.5 pixels.
    RgbImage src = RgbImage::create(3, 1);
    const uint8_t values[3] = {0, 90, 255};
    for (int x = 0; x < 3; ++x)
        src.pixel(x, 0)[0] = src.pixel(x, 0)[1] = src.pixel(x, 0)[2] = values[x];
    const RgbImage out = img::ISResizeRGB(src, 2, 1);
    // (0 + 45) / 1.5 = 30: the first pixel whole and half of the middle one.
    EXPECT_NEAR(out.pixel(0, 0)[0], (0 + 0.5 * 90) / 1.5, 1.0);
    // (45 + 255) / 1.5 = 200: the other half of the middle pixel and the last one whole.
    EXPECT_NEAR(out.pixel(1, 0)[0], (0.5 * 90 + 255) / 1.5, 1.0);
}

TEST(Resize, EnlargingInterpolatesBetweenCentres)
{
    RgbImage src = RgbImage::create(2, 1);
    memset(src.pixel(0, 0), 0, 3);
    memset(src.pixel(1, 0), 255, 3);
    const RgbImage out = img::ISResizeRGB(src, 4, 1);
    ASSERT_FALSE(out.isNull());
    // Destination centres fall at source positions -0.25, 0.25, 0.75 and 1.25. The outer two are
    // held at the end pixels, the inner two give 63.75 and 191.25.
    const int expected[4] = {0, 64, 191, 255};
    for (int x = 0; x < 4; ++x)
        EXPECT_NEAR(out.pixel(x, 0)[0], expected[x], 1) << x;
}

TEST(Resize, LargeImageKeepsItsMeanWhenShrunk)
{
    const RgbImage src = noise(1200, 900, 3);
    const RgbImage out = img::ISResizeRGB(src, 120, 90);
    ASSERT_FALSE(out.isNull());
    auto mean = [](const RgbImage &image) {
        double sum = 0;
        for (size_t i = 0; i < image.byteSize(); ++i)
            sum += image.data()[i];
        return sum / double(image.byteSize());
    };
    // Single errors of either sign cancel in the mean, so this catches a steady bias that a
    // tolerance of one level per pixel would let through.
    EXPECT_NEAR(mean(out), mean(src), 0.5);
}

TEST(Resize, RefusesEmptyOrNullInput)
{
    const RgbImage src = noise(4, 4, 2);
    const SizeCase bad[] = {{4, 4, 0, 4}, {4, 4, 4, 0}, {4, 4, -1, 3}, {4, 4, 1 << 21, 1}};
    for (const SizeCase &c : bad) {
        // Cleared for each case, or the error left by the one before would satisfy the check
        // below.
        img::ISClearLastError();
        EXPECT_TRUE(img::ISResizeRGB(src, c.newWidth, c.newHeight).isNull()) << c.newWidth << "x" << c.newHeight;
        EXPECT_NE(img::ISGetLastError(), img::IS_ERR_OK);
    }
    EXPECT_TRUE(img::ISResizeRGB(RgbImage(), 2, 2).isNull());
}

} // namespace
