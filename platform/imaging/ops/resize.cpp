/*
 * Resizes an image in two passes with integer weights. For columns and for rows, makeFilter works
 * out which source pixels feed each destination index: area averaging when shrinking, linear
 * interpolation otherwise. ISResizeRGB then filters the source rows it needs horizontally and sums
 * them vertically, in chunks spread over threads that only read the two filters.
 */
#include "platform/imaging/ops/resize.h"

#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/parallelrows.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace img {

namespace {

// Leaves room in 32 bits for both passes: a flat 255 sums to 255 * 16384 = 4177920 across and
// 65280 * 16384 = 1069547520 down.
constexpr int weightBits = 14;
constexpr int weightOne = 1 << weightBits;

// The source taps of every destination index along one axis.
struct AxisFilter {
    std::vector<int> first;   // first source index of each destination index
    std::vector<int> count;   // number of taps
    std::vector<int> offset;  // into weights
    std::vector<int> weights; // fixed point, summing to weightOne per destination index
};

// Appends one destination index, so calls must come in destination order. The raw weights need not
// be normalised, but there must be at least one and their total must be above zero.
void addTaps(AxisFilter &f, int first, const std::vector<double> &raw)
{
    f.first.push_back(first);
    f.count.push_back(int(raw.size()));
    f.offset.push_back(int(f.weights.size()));
    double total = 0;
    for (double r : raw)
        total += r;
    int sum = 0;
    size_t largest = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        // Three equal taps round to 5461 each, 16383 in all; the missing 1 then goes to the
        // largest tap, the first one on a tie.
        const int wgt = int(std::lround(raw[i] / total * weightOne));
        f.weights.push_back(wgt);
        sum += wgt;
        if (raw[i] > raw[largest])
            largest = i;
    }
    // Rounding must not brighten or darken a flat area.
    f.weights[f.offset.back() + largest] += weightOne - sum;
}

AxisFilter makeFilter(int sourceSize, int destSize)
{
    AxisFilter f;
    const double scale = double(sourceSize) / destSize;
    std::vector<double> raw;
    for (int i = 0; i < destSize; ++i) {
        raw.clear();
        if (destSize < sourceSize) {
            // Each tap weighs as much as the source pixel overlaps the destination pixel's span.
            // From 5 to 2 the scale is 2.5: index 0 covers 0 to 2.5 with weights 1, 1, 0.5 and
            // index 1 covers the rest with 0.5, 1, 1.
            const double from = i * scale;
            const double to = std::min(double(sourceSize), (i + 1) * scale);
            const int j0 = int(std::floor(from));
            const int j1 = std::min(sourceSize, int(std::ceil(to)));
            for (int j = j0; j < j1; ++j)
                raw.push_back(std::min(to, j + 1.0) - std::max(from, double(j)));
            // Slivers below a weight step would only cost time.
            int lead = 0;
            while (raw.size() > 1 && raw.front() * weightOne < 0.5 * scale) {
                raw.erase(raw.begin());
                // The first source index must move past the dropped taps, or the remaining weights
                // would meet the wrong pixels.
                ++lead;
            }
            while (raw.size() > 1 && raw.back() * weightOne < 0.5 * scale)
                raw.pop_back();
            addTaps(f, j0 + lead, raw);
        } else {
            // Aligns pixel centres. From 2 to 4, index 1 lies at 1.5 * 0.5 - 0.5 = 0.25 and takes
            // 0.75 of pixel 0 and 0.25 of pixel 1; index 0 would lie at -0.25 and is kept to 0.
            const double centre = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(sourceSize - 1));
            const int j0 = int(std::floor(centre));
            const double frac = centre - j0;
            // One tap is enough on a pixel centre, and the last pixel has no right neighbour to
            // read. An unchanged size takes this path throughout.
            if (frac < 1e-9 || j0 + 1 >= sourceSize) {
                raw.push_back(1.0);
            } else {
                raw.push_back(1.0 - frac);
                raw.push_back(frac);
            }
            addTaps(f, j0, raw);
        }
    }
    return f;
}

