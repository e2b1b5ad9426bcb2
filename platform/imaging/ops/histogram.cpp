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
template <typename Count>
bool histogramOf(const RgbImage &image, uint32_t histogram[256], Count count)
{
    if (!histogram) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    std::fill(histogram, histogram + 256, 0u);
    if (image.isNull()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    std::mutex mutex;
    const int width = image.width();
    parallelRows(image.height(), int64_t(width) * 3, [&](int first, int end) {
        std::array<uint32_t, 256> local{};
        for (int y = first; y < end; ++y) {
            const uint8_t *p = image.row(y);
            for (int x = 0; x < width; ++x, p += 3)
                count(p, local);
        }
        const std::lock_guard lock(mutex);
        for (int k = 0; k < 256; ++k)
            histogram[k] += local[size_t(k)];
    });
    return true;
}

} // namespace

bool ISGetRGBChannelHistogram(const RgbImage &image, int channelMask, uint32_t histogram[256])
{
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
    for (int c = 0; c < 3; ++c)
        std::fill(histograms[c], histograms[c] + 256, 0u);
    if (image.isNull()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    std::mutex mutex;
    const int width = image.width();
    parallelRows(image.height(), int64_t(width) * 3, [&](int first, int end) {
        std::array<std::array<uint32_t, 256>, 3> local{};
        for (int y = first; y < end; ++y) {
            const uint8_t *p = image.row(y);
            for (int x = 0; x < width; ++x, p += 3) {
                ++local[0][p[0]];
                ++local[1][p[1]];
                ++local[2][p[2]];
            }
        }
        const std::lock_guard lock(mutex);
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 256; ++k)
                histograms[c][k] += local[size_t(c)][size_t(k)];
    });
    return true;
}

bool ISGetRGBBrightnessHistogram(const RgbImage &image, uint32_t histogram[256])
{
    return histogramOf(image, histogram, [](const uint8_t *p, std::array<uint32_t, 256> &h) {
        ++h[lumaOf(p)];
    });
}

} // namespace img
