#include "platform/imaging/ops/blur.h"

#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/parallelrows.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace img {

namespace {

constexpr int weightBits = 12; // the weights add up to 4096
constexpr int midShift = 4;    // horizontal sums kept as level * 256

std::vector<int32_t> gaussianWeights(double sigma, int radius)
{
    std::vector<double> w(size_t(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        w[size_t(i + radius)] = std::exp(-double(i * i) / (2 * sigma * sigma));
        sum += w[size_t(i + radius)];
    }
    std::vector<int32_t> weights(w.size());
    int32_t total = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        weights[i] = int32_t(std::lround(w[i] / sum * (1 << weightBits)));
        total += weights[i];
    }
    weights[size_t(radius)] += (1 << weightBits) - total; // exact unit gain: flat areas stay flat
    return weights;
}

// One row blurred horizontally, edge pixels repeated, into levels * 256.
void blurRow(const uint8_t *src, int width, const std::vector<int32_t> &weights, int radius,
             std::vector<int32_t> &padded, std::vector<int32_t> &acc, uint16_t *out)
{
    const int n = width * 3;
    for (int x = -radius; x < width + radius; ++x) {
        const int sx = std::clamp(x, 0, width - 1);
        int32_t *p = padded.data() + size_t(x + radius) * 3;
        p[0] = src[sx * 3];
        p[1] = src[sx * 3 + 1];
        p[2] = src[sx * 3 + 2];
    }
    // The kernel is symmetric: each weight serves the pair of taps at the same distance.
    int32_t *a = acc.data();
    const int32_t *centre = padded.data() + size_t(radius) * 3;
    const int32_t wc = weights[size_t(radius)];
    for (int i = 0; i < n; ++i)
        a[i] = wc * centre[i];
    for (int k = 1; k <= radius; ++k) {
        const int32_t w = weights[size_t(radius + k)];
        const int32_t *l = centre - k * 3;
        const int32_t *r = centre + k * 3;
        for (int i = 0; i < n; ++i)
            a[i] += w * (l[i] + r[i]);
    }
    for (int i = 0; i < n; ++i)
        out[i] = uint16_t((a[i] + (1 << (midShift - 1))) >> midShift);
}

} // namespace

bool gaussianBlur(const RgbImage &image, RgbImage &output, double sigma)
{
    if (image.isNull() || output.width() != image.width() || output.height() != image.height()
        || !(sigma > 0)) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    const int width = image.width();
    const int height = image.height();
    const int radius = std::max(1, int(std::ceil(3 * sigma)));
    const std::vector<int32_t> weights = gaussianWeights(sigma, radius);
    const int window = 2 * radius + 1;
    const size_t n = size_t(width) * 3;
    constexpr int finalShift = 2 * weightBits - midShift;

    parallelRows(height, int64_t(width) * window * 6, [&](int first, int end) {
        // A ring of horizontally blurred rows: each source row is blurred once per band.
        std::vector<uint16_t> ring(size_t(window) * n);
        std::vector<int32_t> padded(size_t(width + 2 * radius) * 3);
        std::vector<int32_t> acc(n);
        std::vector<int32_t> vacc(n);
        auto slot = [&](int row) { return ring.data() + size_t(row % window) * n; };
        for (int s = std::max(0, first - radius); s <= std::min(height - 1, first + radius); ++s)
            blurRow(image.row(s), width, weights, radius, padded, acc, slot(s));
        for (int y = first; y < end; ++y) {
            if (y > first && y + radius <= height - 1)
                blurRow(image.row(y + radius), width, weights, radius, padded, acc, slot(y + radius));
            int32_t *a = vacc.data();
            const uint16_t *c = slot(y);
            const int32_t wc = weights[size_t(radius)];
            for (size_t i = 0; i < n; ++i)
                a[i] = wc * int32_t(c[i]);
            for (int k = 1; k <= radius; ++k) {
                const int32_t w = weights[size_t(radius + k)];
                const uint16_t *up = slot(std::max(y - k, 0));
                const uint16_t *down = slot(std::min(y + k, height - 1));
                for (size_t i = 0; i < n; ++i)
                    a[i] += w * (int32_t(up[i]) + int32_t(down[i]));
            }
            uint8_t *out = output.row(y);
            for (size_t i = 0; i < n; ++i)
                out[i] = uint8_t((a[i] + (1 << (finalShift - 1))) >> finalShift);
        }
    });
    return true;
}

bool ISBlurRGB(const RgbImage &image, RgbImage &output, int level)
{
    return gaussianBlur(image, output, 0.4 + std::clamp(level, 1, 100) / 10.0);
}

} // namespace img
