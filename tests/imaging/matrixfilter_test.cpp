/*
 * Compares a 3 x 3 weighted-sum filter with a plain reference that works pixel by pixel in reading
 * order. The reference defines what the channel mask, the zeroing of unselected channels, the
 * factor and feedback mean. Further tests check feedback and the identity kernel without it, and
 * that bad arguments are refused.
 */
#include "platform/imaging/ops/matrixfilter.h"

#include "filterfixtures.h"
#include "platform/imaging/lasterror.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using img::RgbImage;

namespace {

// Rounds before clamping and clamps before narrowing, so -3.2 gives 0 and 300 gives 255 instead of
// wrapping.
uint8_t level(double v)
{
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

// Reading-order reference: feedback reads from the image being written.
RgbImage reference(const RgbImage &in, int mask, bool zero, bool feedback, double factor, const double m[9])
{
    // Starting from a copy keeps unselected channels when they are not zeroed, and gives feedback
    // the source value wherever nothing has been written yet.
    RgbImage out = in;
    const RgbImage &src = in;
    // A factor of 0 means no division; the box kernel with factor 0 adds up nine full values.
    const double f = factor == 0 ? 1 : factor;
    for (int y = 0; y < in.height(); ++y)
        for (int x = 0; x < in.width(); ++x)
            for (int c = 0; c < 3; ++c) {
                if (!(mask & (1 << c))) {
                    if (zero)
                        out.pixel(x, y)[c] = 0;
                    continue;
                }
                double s = 0;
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) {
                        // Neighbours outside the picture repeat its edge: at x = 0 the left column
                        // of the kernel reads x = 0 again.
                        const int sx = std::clamp(x + j - 1, 0, in.width() - 1);
                        const int sy = std::clamp(y + i - 1, 0, in.height() - 1);
                        // With feedback the row above and the left neighbour are already filtered,
                        // while the pixel itself and those after it are still the source's. The
                        // visiting order is therefore part of the result.
                        s += m[i * 3 + j] / f * (feedback ? out : src).pixel(sx, sy)[c];
                    }
                out.pixel(x, y)[c] = level(s);
            }
    return out;
}

} // namespace

TEST(MatrixFilter, MatchesTheWeightedSumForEveryFlagCombination)
{
    const double sharpen[9] = {0, -1, 0, -1, 5, -1, 0, -1, 0};
    const double box[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    const double emboss[9] = {-2, -1, 0, -1, 1, 1, 0, 1, 2};
    const struct { const double *m; double factor; int mask; bool zero, feedback; } cases[] = {
        {sharpen, 1, 7, false, false}, {box, 9, 7, false, false}, {box, 0, 2, false, false},
        {box, 9, 2, true, false},      {emboss, 1, 5, true, false}, {box, 9, 7, false, true},
        {sharpen, 1, 1, true, true},   {emboss, -2, 3, false, false}, {box, 9, 0, true, false},
    };
    const RgbImage in = filtertest::noise(230, 170, 9);
    for (const auto &c : cases) {
        RgbImage out = RgbImage::create(in.width(), in.height());
        ASSERT_TRUE(img::ISApplyMatrixToRGB(in, out, c.mask, c.zero, c.feedback, c.factor, c.m));
        // One level of difference is allowed for rounding.
        EXPECT_LE(filtertest::maxDifference(out, reference(in, c.mask, c.zero, c.feedback, c.factor, c.m)), 1)
            << "mask " << c.mask << " zero " << c.zero << " feedback " << c.feedback;
    }
}

TEST(MatrixFilter, FeedbackReadsPixelsAlreadyWritten)
{
    // With a kernel that takes the left neighbour, feedback carries the first column along the
    // row; without it each pixel takes its own left neighbour only.
    const double left[9] = {0, 0, 0, 1, 0, 0, 0, 0, 0};
    RgbImage in = filtertest::ramp(16, 4);
    RgbImage plain = RgbImage::create(16, 4), fed = RgbImage::create(16, 4);
    ASSERT_TRUE(img::ISApplyMatrixToRGB(in, plain, 7, 0, 0, 1, left));
    ASSERT_TRUE(img::ISApplyMatrixToRGB(in, fed, 7, 0, 1, 1, left));
    EXPECT_EQ(plain.pixel(5, 1)[0], in.pixel(4, 1)[0]);
    // Column 0 reads itself through the repeated edge, column 1 reads the new column 0, and so on
    // to the end of the row.
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(fed.pixel(x, 1)[0], in.pixel(0, 1)[0]) << x;
}

TEST(MatrixFilter, IdentityKeepsTheImageAndTheSourceIsNotChanged)
{
    const double identity[9] = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    const RgbImage in = filtertest::noise(33, 21);
    const RgbImage before = in;
    RgbImage out = RgbImage::create(33, 21);
    ASSERT_TRUE(img::ISApplyMatrixToRGB(in, out, 7, 0, 0, 1, identity));
    EXPECT_TRUE(out == in);
    EXPECT_TRUE(in == before);
}

TEST(MatrixFilter, RefusesBadArguments)
{
    const double m[9] = {};
    const RgbImage in = filtertest::noise(5, 5);
    // One row short of the source; the null kernel is tried below with a matching size, so each
    // refusal has a single cause.
    RgbImage out = RgbImage::create(5, 4);
    EXPECT_FALSE(img::ISApplyMatrixToRGB(in, out, 7, 0, 0, 1, m));
    RgbImage good = RgbImage::create(5, 5);
    EXPECT_FALSE(img::ISApplyMatrixToRGB(in, good, 7, 0, 0, 1, nullptr));
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
}
