/*
 * Applies a 256-entry table in place for each of the eight channel masks and compares every byte
 * with the expected value, then checks that a missing table or a null image is refused.
 */
#include "platform/imaging/ops/lut.h"

#include "filterfixtures.h"
#include "platform/imaging/lasterror.h"

#include <gtest/gtest.h>

using img::RgbImage;

TEST(Lut, OnlyMaskedChannelsGoThroughTheTable)
{
    uint8_t invert[256];
    for (int k = 0; k < 256; ++k)
        invert[k] = uint8_t(255 - k);
    const RgbImage original = filtertest::noise(70, 50);
    for (int mask = 0; mask <= 7; ++mask) {
        RgbImage im = original;
        ASSERT_TRUE(img::ISApplyLUTToRGB(im, mask, invert));
        for (size_t i = 0; i < im.byteSize(); ++i) {
            // The bytes run red, green, blue without gaps, so byte i is channel i % 3: mask 5
            // changes bytes 0 and 2 of a pixel and keeps byte 1.
            const bool masked = mask & (1 << (i % 3));
            ASSERT_EQ(im.data()[i], masked ? 255 - original.data()[i] : original.data()[i]) << mask;
        }
        ASSERT_TRUE(img::ISApplyLUTToRGB(im, mask, invert));
        EXPECT_TRUE(im == original) << "twice restores, mask " << mask;
    }
}

TEST(Lut, RefusesMissingTableOrImage)
{
    RgbImage im = filtertest::noise(2, 2);
    EXPECT_FALSE(img::ISApplyLUTToRGB(im, 7, nullptr));
    uint8_t table[256] = {};
    RgbImage none;
    EXPECT_FALSE(img::ISApplyLUTToRGB(none, 7, table));
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
}
