/*
 * Checks that equalisation stretches the channels chosen by a mask over a given range of levels
 * and leaves the rest alone. The main case uses a low-contrast picture and compares the extremes
 * of each channel before and after. Others cover levels outside the range, single-level channels
 * and a reversed range.
 */
#include "platform/imaging/ops/histogramequalize.h"

#include "filterfixtures.h"
#include "platform/imaging/lasterror.h"

#include <gtest/gtest.h>

#include <algorithm>

using img::RgbImage;

namespace {

// A dull image: every channel squeezed into 100..140.
RgbImage dull()
{
    RgbImage im = filtertest::noise(90, 70, 2);
    for (size_t i = 0; i < im.byteSize(); ++i)
        im.data()[i] = uint8_t(100 + im.data()[i] % 41);
    return im;
}

// Lowest and highest level of one channel, found by stepping 3 bytes from the channel's own
// offset.
std::pair<int, int> range(const RgbImage &im, int channel)
{
    int lo = 255, hi = 0;
    for (size_t i = size_t(channel); i < im.byteSize(); i += 3) {
        lo = std::min<int>(lo, im.data()[i]);
        hi = std::max<int>(hi, im.data()[i]);
    }
    return {lo, hi};
}

} // namespace

TEST(HistogramEqualize, SpreadsTheMaskedChannelsOverLowToHigh)
{
    const RgbImage original = dull();
    const struct { int low, high, mask; } cases[] = {{0, 255, 7}, {1, 255, 5}, {50, 200, 2}, {100, 140, 1}};
    for (const auto &c : cases) {
        RgbImage im = original;
        ASSERT_TRUE(img::ISHistogramEqualizeRGB(im, c.low, c.high, c.mask));
        for (int ch = 0; ch < 3; ++ch) {
            // A masked channel must reach both ends exactly; the others keep the extremes they
            // had. Mask 5 stretches red and blue and leaves green.
            const auto want = (c.mask & (1 << ch)) ? std::make_pair(c.low, c.high) : range(original, ch);
            EXPECT_EQ(range(im, ch), want) << "channel " << ch;
        }
        // Order of levels is kept: equalisation never swaps two pixels.
        for (size_t i = 3; i < im.byteSize(); ++i) {
            // Three bytes back is the same channel of the pixel before. The check allows equality
            // because different levels may end up on the same one.
            if (original.data()[i] < original.data()[i - 3]) {
                ASSERT_LE(im.data()[i], im.data()[i - 3]);
            }
        }
    }
}

TEST(HistogramEqualize, LevelsOutsideTheRangeStay)
{
    // At this width red equals x, so row 0 holds every level from 0 to 255 once, and 60 to 90
    // picks out 31 of them.
    RgbImage im = filtertest::ramp(256, 4);
    const RgbImage original = im;
    ASSERT_TRUE(img::ISHistogramEqualizeRGB(im, 60, 90, 1));
    for (int x = 0; x < 256; ++x) {
        const int before = original.pixel(x, 0)[0];
        const int after = im.pixel(x, 0)[0];
        if (before < 60 || before > 90) {
            EXPECT_EQ(after, before);
        } else {
            EXPECT_TRUE(after >= 60 && after <= 90);
        }
    }
}

TEST(HistogramEqualize, SingleLevelAndBadRange)
{
    // One level per channel leaves nothing to spread, so each must stay where it is and not move
    // to 0 or 255.
    RgbImage flat = RgbImage::filled(10, 10, 7, 70, 170);
    const RgbImage before = flat;
    ASSERT_TRUE(img::ISHistogramEqualizeRGB(flat, 0, 255, 7));
    EXPECT_TRUE(flat == before);
    EXPECT_FALSE(img::ISHistogramEqualizeRGB(flat, 200, 100, 7));
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
}
