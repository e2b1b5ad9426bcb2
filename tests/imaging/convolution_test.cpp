/*
 * Checks the convolution filter against a plain double-precision version that visits all 49
 * weights for each channel. The kernels cover a box, a zero-sum and a lopsided one, at several
 * blend levels. Further tests cover settings that must leave the picture unchanged, huge weights
 * and refused arguments.
 */
#include "platform/imaging/ops/convolution.h"

#include "filterfixtures.h"
#include "platform/imaging/lasterror.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using img::RgbImage;

namespace {

// Computes p + level * (s / d - p) per channel, where p is the old value, s the weighted sum and d
// the divisor. Level 0.5 goes halfway to the filtered value, 2 goes twice as far, and -1 moves
// away from it.
RgbImage reference(const RgbImage &in, const std::vector<double> &k, double level)
{
    double sum = 0;
    for (double v : k)
        sum += v;
    // A kernel whose weights cancel, such as the Laplacian, has no usable sum, so it is divided by
    // 1 instead.
    const double d = std::abs(sum) < 1e-9 ? 1 : sum;
    RgbImage out = RgbImage::create(in.width(), in.height());
    for (int y = 0; y < in.height(); ++y)
        for (int x = 0; x < in.width(); ++x)
            for (int c = 0; c < 3; ++c) {
                double s = 0;
                for (int i = 0; i < 7; ++i)
                    for (int j = 0; j < 7; ++j)
                        s += k[size_t(i * 7 + j)]
                             * in.pixel(std::clamp(x + j - 3, 0, in.width() - 1),
                                        std::clamp(y + i - 3, 0, in.height() - 1))[c];
                const double p = in.pixel(x, y)[c];
                // Rounding and clamping come before the narrowing to a byte, as a value of 260
                // would otherwise wrap to 4.
                out.pixel(x, y)[c] = uint8_t(std::clamp(std::lround(p + level * (s / d - p)), 0L, 255L));
            }
    return out;
}

// Calls f with offsets from the centre, -3 to 3, row first, and stores the weights row by row.
std::vector<double> kernel(double (*f)(int i, int j))
{
    std::vector<double> k(49);
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
            k[size_t(i * 7 + j)] = f(i - 3, j - 3);
    return k;
}

} // namespace

TEST(Convolution, DividesBySumAndBlendsByLevel)
{
    const std::vector<double> box = kernel([](int, int) { return 1.0; });
    const std::vector<double> laplace = kernel([](int i, int j) { return i == 0 && j == 0 ? 8.0 : (std::abs(i) <= 1 && std::abs(j) <= 1 ? -1.0 : 0.0); });
    // The weights sum to 49 and differ between rows and columns, so a transposed or mirrored
    // kernel would show up.
    const std::vector<double> skew = kernel([](int i, int j) { return double(i + 2 * j + 1); });
    const struct { const std::vector<double> *k; double level; } cases[] = {
        {&box, 1}, {&box, 0.5}, {&box, 2}, {&laplace, 1}, {&skew, 1}, {&laplace, -1},
    };
    const RgbImage in = filtertest::noise(140, 260, 4);
    for (const auto &c : cases) {
        RgbImage out = RgbImage::create(in.width(), in.height());
        ASSERT_TRUE(img::ISApplyConvolutionFilterToRGB(in, out, 7, 7, c.k->data(), c.level));
        // Allows one level of difference for rounding.
        EXPECT_LE(filtertest::maxDifference(out, reference(in, *c.k, c.level)), 1) << c.level;
    }
}

TEST(Convolution, LevelZeroAndCentreKernelKeepTheImage)
{
    const std::vector<double> box = kernel([](int, int) { return 1.0; });
    // The single weight 3 is divided by the sum 3, which gives each pixel back exactly.
    const std::vector<double> centre = kernel([](int i, int j) { return i == 0 && j == 0 ? 3.0 : 0.0; });
    const RgbImage in = filtertest::noise(20, 30);
    RgbImage a = RgbImage::create(20, 30), b = RgbImage::create(20, 30);
    ASSERT_TRUE(img::ISApplyConvolutionFilterToRGB(in, a, 7, 7, box.data(), 0));
    ASSERT_TRUE(img::ISApplyConvolutionFilterToRGB(in, b, 7, 7, centre.data(), 1));
    EXPECT_TRUE(a == in);
    EXPECT_TRUE(b == in);
}

TEST(Convolution, InfiniteResultsDoNotBreakTheImage)
{
    std::vector<double> k(49, 0.0);
    // The two weights cancel, so no large divisor tames the sum, which can reach about 2.55e302.
    // Only the success of the call is checked, not the pixels.
    k[0] = 1e300;
    k[48] = -1e300;
    const RgbImage in = filtertest::noise(9, 9);
    RgbImage out = RgbImage::create(9, 9);
    EXPECT_TRUE(img::ISApplyConvolutionFilterToRGB(in, out, 7, 7, k.data(), 1));
}

TEST(Convolution, RefusesBadKernelSizes)
{
    const std::vector<double> k(49, 1.0);
    const RgbImage in = filtertest::noise(9, 9);
    RgbImage out = RgbImage::create(9, 9);
    // An even width, a zero height and a width of 17 are each refused. Clearing the error in every
    // round keeps an earlier code from passing for a new one.
    for (auto [w, h] : {std::pair{6, 7}, {7, 0}, {17, 1}}) {
        img::ISClearLastError();
        EXPECT_FALSE(img::ISApplyConvolutionFilterToRGB(in, out, w, h, k.data(), 1)) << w << "x" << h;
        EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
    }
    EXPECT_FALSE(img::ISApplyConvolutionFilterToRGB(in, out, 7, 7, nullptr, 1));
}
