/*
 * Counts how many pixels have each level, per channel or by luma. The public functions supply a
 * lambda that bumps the counters for one pixel; countPixels runs it over bands of rows, each with
 * tables of its own, and merges them under a lock. The caller's tables are cleared before the
 * image is checked, so a null image leaves zeros behind.
 */
#include "platform/imaging/ops/histogram.h"

#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/grayscale.h"
#include "platform/imaging/ops/parallelrows.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace img {

namespace {

// Counts per band into private tables, then adds them: the sum is the same for any split.
template <size_t Tables, typename Count>
bool countPixels(const RgbImage &image, const std::array<uint32_t *, Tables> &tables, Count count)
{
    for (uint32_t *table : tables)
        std::fill(table, table + 256, 0u);
    if (image.isNull()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    std::mutex mutex;
    const int width = image.width();
    parallelRows(image.height(), int64_t(width) * 3, [&](int first, int end) {
        // Private counters let the pixel loop run without a lock; threads bumping one shared table
        // would lose counts.
        std::array<std::array<uint32_t, 256>, Tables> local{};
        for (int y = first; y < end; ++y) {
            const uint8_t *p = image.row(y);
            for (int x = 0; x < width; ++x, p += 3)
                count(p, local);
        }
        // Taken once per band, for the merge only, so threads seldom wait on each other.
        const std::lock_guard lock(mutex);
        for (size_t t = 0; t < Tables; ++t)
            for (size_t k = 0; k < 256; ++k)
                tables[t][k] += local[t][k];
    });
    return true;
}

using OneTable = std::array<std::array<uint32_t, 256>, 1>;

// One table, counted by count(p, table).
template <typename Count>
bool histogramOf(const RgbImage &image, uint32_t histogram[256], Count count)
{
    // Checked before countPixels, whose first act is to write through the pointer.
    if (!histogram) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    return countPixels<1>(image, {histogram}, [&count](const uint8_t *p, OneTable &local) { count(p, local[0]); });
}

} // namespace

bool ISGetRGBChannelHistogram(const RgbImage &image, int channelMask, uint32_t histogram[256])
{
    // The channels share one table: with mask 3 a pixel (10, 10, 5) adds 2 to h[10]. A mask
    // without any of the three bits succeeds and leaves the table all zero.
    const bool r = channelMask & 1, g = channelMask & 2, b = channelMask & 4;
    return histogramOf(image, histogram, [r, g, b](const uint8_t *p, std::array<uint32_t, 256> &h) {
        if (r)
            ++h[p[0]];
        if (g)
            ++h[p[1]];
        if (b)
            ++h[p[2]];
    });
}

bool channelHistograms(const RgbImage &image, uint32_t histograms[3][256])
{
    return countPixels<3>(image, {histograms[0], histograms[1], histograms[2]},
                          [](const uint8_t *p, std::array<std::array<uint32_t, 256>, 3> &local) {
                              ++local[0][p[0]];
                              ++local[1][p[1]];
                              ++local[2][p[2]];
                          });
}

bool ISGetRGBBrightnessHistogram(const RgbImage &image, uint32_t histogram[256])
{
    return histogramOf(image, histogram, [](const uint8_t *p, std::array<uint32_t, 256> &h) {
        ++h[lumaOf(p)];
    });
}

} // namespace img
