// Histogram equalisation between two levels, per channel.
#pragma once

#include "platform/imaging/rgbimage.h"

namespace img {

// Equalises in place, separately for each channel in channelMask (1 red, 2 green, 4 blue), the
// levels from low to high (both kept to 0..255): their cumulative count is spread evenly over
// low..high, the least level present maps to low and the greatest to high. Levels outside
// low..high, and a channel with fewer than two levels inside it, stay as they are. False (last
// error IS_ERR_BADPARAM) for a null image or low above high.
bool ISHistogramEqualizeRGB(RgbImage &image, int low, int high, int channelMask);

} // namespace img
