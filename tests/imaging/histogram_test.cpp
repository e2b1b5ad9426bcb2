/*
 * Compares the channel and brightness histograms with plain single-threaded counts, then checks a
 * flat picture and a null one. All selected channels are counted into one shared table of 256
 * levels.
 */
#include "platform/imaging/ops/histogram.h"

#include "filterfixtures.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/grayscale.h"

#include <gtest/gtest.h>

#include <numeric>

using img::RgbImage;

TEST(Histogram, CountsEveryChannelLikeANaiveCount)
{
    // Large enough to be split over threads.
    const RgbImage im = filtertest::noise(700, 500, 8);
    for (int mask : {1, 2, 4, 5, 7}) {
        // Left uninitialised, so the call itself has to set all 256 entries.
        uint32_t h[256];
        ASSERT_TRUE(img::ISGetRGBChannelHistogram(im, mask, h));
        uint32_t naive[256] = {};
        // Byte i belongs to channel i % 3, so mask bit 0 is red, 1 green and 2 blue. Mask 5 adds
        // red and blue together, two counts a pixel.
        for (size_t i = 0; i < im.byteSize(); ++i)
            if (mask & (1 << (i % 3)))
                ++naive[im.data()[i]];
        for (int k = 0; k < 256; ++k)
            ASSERT_EQ(h[k], naive[k]) << "mask " << mask << " level " << k;
    }
    uint32_t b[256];
    ASSERT_TRUE(img::ISGetRGBBrightnessHistogram(im, b));
    uint32_t naive[256] = {};
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            ++naive[img::lumaOf(im.pixel(x, y))];
    for (int k = 0; k < 256; ++k)
        ASSERT_EQ(b[k], naive[k]) << k;
}

TEST(Histogram, FlatColourGivesOneSpikePerChannel)
{
    const RgbImage im = RgbImage::filled(20, 10, 255, 255, 255);
    uint32_t h[256];
    ASSERT_TRUE(img::ISGetRGBChannelHistogram(im, 2, h));
    EXPECT_EQ(h[255], 200u);
    // The end is exclusive: this sums levels 0 to 254.
    EXPECT_EQ(std::accumulate(h, h + 255, 0u), 0u);
    // The table still holds 200 at level 255, so adding to it instead of overwriting would give
    // 400.
    ASSERT_TRUE(img::ISGetRGBBrightnessHistogram(im, h));
    EXPECT_EQ(h[255], 200u);
}

TEST(Histogram, NullImageGivesZeroedTableAndFalse)
{
    uint32_t h[256];
    // Non-zero filler, so the zero sum below proves that the failing call cleared the table.
    std::fill(h, h + 256, 7u);
    EXPECT_FALSE(img::ISGetRGBChannelHistogram(RgbImage(), 1, h));
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
    EXPECT_EQ(std::accumulate(h, h + 256, 0u), 0u);
    EXPECT_FALSE(img::ISGetRGBBrightnessHistogram(RgbImage(), nullptr));
}
