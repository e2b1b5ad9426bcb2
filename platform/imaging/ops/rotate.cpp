/*
 * Turns a picture along one of two paths. ISRotateRGB measures the angle in quarter turns: a whole
 * number leads to a plain copy or to quarterTurn, which moves pixels unchanged, and any other
 * angle to freeTurn, which walks the destination and samples the source at the inversely mapped
 * position. Both hand destination rows to parallelRows, and their callbacks read the source and
 * write only the rows they were given, so they need no locking. For each row freeTurn works out
 * column spans to choose between plain background, the bounds-checked sampler and a faster loop
 * without checks.
 */
#include "platform/imaging/ops/rotate.h"

#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/parallelrows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace img {

namespace {

// Side of a tile in destination pixels. One row of a tile reads a single source column over at
// most 64 source rows, and the next row reads the neighbouring column of those same source rows.
constexpr int tile = 64;

// dest(x, y) = src(sourceX(x, y), sourceY(x, y)) for the three non-trivial quarter turns.
RgbImage quarterTurn(const RgbImage &src, int turns)
{
    const int w = src.width();
    const int h = src.height();
    // turns is 1, 2 or 3 here; the odd ones exchange width and height.
    const bool swapped = turns % 2 == 1;
    RgbImage dst = RgbImage::create(swapped ? h : w, swapped ? w : h);
    if (dst.isNull())
        return dst;
    const int dw = dst.width();
    const int dh = dst.height();
    if (turns == 2) {
        parallelRows(dh, int64_t(dw) * 3, [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                // A half turn reads the mirrored row from its last pixel backwards: with w = 4 and
                // h = 3, dest(0, 0) comes from src(3, 2) and dest(3, 0) from src(0, 2).
                const uint8_t *s = src.row(h - 1 - y) + size_t(w - 1) * 3;
                uint8_t *d = dst.row(y);
                for (int x = 0; x < dw; ++x, d += 3, s -= 3) {
                    d[0] = s[0];
                    d[1] = s[1];
                    d[2] = s[2];
                }
            }
        });
        return dst;
    }
    // Tiles keep the column walk through the source inside the cache.
    const size_t srcStride = src.rowBytes();
    parallelRows(dh, int64_t(dw) * 3, [&](int first, int end) {
        for (int ty = first; ty < end; ty += tile) {
            const int tyEnd = std::min(end, ty + tile);
            for (int tx = 0; tx < dw; tx += tile) {
                const int txEnd = std::min(dw, tx + tile);
                for (int y = ty; y < tyEnd; ++y) {
                    uint8_t *d = dst.pixel(tx, y);
                    // +90 (counter-clockwise): dest(x, y) = src(w-1-y, x); -90: src(y, h-1-x).
                    const int sourceColumn = turns == 1 ? w - 1 - y : y;
                    const uint8_t *s = turns == 1 ? src.pixel(sourceColumn, tx) : src.pixel(sourceColumn, h - 1 - tx);
                    // One pixel to the right in the destination is one source row down for turns 1
                    // and one row up for turns 3, hence the signed step.
                    const ptrdiff_t step = turns == 1 ? ptrdiff_t(srcStride) : -ptrdiff_t(srcStride);
                    // Four bytes a pixel where the fourth stays inside the row on both sides: the
                    // extra byte written is the next pixel's, which the next step writes again.
                    int x = tx;
                    // The last source column has no pixel to its right, and in the bottom row a
                    // fourth byte would lie past the end of the buffer.
                    if (sourceColumn < w - 1) {
                        // At the right edge the fourth byte would land in the next destination
                        // row, which another worker may already have written, so the last pixel is
                        // left to the loop below. With dw = 100 the second tile copies 64 to 98
                        // wide and 99 byte by byte.
                        const int wide = txEnd == dw ? txEnd - 1 : txEnd;
                        for (; x < wide; ++x, d += 3, s += step) {
                            uint32_t v;
                            std::memcpy(&v, s, 4);
                            std::memcpy(d, &v, 4);
                        }
                    }
                    for (; x < txEnd; ++x, d += 3, s += step) {
                        d[0] = s[0];
                        d[1] = s[1];
                        d[2] = s[2];
                    }
                }
            }
        }
    });
    return dst;
}

// A half-open range of destination columns within one row; {0, 0} stands for empty.
struct Span {
    int first;
    int end; // exclusive
};

