// Level look-up tables.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <cstdint>

namespace img {

// Replaces in place every level of the channels in channelMask (1 red, 2 green, 4 blue) by the
// table's entry for it; other channels stay. False (last error IS_ERR_BADPARAM) for a null image
// or no table.
bool ISApplyLUTToRGB(RgbImage &image, int channelMask, const uint8_t table[256]);

// As ISApplyLUTToRGB with a table of its own for each channel (red, green, blue).
bool applyChannelTables(RgbImage &image, int channelMask, const uint8_t tables[3][256]);

} // namespace img
