// Level histograms: per channel and of brightness.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <cstdint>

namespace img {

// Fills all 256 counters: counter k is the number of pixels whose level on the channels of
// channelMask (1 red, 2 green, 4 blue; with more than one channel each adds its count) is k.
// False (last error IS_ERR_BADPARAM) for a null image or no table; the table is then zeroed when
// given.
bool ISGetRGBChannelHistogram(const RgbImage &image, int channelMask, uint32_t histogram[256]);

// The three channel histograms (red, green, blue) in one pass. False as above.
bool channelHistograms(const RgbImage &image, uint32_t histograms[3][256]);

// Fills all 256 counters with the number of pixels of each brightness, the luma of
// ISRGBToGrayScale24 (0.299 R + 0.587 G + 0.114 B, rounded). False as above.
bool ISGetRGBBrightnessHistogram(const RgbImage &image, uint32_t histogram[256]);

} // namespace img
