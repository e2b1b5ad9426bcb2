/*
 * Spreads the levels of the chosen channels evenly over a range. One pass counts all three
 * channels, equalizedTable turns each histogram into a level map, and applyChannelTables rewrites
 * the pixels in a second pass.
 */
#include "platform/imaging/ops/histogramequalize.h"

#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/histogram.h"
#include "platform/imaging/ops/lut.h"

#include <algorithm>

namespace img {

namespace {

void equalizedTable(const uint32_t histogram[256], int low, int high, uint8_t table[256])
{
    // Starting from the identity keeps levels outside low..high, and makes the early return below
    // a map that changes nothing.
    for (int k = 0; k < 256; ++k)
        table[k] = uint8_t(k);
    uint64_t total = 0;
    int levels = 0;
    for (int k = low; k <= high; ++k) {
        total += histogram[k];
        levels += histogram[k] != 0;
    }
    if (levels < 2)
        return;
    uint64_t first = 0; // the count of the least level present
    for (int k = low; k <= high && first == 0; ++k)
        first = histogram[k];
    // At least two levels are present, so span is above zero and can divide.
    const uint64_t span = total - first;
    const uint64_t range = uint64_t(high - low);
    uint64_t cumulative = 0;
    for (int k = low; k <= high; ++k) {
        cumulative += histogram[k];
        if (cumulative < first) // below the least level present: no pixel has it
            continue;
        // Doubling both sides and adding span rounds to nearest. With range 0..255 and counts 1,
        // 1, 2 at levels 10, 20, 30, first is 1 and span 3: level 20 gives (1 * 255 * 2 + 3) / 6 =
        // 85 and level 30 gives 255.
        table[k] = uint8_t(low + ((cumulative - first) * range * 2 + span) / (span * 2));
    }
}

} // namespace

bool ISHistogramEqualizeRGB(RgbImage &image, int low, int high, int channelMask)
{
    low = std::clamp(low, 0, 255);
    high = std::clamp(high, 0, 255);
    if (image.isNull() || low > high) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    channelMask &= 7;
    if (channelMask == 0)
        return true;
    // One counting pass and one mapping pass for all channels.
    uint32_t histograms[3][256];
    uint8_t tables[3][256];
    channelHistograms(image, histograms);
    for (int c = 0; c < 3; ++c)
        equalizedTable(histograms[c], low, high, tables[c]);
    applyChannelTables(image, channelMask, tables);
    return true;
}

} // namespace img
