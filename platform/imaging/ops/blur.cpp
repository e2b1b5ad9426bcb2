#include "platform/imaging/ops/blur.h"

#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/parallelrows.h"

#include <algorithm>
#include <cmath>
#include <vector>

// GCC's target pragma below; clang (the fuzzing build) ignores it, so it takes the plain loops.
#if defined(__GNUC__) && !defined(__clang__) && (defined(__x86_64__) || defined(__i386__))
#define LUMETRA_BLUR_AVX2 1
#include <immintrin.h>
#endif

namespace img {

namespace {

// Every stage is integer arithmetic with fixed shifts, so the wide and the plain loops give the
// same bytes, on any machine and for any split of the rows.
constexpr int weightBits = 12; // the weights add up to 4096
constexpr int midShift = 6;    // horizontal sums kept as level * 64: up + down still fits 16 bits
constexpr int finalShift = 2 * weightBits - midShift;
constexpr int32_t midRound = 1 << (midShift - 1);
constexpr int32_t finalRound = 1 << (finalShift - 1);

// The ring of horizontally blurred rows of one strip stays within this many bytes, so the
// vertical pass reads it from the core's own cache.
constexpr size_t ringBudget = 192 * 1024;
constexpr int minStripPixels = 128;

std::vector<int16_t> gaussianWeights(double sigma, int radius)
{
    std::vector<double> w(size_t(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        w[size_t(i + radius)] = std::exp(-double(i * i) / (2 * sigma * sigma));
        sum += w[size_t(i + radius)];
    }
    // Only the centre and one side are kept: the kernel is symmetric.
    std::vector<int16_t> weights(size_t(radius + 1));
    int32_t total = 0;
    for (int k = 0; k <= radius; ++k) {
        weights[size_t(k)] = int16_t(std::lround(w[size_t(radius + k)] / sum * (1 << weightBits)));
        total += weights[size_t(k)] * (k == 0 ? 1 : 2);
    }
    weights[0] = int16_t(weights[0] + (1 << weightBits) - total); // exact unit gain: flat stays flat
    return weights;
}

// Horizontal pass over n interleaved samples: centre points at the first sample of the strip in a
// row padded by radius pixels on each side (edge pixels repeated). Samples of one channel are
// three apart, so all three channels go through each step together.
void horizontalPlain(const int16_t *centre, int first, int n, const int16_t *w, int radius, int16_t *out)
{
    for (int i = first; i < n; ++i) {
        int32_t a = w[0] * int32_t(centre[i]);
        for (int k = 1; k <= radius; ++k)
            a += w[k] * (int32_t(centre[i - 3 * k]) + int32_t(centre[i + 3 * k]));
        out[i] = int16_t((a + midRound) >> midShift);
    }
}

// Vertical pass: rows[k] is the blurred row k rows below the output row (negative: above).
void verticalPlain(const int16_t *const *rows, int first, int n, const int16_t *w, int radius, uint8_t *out)
{
    for (int i = first; i < n; ++i) {
        int32_t a = w[0] * int32_t(rows[0][i]);
        for (int k = 1; k <= radius; ++k)
            a += w[k] * (int32_t(rows[-k][i]) + int32_t(rows[k][i]));
        out[i] = uint8_t((a + finalRound) >> finalShift);
    }
}

#ifdef LUMETRA_BLUR_AVX2
#pragma GCC push_options
#pragma GCC target("avx2")

// Two weights side by side, as madd pairs 16-bit terms.
inline __m256i weightPair(int16_t a, int16_t b)
{
    return _mm256_set1_epi32(int32_t(uint16_t(a)) | int32_t(uint32_t(uint16_t(b)) << 16));
}

// Sum over the terms t(k) * w[k], k = 0..radius, for 16 samples at once; term(k) gives the 16-bit
// terms (the centre for 0, the sum of the two taps at distance k otherwise). Returns the two
// halves as 32-bit sums, in the lane order that packs_epi32 puts back in place.
template <typename Term>
inline void weightedSum(const int16_t *w, int radius, Term term, __m256i &lo, __m256i &hi)
{
    lo = _mm256_setzero_si256();
    hi = _mm256_setzero_si256();
    int k = 0;
    for (; k + 1 <= radius; k += 2) {
        const __m256i a = term(k);
        const __m256i b = term(k + 1);
        const __m256i pair = weightPair(w[k], w[k + 1]);
        lo = _mm256_add_epi32(lo, _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), pair));
        hi = _mm256_add_epi32(hi, _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), pair));
    }
    if (k == radius) {
        const __m256i a = term(k);
        const __m256i zero = _mm256_setzero_si256();
        const __m256i pair = weightPair(w[k], 0);
        lo = _mm256_add_epi32(lo, _mm256_madd_epi16(_mm256_unpacklo_epi16(a, zero), pair));
        hi = _mm256_add_epi32(hi, _mm256_madd_epi16(_mm256_unpackhi_epi16(a, zero), pair));
    }
}

inline __m256i load16(const int16_t *p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}

void horizontalWide(const int16_t *centre, int n, const int16_t *w, int radius, int16_t *out)
{
    const __m256i round = _mm256_set1_epi32(midRound);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const int16_t *c = centre + i;
        __m256i lo, hi;
        weightedSum(w, radius, [c](int k) {
            return k == 0 ? load16(c) : _mm256_add_epi16(load16(c - 3 * k), load16(c + 3 * k));
        }, lo, hi);
        lo = _mm256_srai_epi32(_mm256_add_epi32(lo, round), midShift);
        hi = _mm256_srai_epi32(_mm256_add_epi32(hi, round), midShift);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i), _mm256_packs_epi32(lo, hi));
    }
    horizontalPlain(centre, i, n, w, radius, out);
}

