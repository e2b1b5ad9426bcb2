/*
 * Averages blocks of source pixels into each destination pixel. Block edges are worked out once
 * per axis; each band of destination rows then sums its source rows into a row of accumulators and
 * divides by the block's area. The bands share only read-only data and write separate destination
 * rows, so they need no locking.
 */
#include "platform/imaging/ops/decimate.h"

#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/parallelrows.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace img {

namespace {

// Block edges [edges[i], edges[i + 1]) of every destination index; empty when the axis grows.
std::vector<int> blockEdges(int sourceSize, int destSize)
{
    // One entry more than there are blocks, so that the last block also finds its end.
    std::vector<int> edges(size_t(destSize) + 1);
    // Reducing 10 to 4 gives edges 0, 2, 5, 7, 10: block sizes differ by at most one and leave no
    // gaps. The product is taken in 64 bits because index times size can exceed an int.
    for (int i = 0; i <= destSize; ++i)
        edges[size_t(i)] = int(int64_t(i) * sourceSize / destSize);
    return edges;
}

} // namespace

RgbImage ISDecimateRGB(const RgbImage &image, int newWidth, int newHeight)
{
    if (image.isNull() || newWidth < 1 || newHeight < 1) {
        ISSetLastError(IS_ERR_BADPARAM);
        return RgbImage();
    }
    RgbImage dst = RgbImage::create(newWidth, newHeight);
    if (dst.isNull())
        return dst;
    const int sw = image.width();
    const int sh = image.height();
    const std::vector<int> ex = blockEdges(sw, newWidth);
    const std::vector<int> ey = blockEdges(sh, newHeight);
    // An enlarged axis has empty blocks; they take the pixel they fall on.
    auto blockOf = [](const std::vector<int> &e, int i, int size) {
        // Enlarging 2 to 4 gives edges 0, 0, 1, 1, 2; the blocks become [0, 1), [0, 1), [1, 2),
        // [1, 2), so none is empty.
        const int a = std::min(e[size_t(i)], size - 1);
        return std::pair<int, int>{a, std::max(e[size_t(i) + 1], a + 1)};
    };
    const int64_t costPerRow = int64_t(sw) * 3 * std::max(1, sh / newHeight);
    parallelRows(newHeight, costPerRow, [&](int first, int end) {
        // Allocated inside the band, so each band has its own sums and reuses them for all its
        // rows.
        std::vector<uint64_t> acc(size_t(newWidth) * 3);
        for (int y = first; y < end; ++y) {
            const auto [y0, y1] = blockOf(ey, y, sh);
            std::fill(acc.begin(), acc.end(), uint64_t(0));
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t *row = image.row(sy);
                for (int x = 0; x < newWidth; ++x) {
                    const auto [x0, x1] = blockOf(ex, x, sw);
                    const uint8_t *p = row + size_t(x0) * 3;
                    // These hold one source row's share of a block; the totals over all its rows
                    // go into the 64-bit accumulators.
                    uint32_t r = 0, g = 0, b = 0;
                    for (int sx = x0; sx < x1; ++sx, p += 3) {
                        r += p[0];
                        g += p[1];
                        b += p[2];
                    }
                    acc[size_t(x) * 3] += r;
                    acc[size_t(x) * 3 + 1] += g;
                    acc[size_t(x) * 3 + 2] += b;
                }
            }
            uint8_t *out = dst.row(y);
            for (int x = 0; x < newWidth; ++x) {
                const auto [x0, x1] = blockOf(ex, x, sw);
                // Never 0, since blockOf makes every block at least one pixel wide and high.
                // Adding n / 2 rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3.
                const uint64_t n = uint64_t(x1 - x0) * uint64_t(y1 - y0);
                for (int k = 0; k < 3; ++k)
                    out[size_t(x) * 3 + size_t(k)] = uint8_t((acc[size_t(x) * 3 + size_t(k)] + n / 2) / n);
            }
        }
    });
    return dst;
}

} // namespace img