// The integers t in [0, n) with lo <= a + t*d <= hi, as far as doubles tell; callers keep a margin.
Span solveSpan(double a, double d, double lo, double hi, int n)
{
    // With so small a step the coordinate hardly moves along the row, so its start decides for all
    // n columns; dividing by d would give huge or infinite bounds.
    if (std::fabs(d) < 1e-12)
        return (a >= lo && a <= hi) ? Span{0, n} : Span{0, 0};
    // A negative d yields the bounds in reverse order, hence the swap. For a = 10, d = -0.5, lo =
    // 2, hi = 8 and n = 100 the quotients are 16 and 4, and the result is {4, 17}.
    double t1 = (lo - a) / d;
    double t2 = (hi - a) / d;
    if (t1 > t2)
        std::swap(t1, t2);
    // Clamped while still double, because converting a value outside the range of int is
    // undefined.
    const double first = std::max(0.0, std::ceil(t1));
    const double last = std::min(double(n - 1), std::floor(t2));
    if (first > last)
        return {0, 0};
    return {int(first), int(last) + 1};
}

Span intersect(Span a, Span b)
{
    // Disjoint spans would give first beyond end; they are turned into {0, 0} so that the result
    // can be used as loop bounds as it stands.
    Span s{std::max(a.first, b.first), std::min(a.end, b.end)};
    if (s.first >= s.end)
        return {0, 0};
    return s;
}

constexpr int fracBits = 32;
// 1.0 in fixed point. With 32 fraction bits a rounded step is off by at most 2^-33 pixel, so even
// 2^20 steps along a row drift by no more than 2^-13 pixel.
constexpr int64_t one = int64_t(1) << fracBits;

