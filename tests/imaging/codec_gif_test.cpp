// The GIF writer's options and what the reader makes of transparency and frame placement.
#include "imagingtest.h"

#include "platform/imaging/codecs.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/quantize.h"

#include <gtest/gtest.h>

using namespace imagingtest;

namespace {

// Returns an empty array when the writer refuses, so callers can check for that before decoding.
// The palette holds 256 entries of four bytes, and colour i starts at byte i * 4.
QByteArray writeGif(const std::vector<uint8_t> &indices, int w, int h, int interlace, int transparent, int bits,
                    const uint8_t palette[1024])
{
    img::Dest dest = img::ISOpenMemoryDest();
    if (!img::ISWrite8BitToGIF(dest, indices.data(), w, h, interlace, 0, transparent, bits, palette))
        return {};
    return dest.bytes();
}

} // namespace

TEST(Gif, InterlacedAndPlainFramesReadBackTheSame)
{
    // The 27 rows don't divide evenly among the interlace passes: they take 4, 3, 7 and 13 rows. A
    // reader that miscounts a pass would put rows in the wrong place.
    const img::RgbImage image = fewColours(31, 27, 100);
    std::vector<uint8_t> indices;
    uint8_t palette[1024];
    ASSERT_TRUE(img::ISQuantizeRGBTo8Bit(image, indices, 256, palette));
    for (int interlace : {0, 1}) {
        const QByteArray bytes = writeGif(indices, 31, 27, interlace, -1, 8, palette);
        ASSERT_FALSE(bytes.isEmpty());
        // A difference of 0 also needs the quantiser to keep the colours of this picture exactly,
        // so a failure here need not come from the GIF code.
        EXPECT_EQ(maxDifference(decode(bytes), image), 0) << interlace;
    }
}

TEST(Gif, TransparentIndexReadsWhite)
{
    uint8_t palette[1024] = {};
    palette[0] = 200; // index 0 red-ish, index 1 blue-ish
    // Byte 6 is entry 1, third channel (1 * 4 + 2), so index 1 is (0, 0, 180).
    palette[6] = 180;
    const std::vector<uint8_t> indices{0, 1, 1, 0, 1, 0};
    const QByteArray bytes = writeGif(indices, 3, 2, 0, 1, 1, palette);
    ASSERT_FALSE(bytes.isEmpty());
    // Transparency is a feature of the 89a format, so the signature has to be the later one.
    EXPECT_TRUE(bytes.startsWith("GIF89a"));
    const img::RgbImage image = decode(bytes);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0)[0], 200);
    // Pixel (1, 0) has the transparent index 1. Its palette colour would give 0 and 180 in the two
    // channels checked, so 255 in both shows that white replaced it.
    EXPECT_EQ(image.pixel(1, 0)[0], 255);
    EXPECT_EQ(image.pixel(1, 0)[2], 255);
    img::Source source = img::ISOpenMemorySource(bytes);
    int w = 0, h = 0, bpp = 0;
    ASSERT_TRUE(img::ISGetGIFDims(source, w, h, bpp));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(bpp, 1);
}

TEST(Gif, IndicesBeyondASmallPaletteStayInIt)
{
    uint8_t palette[1024] = {};
    // The first channel of entry i is i itself, so channel 0 of a decoded pixel tells which index
    // was stored.
    for (int i = 0; i < 256; ++i)
        palette[i * 4] = uint8_t(i);
    const std::vector<uint8_t> indices{3, 15, 16, 200};
    const img::RgbImage image = decode(writeGif(indices, 4, 1, 0, -1, 4, palette));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(1, 0)[0], 15);
    // With 4 bits the palette ends at index 15. Both 16 and 200 must become index 0; merely
    // keeping the low four bits would turn 200 into 8.
    EXPECT_EQ(image.pixel(2, 0)[0], 0);
    EXPECT_EQ(image.pixel(3, 0)[0], 0);
    img::Dest dest = img::ISOpenMemoryDest();
    EXPECT_FALSE(img::ISWrite8BitToGIF(dest, indices.data(), 4, 1, 0, 0, -1, 9, palette));
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
}

TEST(Gif, FrameSmallerThanTheScreenSitsAtItsPlace)
{
    // A 4 x 3 screen with a 2 x 1 frame at (1, 2) of palette index 1 (black); the rest is white.
    const QByteArray gif = QByteArray("GIF89a", 6) + QByteArray::fromHex("04000300" "80" "0000")
                           + QByteArray::fromHex("ffffff" "000000") + QByteArray::fromHex("2c" "0100" "0200" "0200" "0100" "00")
                           + QByteArray::fromHex("02" "02" "4c0a" "00" "3b");
    const img::RgbImage image = decode(gif);
    ASSERT_FALSE(image.isNull()) << img::ISGetLastError();
    EXPECT_EQ(image.width(), 4);
    EXPECT_EQ(image.height(), 3);
    EXPECT_EQ(image.pixel(0, 0)[0], 255);
    // The frame covers columns 1 and 2 of row 2. Column 3 lies just past its right edge and must
    // keep the white background.
    EXPECT_EQ(image.pixel(1, 2)[0], 0);
    EXPECT_EQ(image.pixel(2, 2)[0], 0);
    EXPECT_EQ(image.pixel(3, 2)[0], 255);
}