void verticalWide(const int16_t *const *rows, int n, const int16_t *w, int radius, uint8_t *out)
{
    const __m256i round = _mm256_set1_epi32(finalRound);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        __m256i lo, hi;
        weightedSum(w, radius, [rows, i](int k) {
            return k == 0 ? load16(rows[0] + i) : _mm256_add_epi16(load16(rows[-k] + i), load16(rows[k] + i));
        }, lo, hi);
        lo = _mm256_srai_epi32(_mm256_add_epi32(lo, round), finalShift);
        hi = _mm256_srai_epi32(_mm256_add_epi32(hi, round), finalShift);
        const __m256i words = _mm256_packs_epi32(lo, hi);
        const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(words, words), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm256_castsi256_si128(bytes));
    }
    verticalPlain(rows, i, n, w, radius, out);
}

#pragma GCC pop_options

bool haveAvx2()
{
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}
#endif

void horizontalPass(const int16_t *centre, int n, const int16_t *w, int radius, int16_t *out)
{
#ifdef LUMETRA_BLUR_AVX2
    if (haveAvx2())
        return horizontalWide(centre, n, w, radius, out);
#endif
    horizontalPlain(centre, 0, n, w, radius, out);
}

void verticalPass(const int16_t *const *rows, int n, const int16_t *w, int radius, uint8_t *out)
{
#ifdef LUMETRA_BLUR_AVX2
    if (haveAvx2())
        return verticalWide(rows, n, w, radius, out);
#endif
    verticalPlain(rows, 0, n, w, radius, out);
}

// One band of rows [first, end) of one strip of columns [x0, x1).
class StripBlur {
public:
    StripBlur(const RgbImage &image, RgbImage &output, const std::vector<int16_t> &weights, int radius, int x0,
              int x1)
        : image_(image), output_(output), w_(weights.data()), radius_(radius), x0_(x0), x1_(x1),
          n_((x1 - x0) * 3), window_(2 * radius + 1), ring_(size_t(window_) * size_t(n_)),
          padded_(size_t(x1 - x0 + 2 * radius) * 3), taps_(size_t(window_))
    {
    }

    void run(int first, int end)
    {
        const int last = image_.height() - 1;
        for (int s = std::max(0, first - radius_); s <= std::min(last, first + radius_); ++s)
            blurRow(s);
        for (int y = first; y < end; ++y) {
            if (y > first && y + radius_ <= last)
                blurRow(y + radius_);
            for (int k = -radius_; k <= radius_; ++k)
                taps_[size_t(k + radius_)] = slot(std::clamp(y + k, 0, last));
            verticalPass(taps_.data() + radius_, n_, w_, radius_, output_.row(y) + size_t(x0_) * 3);
        }
    }

private:
    int16_t *slot(int row) { return ring_.data() + size_t(row % window_) * size_t(n_); }

    // Widens the strip's source row with radius pixels on each side (edge pixels repeated) and
    // blurs it horizontally into the ring.
    void blurRow(int row)
    {
        const uint8_t *src = image_.row(row);
        const int width = image_.width();
        int16_t *p = padded_.data();
        const int from = x0_ - radius_;
        const int to = x1_ + radius_;
        const int inFrom = std::max(from, 0);
        const int inTo = std::min(to, width);
        int x = from;
        for (; x < inFrom; ++x, p += 3)
            for (int c = 0; c < 3; ++c)
                p[c] = src[c];
        const uint8_t *s = src + size_t(inFrom) * 3;
        const int inner = (inTo - inFrom) * 3;
        for (int i = 0; i < inner; ++i)
            p[i] = s[i];
        p += inner;
        const uint8_t *edge = src + size_t(width - 1) * 3;
        for (x = inTo; x < to; ++x, p += 3)
            for (int c = 0; c < 3; ++c)
                p[c] = edge[c];
        horizontalPass(padded_.data() + size_t(radius_) * 3, n_, w_, radius_, slot(row));
    }

    const RgbImage &image_;
    RgbImage &output_;
    const int16_t *w_;
    const int radius_;
    const int x0_, x1_, n_, window_;
    std::vector<int16_t> ring_;
    std::vector<int16_t> padded_;
    std::vector<const int16_t *> taps_;
};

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
    const std::vector<int16_t> weights = gaussianWeights(sigma, radius);
    const int window = 2 * radius + 1;

    const int byBudget = int(ringBudget / (size_t(window) * 3 * sizeof(int16_t)));
    const int strips = std::max(1, (width + std::max(byBudget, minStripPixels) - 1) / std::max(byBudget, minStripPixels));
    const int stripWidth = (width + strips - 1) / strips;

    parallelRows(height, int64_t(width) * (radius + 2), [&](int first, int end) {
        for (int x0 = 0; x0 < width; x0 += stripWidth)
            StripBlur(image, output, weights, radius, x0, std::min(width, x0 + stripWidth)).run(first, end);
    });
    return true;
}

bool ISBlurRGB(const RgbImage &image, RgbImage &output, int level)
{
    return gaussianBlur(image, output, 0.4 + std::clamp(level, 1, 100) / 10.0);
}

} // namespace img