RgbImage freeTurn(const RgbImage &src, double radians, uint32_t background)
{
    const int w = src.width();
    const int h = src.height();
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // A hair below the exact bounding box so that 100.0000001 stays 100.
    const double bw = std::fabs(w * c) + std::fabs(h * s);
    const double bh = std::fabs(w * s) + std::fabs(h * c);
    // A 200 x 100 picture turned by 30 degrees has bw = 173.2 + 50 = 223.2 and bh = 100 + 86.6 =
    // 186.6, which gives 224 x 187.
    const int64_t nw = std::max<int64_t>(1, int64_t(std::ceil(bw - 1e-6)));
    const int64_t nh = std::max<int64_t>(1, int64_t(std::ceil(bh - 1e-6)));
    // Tested at 64 bits, before the sizes are narrowed to int for create.
    if (!RgbImage::sizeAllowed(nw, nh)) {
        ISSetLastError(IS_ERR_OUTOFMEMORY);
        return RgbImage();
    }
    RgbImage dst = RgbImage::create(int(nw), int(nh));
    if (dst.isNull())
        return dst;
    const uint8_t bg[3] = {uint8_t(background & 0xff), uint8_t((background >> 8) & 0xff),
                           uint8_t((background >> 16) & 0xff)};
    const int dw = dst.width();
    const int dh = dst.height();
    // Moving one pixel right in the destination moves the source position by (cos, sin), constant
    // over the picture, so a row needs only additions after its start.
    const int64_t stepX = std::llround(c * double(one));
    const int64_t stepY = std::llround(s * double(one));

    // Bilinear sample at a fixed-point position. Each of the four neighbours is tested on its own
    // and replaced by the background when outside, which blends the picture's edges softly into
    // it.
    auto sample = [&](int64_t fx, int64_t fy, uint8_t *out) {
        const int64_t x0 = fx >> fracBits; // floor, also for negatives
        const int64_t y0 = fy >> fracBits;
        // The top eight fraction bits form the weight of the right neighbour. Together with the
        // floor above this holds for negatives: -0.25 gives x0 = -1 and wx = 192.
        const unsigned wx = unsigned((fx >> (fracBits - 8)) & 255);
        const unsigned wy = unsigned((fy >> (fracBits - 8)) & 255);
        auto at = [&](int64_t x, int64_t y) -> const uint8_t * {
            return (x >= 0 && x < w && y >= 0 && y < h) ? src.pixel(int(x), int(y)) : bg;
        };
        const uint8_t *p00 = at(x0, y0);
        const uint8_t *p01 = at(x0 + 1, y0);
        const uint8_t *p10 = at(x0, y0 + 1);
        const uint8_t *p11 = at(x0 + 1, y0 + 1);
        for (int k = 0; k < 3; ++k) {
            const unsigned top = p00[k] * (256 - wx) + p01[k] * wx;
            const unsigned bottom = p10[k] * (256 - wx) + p11[k] * wx;
            // The weights of both axes multiply to 65536, so 32768 rounds to nearest. Values 100
            // and 200 with wx = 64 and wy = 0 give top = 32000 and a result of 125. The largest
            // sum, 255 * 65536 + 32768, fits 32 bits.
            out[k] = uint8_t((top * (256 - wy) + bottom * wy + 32768) >> 16);
        }
    };

    parallelRows(dh, int64_t(dw) * 8, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            // Inverse mapping of the centre of pixel (0, y) into the source.
            const double dx = 0.5 - dw / 2.0;
            // Both pictures turn about their centres; the halves convert between a pixel's index
            // and its centre.
            const double dy = y + 0.5 - dh / 2.0;
            const double ax = dx * c - dy * s + w / 2.0 - 0.5;
            const double ay = dx * s + dy * c + h / 2.0 - 0.5;
            const int64_t fx0 = std::llround(ax * double(one));
            const int64_t fy0 = std::llround(ay * double(one));
            // Samples that touch the picture, and those whose four neighbours all lie inside,
            // each with a two-pixel margin that the exact per-pixel test of sample() covers.
            const Span touch = intersect(solveSpan(ax, c, -3.0, w + 2.0, dw), solveSpan(ay, s, -3.0, h + 2.0, dw));
            // Intersecting with touch keeps a non-empty inner span within it, so the slow runs on
            // either side have ordered bounds.
            const Span inner = intersect(intersect(solveSpan(ax, c, 2.0, w - 3.0, dw), solveSpan(ay, s, 2.0, h - 3.0, dw)), touch);
            uint8_t *d = dst.row(y);
            auto fill = [&](int from, int to) {
                for (int x = from; x < to; ++x) {
                    d[size_t(x) * 3] = bg[0];
                    d[size_t(x) * 3 + 1] = bg[1];
                    d[size_t(x) * 3 + 2] = bg[2];
                }
            };
            auto slow = [&](int from, int to) {
                for (int x = from; x < to; ++x)
                    sample(fx0 + x * stepX, fy0 + x * stepY, d + size_t(x) * 3);
            };
            // From here the row is written left to right in adjoining runs, background, slow,
            // fast, slow, background, which together cover every column once.
            fill(0, touch.first);
            if (inner.first < inner.end) {
                slow(touch.first, inner.first);
                // Integer arithmetic makes the running sum equal to the product used in slow, so
                // the position does not jump where the runs meet.
                int64_t fx = fx0 + inner.first * stepX;
                int64_t fy = fy0 + inner.first * stepY;
                const size_t stride = src.rowBytes();
                for (int x = inner.first; x < inner.end; ++x, fx += stepX, fy += stepY) {
                    const uint8_t *p = src.pixel(int(fx >> fracBits), int(fy >> fracBits));
                    const unsigned wx = unsigned((fx >> (fracBits - 8)) & 255);
                    const unsigned wy = unsigned((fy >> (fracBits - 8)) & 255);
                    uint8_t *o = d + size_t(x) * 3;
                    for (int k = 0; k < 3; ++k) {
                        // The same blend as in sample, with the neighbours taken by offset: 3
                        // bytes to the right, stride bytes down.
                        const unsigned top = p[k] * (256 - wx) + p[k + 3] * wx;
                        const unsigned bottom = p[stride + k] * (256 - wx) + p[stride + k + 3] * wx;
                        o[k] = uint8_t((top * (256 - wy) + bottom * wy + 32768) >> 16);
                    }
                }
                slow(inner.end, touch.end);
            } else {
                slow(touch.first, touch.end);
            }
            // An empty touch span is {0, 0}, so this call then fills the whole row.
            fill(std::max(touch.end, touch.first), dw);
        }
    });
    return dst;
}

} // namespace

RgbImage ISRotateRGB(const RgbImage &image, double radians, uint32_t background, int &newWidth, int &newHeight)
{
    if (image.isNull() || !std::isfinite(radians)) {
        ISSetLastError(IS_ERR_BADPARAM);
        return RgbImage();
    }
    const double quarters = radians / (std::numbers::pi / 2);
    const double nearest = std::round(quarters);
    RgbImage result;
    // Above 2^53 every double is a whole number and would pass for a quarter turn; the bound sends
    // such huge angles to freeTurn.
    if (std::fabs(quarters - nearest) < 1e-9 && std::fabs(nearest) < 1e15) {
        // Brings negative counts into 0..3: -1 becomes 3 and -6 becomes 2.
        const int turns = int(std::fmod(std::fmod(nearest, 4.0) + 4.0, 4.0));
        result = turns == 0 ? image : quarterTurn(image, turns);
    } else {
        result = freeTurn(image, radians, background);
    }
    if (!result.isNull()) {
        newWidth = result.width();
        newHeight = result.height();
    }
    return result;
}

} // namespace img
