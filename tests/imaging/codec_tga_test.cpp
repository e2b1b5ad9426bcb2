// Targa orientations and pixel depths, built from our own top-down file.
#include "imagingtest.h"

#include "platform/imaging/codecs.h"

#include <gtest/gtest.h>

using namespace imagingtest;

TEST(Tga, EveryOriginCornerReadsTheSamePicture)
{
    const int w = 11, h = 7;
    const img::RgbImage image = pattern(w, h);
    const QByteArray ours = encode(9, image); // top-left origin
    const QByteArray header = ours.left(18);
    // Takes just the 11 * 7 * 3 = 231 pixel bytes after the 18-byte header, so nothing that
    // follows them gets into the rebuilt files.
    const QByteArray pixels = ours.mid(18, w * h * 3);
    const struct { const char *name; bool flipRows, flipColumns; } corners[] = {
        {"top-left", false, false}, {"bottom-left", true, false}, {"top-right", false, true}, {"bottom-right", true, true}};
    for (const auto &corner : corners) {
        QByteArray file = header;
        // In the descriptor byte 0x20 means rows run from the top and 0x10 means columns run from
        // the right. Bottom-right therefore has only 0x10 set.
        file[17] = char((corner.flipRows ? 0 : 0x20) | (corner.flipColumns ? 0x10 : 0));
        for (int y = 0; y < h; ++y) {
            // Pixels are stored in the order the descriptor announces: with a bottom origin, file
            // row 0 holds picture row 6, and with a right origin, file column 0 holds picture
            // column 10.
            const int from = corner.flipRows ? h - 1 - y : y;
            for (int x = 0; x < w; ++x) {
                const int column = corner.flipColumns ? w - 1 - x : x;
                file.append(pixels.mid((from * w + column) * 3, 3));
            }
        }
        img::Source source = img::ISOpenMemorySource(file);
        EXPECT_EQ(maxDifference(img::ISReadTGAToRGB(source), image), 0) << corner.name;
    }
}

TEST(Tga, SixteenBitTrueColourAndColourMap)
{
    // Type 2, 16 bits, top-down: pure red then pure green (1-5-5-5).
    QByteArray truecolour = QByteArray::fromHex("000002" "0000000000" "00000000" "0200" "0100" "10" "20") + QByteArray::fromHex("007ce003");
    img::Source a = img::ISOpenMemorySource(truecolour);
    const img::RgbImage first = img::ISReadTGAToRGB(a);
    ASSERT_FALSE(first.isNull());
    // A full five-bit channel, 31, must widen to 255; a plain shift by three would stop at 248.
    EXPECT_EQ(first.pixel(0, 0)[0], 255);
    EXPECT_EQ(first.pixel(0, 0)[1], 0);
    EXPECT_EQ(first.pixel(1, 0)[1], 255);
    // Type 1 with a 24-bit map of two entries starting at 5; index 9 is outside it.
    QByteArray mapped = QByteArray::fromHex("000101" "0500" "0200" "18" "00000000" "0300" "0100" "08" "20");
    mapped += QByteArray::fromHex("102030" "405060") + QByteArray::fromHex("050609");
    img::Source b = img::ISOpenMemorySource(mapped);
    const img::RgbImage second = img::ISReadTGAToRGB(b);
    ASSERT_FALSE(second.isNull());
    // Map entries are stored blue first, so red is the third byte. Index 5 minus the map's start
    // of 5 picks entry 0.
    EXPECT_EQ(second.pixel(0, 0)[0], 0x30);
    EXPECT_EQ(second.pixel(1, 0)[0], 0x60);
    // Index 9 would be entry 4 of a two-entry map; it must read as 0 rather than past the map.
    EXPECT_EQ(second.pixel(2, 0)[0], 0);
}
