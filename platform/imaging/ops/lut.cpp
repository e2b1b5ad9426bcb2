/*
 * Maps pixel levels through look-up tables in place. ISApplyLUTToRGB repeats its single table for
 * the three channels and hands over to applyChannelTables, which does the mapping in parallel
 * bands of rows.
 */
#include "platform/imaging/ops/lut.h"

#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/parallelrows.h"

#include <algorithm>

namespace img {

bool ISApplyLUTToRGB(RgbImage &image, int channelMask, const uint8_t table[256])
{
    if (image.isNull() || !table) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    uint8_t tables[3][256];
    for (int c = 0; c < 3; ++c)
        std::copy(table, table + 256, tables[c]);
    return applyChannelTables(image, channelMask, tables);
}

bool applyChannelTables(RgbImage &image, int channelMask, const uint8_t given[3][256])
{
    if (image.isNull() || !given) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    uint8_t tables[3][256];
    // Channels outside the mask get the identity table, which spares the pixel loop a test per
    // channel: mask 2 leaves red and blue mapped to themselves.
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 256; ++k)
            tables[c][k] = (channelMask & (1 << c)) ? given[c][k] : uint8_t(k);
    const int width = image.width();
    parallelRows(image.height(), int64_t(width) * 3, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            uint8_t *p = image.row(y);
            for (int x = 0; x < width; ++x, p += 3) {
                p[0] = tables[0][p[0]];
                p[1] = tables[1][p[1]];
                p[2] = tables[2][p[2]];
            }
        }
    });
    return true;
}

} // namespace img