// Horizontal pass of one source row into 16-bit values scaled by 256.
void filterRow(const uint8_t *src, uint16_t *out, const AxisFilter &fx, int destWidth)
{
    for (int x = 0; x < destWidth; ++x) {
        const uint8_t *p = src + size_t(fx.first[x]) * 3;
        const int *wgt = fx.weights.data() + fx.offset[x];
        const int n = fx.count[x];
        int r = 0, g = 0, b = 0;
        for (int k = 0; k < n; ++k, p += 3) {
            r += p[0] * wgt[k];
            g += p[1] * wgt[k];
            b += p[2] * wgt[k];
        }
        // Drops 6 of the 14 weight bits and keeps 8 as fraction for the vertical pass; 255 becomes
        // 65280, which still fits 16 bits.
        constexpr int shift = weightBits - 8;
        constexpr int half = 1 << (shift - 1);
        out[size_t(x) * 3] = uint16_t((r + half) >> shift);
        out[size_t(x) * 3 + 1] = uint16_t((g + half) >> shift);
        out[size_t(x) * 3 + 2] = uint16_t((b + half) >> shift);
    }
}

} // namespace

RgbImage ISResizeRGB(const RgbImage &image, int newWidth, int newHeight)
{
    if (image.isNull() || newWidth < 1 || newHeight < 1) {
        ISSetLastError(IS_ERR_BADPARAM);
        return RgbImage();
    }
    RgbImage dst = RgbImage::create(newWidth, newHeight);
    if (dst.isNull())
        return dst;
    const AxisFilter fx = makeFilter(image.width(), newWidth);
    const AxisFilter fy = makeFilter(image.height(), newHeight);
    const size_t rowValues = size_t(newWidth) * 3;
    // An estimate of the average work per destination row, used only to decide how many threads
    // are worthwhile.
    const int64_t tapsPerRow = int64_t(image.width()) * 3 * image.height() / newHeight + int64_t(rowValues);

    parallelRows(newHeight, tapsPerRow, [&](int first, int end) {
        // Small chunks of destination rows keep their horizontally filtered source rows in cache.
        constexpr int chunk = 16;
        std::vector<uint16_t> rows;
        std::vector<uint32_t> acc(rowValues);
        for (int c = first; c < end; c += chunk) {
            const int cEnd = std::min(end, c + chunk);
            int srcFirst = fy.first[c];
            int srcEnd = 0;
            // Finds the span of source rows that covers the taps of the whole chunk, so each is
            // filtered once for the chunk.
            for (int y = c; y < cEnd; ++y) {
                srcFirst = std::min(srcFirst, fy.first[y]);
                srcEnd = std::max(srcEnd, fy.first[y] + fy.count[y]);
            }
            rows.resize(size_t(srcEnd - srcFirst) * rowValues);
            for (int sy = srcFirst; sy < srcEnd; ++sy)
                filterRow(image.row(sy), rows.data() + size_t(sy - srcFirst) * rowValues, fx, newWidth);
            for (int y = c; y < cEnd; ++y) {
                std::fill(acc.begin(), acc.end(), 0u);
                const int *wgt = fy.weights.data() + fy.offset[y];
                for (int k = 0; k < fy.count[y]; ++k) {
                    const uint16_t *r = rows.data() + size_t(fy.first[y] + k - srcFirst) * rowValues;
                    const uint32_t wk = uint32_t(wgt[k]);
                    for (size_t i = 0; i < rowValues; ++i)
                        acc[i] += r[i] * wk;
                }
                uint8_t *out = dst.row(y);
                // Removes the 14 weight bits and the 8 fraction bits together: 1069547520 >> 22 is
                // 255 again.
                constexpr int shift = weightBits + 8;
                constexpr uint32_t half = 1u << (shift - 1);
                for (size_t i = 0; i < rowValues; ++i)
                    out[i] = uint8_t(std::min<uint32_t>(255, (acc[i] + half) >> shift));
            }
        }
    });
    return dst;
}

} // namespace img
