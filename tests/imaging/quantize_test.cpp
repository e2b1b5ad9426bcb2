/*
 * Checks reducing an RGB image to 8-bit indices with a palette, mostly by expanding the result
 * again and comparing it with the source. Images with few enough colours must come back unchanged,
 * while a gradient with too many must stay within the palette size and an error bound. Invalid
 * images, sizes and pointers must be refused.
 */
#include "platform/imaging/ops/quantize.h"

#include "platform/imaging/lasterror.h"
#include "tests/common/testimages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using img::RgbImage;

namespace {

// Both sides must be at least 2, since w - 1 and h - 1 are divisors.
RgbImage gradient(int w, int h)
{
    return testimages::byRule(w, h, [w, h](int x, int y, uint8_t *p) {
        p[0] = uint8_t(x * 255 / (w - 1));
        p[1] = uint8_t(y * 255 / (h - 1));
        p[2] = uint8_t((x + y) * 127 / (w + h));
    });
}

RgbImage withColours(int count)
{
    RgbImage image = RgbImage::create(37, 23);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int c = (x * 7 + y * 13) % count;
            uint8_t *p = image.pixel(x, y);
            p[0] = uint8_t(c * 37);
            p[1] = uint8_t(c * 91 + 3);
            // Keeps the colours distinct for counts up to 256: the other two channels wrap (c = 7
            // gives 259, stored as 3), but c itself fits a byte.
            p[2] = uint8_t(c);
        }
    return image;
}

} // namespace

TEST(Quantize, ExactPaletteKeepsPixels)
{
    // Covers palettes with room to spare, exactly full ones, and a request for 300, more than byte
    // indices can address.
    const struct { int distinct; int colors; } cases[] = {{1, 2}, {2, 2}, {16, 16}, {200, 256}, {256, 256}, {5, 300}};
    for (const auto &c : cases) {
        const RgbImage image = withColours(c.distinct);
        std::vector<uint8_t> indices;
        // Room for 256 entries of 4 bytes, whatever number of colours is asked for.
        uint8_t palette[1024];
        ASSERT_TRUE(img::ISQuantizeRGBTo8Bit(image, indices, c.colors, palette)) << c.distinct;
        ASSERT_EQ(indices.size(), size_t(image.width() * image.height()));
        const RgbImage back = img::IS8BitToRGB(indices.data(), image.width(), image.height(), palette);
        EXPECT_TRUE(back == image) << c.distinct << " colours into " << c.colors;
    }
}

TEST(Quantize, ReducesToAtMostTheCount)
{
    const RgbImage image = gradient(256, 200);
    for (int colors : {1, 2, 8, 64, 256}) {
        std::vector<uint8_t> indices;
        uint8_t palette[1024];
        ASSERT_TRUE(img::ISQuantizeRGBTo8Bit(image, indices, colors, palette));
        // A request for 1 colour is allowed 2.
        const int kept = std::max(colors, 2);
        std::set<int> used(indices.begin(), indices.end());
        EXPECT_LE(int(used.size()), kept) << colors;
        EXPECT_GE(int(used.size()), kept / 2) << colors; // the cut uses the palette it is given
        for (int e = 0; e < 256; ++e)
            EXPECT_EQ(palette[e * 4 + 3], 0);
        const RgbImage back = img::IS8BitToRGB(indices.data(), image.width(), image.height(), palette);
        ASSERT_FALSE(back.isNull());
        // Mean absolute difference per byte between the source and its expansion.
        double error = 0;
        for (size_t i = 0; i < image.byteSize(); ++i)
            error += std::abs(int(image.data()[i]) - int(back.data()[i]));
        error /= double(image.byteSize());
        // Mean error falls as the palette grows; 256 colours of a smooth gradient is near exact.
        if (colors == 256) {
            EXPECT_LT(error, 4.0);
        } else if (colors == 8) {
            EXPECT_LT(error, 40.0);
        }
    }
}

TEST(Quantize, RefusesBadInput)
{
    std::vector<uint8_t> indices;
    uint8_t palette[1024];
    img::ISClearLastError();
    EXPECT_FALSE(img::ISQuantizeRGBTo8Bit(RgbImage(), indices, 256, palette));
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
    const uint8_t one = 0;
    // First a valid pointer with zero width, then a valid size with a null pointer.
    EXPECT_TRUE(img::IS8BitToRGB(&one, 0, 1, palette).isNull());
    EXPECT_TRUE(img::IS8BitToRGB(nullptr, 1, 1, palette).isNull());
}
