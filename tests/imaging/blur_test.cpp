/*
 * Tests img::ISBlurRGB against a plain double-precision Gaussian computed here, on noise pictures
 * of many shapes. Level L stands for a sigma of 0.4 + L / 10, and results may differ from the
 * reference by one level. The other tests need no reference: they check that flat pictures stay
 * flat, that higher levels smooth more, that bad images are refused, and that the number of worker
 * threads does not change a single byte.
 */
#include "platform/imaging/ops/blur.h"

#include "filterfixtures.h"
#include "platform/imaging/lasterror.h"
#include "platform/runtime/workpool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using img::RgbImage;

namespace {

// Straightforward separable Gaussian in doubles, edges repeated: what the fixed-point ring
// buffer must match within one level.
RgbImage referenceBlur(const RgbImage &in, double sigma)
{
    // The kernel reaches three sigma to each side, rounded up. Level 1 has sigma 0.5, so r is 2
    // and there are 5 weights; level 100 has sigma 10.4, so r is 32 and there are 65.
    const int r = std::max(1, int(std::ceil(3 * sigma)));
    std::vector<double> w(size_t(2 * r + 1));
    double sum = 0;
    for (int i = -r; i <= r; ++i)
        sum += w[size_t(i + r)] = std::exp(-double(i * i) / (2 * sigma * sigma));
    // Scaling the weights to a sum of one makes up for the cut-off tails, which would otherwise
    // darken the picture.
    for (double &x : w)
        x /= sum;
    const int W = in.width(), H = in.height();
    // The first pass is kept in doubles, so rounding happens just once, at the end.
    std::vector<double> mid(size_t(W) * H * 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c) {
                double a = 0;
                for (int k = -r; k <= r; ++k)
                    a += w[size_t(k + r)] * in.pixel(std::clamp(x + k, 0, W - 1), y)[c];
                mid[(size_t(y) * W + x) * 3 + c] = a;
            }
    RgbImage out = RgbImage::create(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c) {
                double a = 0;
                for (int k = -r; k <= r; ++k)
                    a += w[size_t(k + r)] * mid[(size_t(std::clamp(y + k, 0, H - 1)) * W + x) * 3 + c];
                // A weighted mean of bytes stays within 0..255, so the cast loses nothing.
                out.pixel(x, y)[c] = uint8_t(std::lround(a));
            }
    return out;
}

} // namespace

TEST(Blur, MatchesAGaussianOfTheLevelsSigma)
{
    // Sizes that give one band and many, and images thinner than the kernel.
    const struct { int w, h, level; } cases[] = {
        {40, 30, 1}, {40, 30, 20}, {300, 700, 7}, {1, 50, 30}, {50, 1, 30}, {3, 3, 100}, {17, 9, 64},
        // Wide enough to be cut into column strips, with widths that leave a ragged last strip.
        {1300, 40, 100}, {2001, 24, 35}, {5, 70, 2},
    };
    for (const auto &c : cases) {
        // The level doubles as the noise seed, so a failing case can be repeated exactly.
        const RgbImage in = filtertest::noise(c.w, c.h, uint32_t(c.level));
        const RgbImage before = in;
        RgbImage out = RgbImage::create(c.w, c.h);
        ASSERT_TRUE(img::ISBlurRGB(in, out, c.level));
        EXPECT_TRUE(in == before) << "the source must stay untouched";
        EXPECT_LE(filtertest::maxDifference(out, referenceBlur(in, 0.4 + c.level / 10.0)), 1)
            << c.w << "x" << c.h << " level " << c.level;
    }
}

TEST(Blur, FlatImageStaysFlatAndLevelsAreKeptInRange)
{
    // The values 255 and 0 sit at the ends of the range, where weights that do not quite add up to
    // one would show.
    const RgbImage flat = RgbImage::filled(64, 48, 255, 0, 77);
    for (int level : {-5, 1, 50, 100, 1000}) {
        RgbImage out = RgbImage::create(64, 48);
        ASSERT_TRUE(img::ISBlurRGB(flat, out, level));
        EXPECT_TRUE(out == flat) << level;
    }
    // Out-of-range levels act as the nearest end of 1..100.
    const RgbImage in = filtertest::noise(30, 20);
    RgbImage a = RgbImage::create(30, 20), b = RgbImage::create(30, 20);
    img::ISBlurRGB(in, a, 500);
    img::ISBlurRGB(in, b, 100);
    EXPECT_TRUE(a == b);
}

TEST(Blur, StrongerLevelSmoothsMore)
{
    const RgbImage in = filtertest::noise(80, 80);
    auto roughness = [](const RgbImage &im) {
        long long s = 0;
        // Sums the red steps between horizontal neighbours; x starts at 1 because each pixel is
        // compared with the one on its left.
        for (int y = 0; y < im.height(); ++y)
            for (int x = 1; x < im.width(); ++x)
                s += std::abs(im.pixel(x, y)[0] - im.pixel(x - 1, y)[0]);
        return s;
    };
    long long previous = roughness(in);
    for (int level : {1, 5, 20, 80}) {
        // Every level blurs the same source, not the previous result, so the fall in roughness
        // comes from the level alone.
        RgbImage out = RgbImage::create(80, 80);
        img::ISBlurRGB(in, out, level);
        const long long now = roughness(out);
        EXPECT_LT(now, previous) << level;
        previous = now;
    }
}

TEST(Blur, RefusesNullImageAndOutputOfAnotherSize)
{
    const RgbImage in = filtertest::noise(10, 10);
    RgbImage wrong = RgbImage::create(10, 11);
    RgbImage none;
    // Clears any error left by an earlier test, so the code read below comes from this call.
    img::ISClearLastError();
    EXPECT_FALSE(img::ISBlurRGB(in, wrong, 5));
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
    EXPECT_FALSE(img::ISBlurRGB(in, none, 5));
    RgbImage out = RgbImage::create(10, 10);
    EXPECT_FALSE(img::ISBlurRGB(RgbImage(), out, 5));
}

TEST(Blur, SameBytesForEveryNumberOfThreads)
{
    // Bands of rows go to different threads; each must come out as if computed alone.
    const RgbImage in = filtertest::noise(1301, 517, 11);
    for (int level : {3, 30, 100}) {
        RgbImage alone = RgbImage::create(in.width(), in.height());
        rt::setWorkerCount(1);
        ASSERT_TRUE(img::ISBlurRGB(in, alone, level));
        for (int threads : {2, 3, 8, 15}) {
            rt::setWorkerCount(threads);
            RgbImage split = RgbImage::create(in.width(), in.height());
            ASSERT_TRUE(img::ISBlurRGB(in, split, level));
            EXPECT_TRUE(split == alone) << "level " << level << ", " << threads << " threads";
        }
    }
    // The worker count is shared state, so the last value of 15 must not carry over into later
    // tests.
    rt::setWorkerCount(0);
}
