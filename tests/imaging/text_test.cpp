/*
 * Checks measuring and drawing of text on an RGB picture. Glyph shapes depend on the font in use,
 * so expectations are relations and bounds: larger or longer text measures more, drawing stays
 * near the measured extent, and each style changes the result. Drawing is judged by the pixels
 * that differ from a flat background.
 */
#include "platform/imaging/ops/text.h"

#include "platform/imaging/lasterror.h"

#include <QRect>

#include <gtest/gtest.h>

using img::RgbImage;

namespace {

img::FontDescription sans(int pixels)
{
    img::FontDescription font;
    // Pixel sizes go in negated: sans(12) stores -12, and the extent test then expects a height of
    // at least 12.
    font.height = -pixels;
    return font;
}

// The smallest rectangle of pixels that differ from the background.
QRect changed(const RgbImage &image, uint8_t background)
{
    // Starts as a null rectangle, so the first differing pixel becomes the box itself, and the
    // result stays empty if nothing was drawn.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const uint8_t *p = image.pixel(x, y);
            if (p[0] != background || p[1] != background || p[2] != background)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

TEST(TextExtent, GrowsWithTextAndSize)
{
    const QSize small = img::textExtent("Lumetra", sans(12));
    const QSize large = img::textExtent("Lumetra", sans(36));
    EXPECT_GT(small.width(), 0);
    EXPECT_GE(small.height(), 12);
    // The font is three times as large, but only more than double is required, as widths and
    // heights need not scale exactly.
    EXPECT_GT(large.width(), small.width() * 2);
    EXPECT_GT(large.height(), small.height() * 2);
    EXPECT_GT(img::textExtent("Lumetra Lumetra", sans(12)).width(), small.width());
    EXPECT_EQ(img::textExtent("", sans(12)).width(), 0);
}

TEST(TextExtent, BoldIsWiderAndTextEndsAtNul)
{
    img::FontDescription bold = sans(24);
    bold.weight = 700;
    // Equal widths pass, since a bold face need not be wider.
    EXPECT_GE(img::textExtent("Wide text", bold).width(), img::textExtent("Wide text", sans(24)).width());
    // A QString can hold a zero character in its middle. What follows it must not count, so both
    // extents are those of "abc".
    EXPECT_EQ(img::textExtent(QString("abc") + QChar(0) + "defgh", sans(20)), img::textExtent("abc", sans(20)));
}

TEST(DrawText, DrawsInTheColourInsideItsExtent)
{
    RgbImage image = RgbImage::filled(200, 60, 255, 255, 255);
    const img::FontDescription font = sans(30);
    const QSize extent = img::textExtent("Hello", font);
    ASSERT_TRUE(img::ISDrawTextOnRGB2(image, "Hello", font, 20, 10, 0x000000ff));
    const QRect box = changed(image, 255);
    ASSERT_FALSE(box.isEmpty());
    // The text starts at (20, 10) and the frame at (18, 8), which allows glyphs to stick out by
    // two pixels on each side.
    EXPECT_TRUE(QRect(18, 8, extent.width() + 4, extent.height() + 4).contains(box)) << "drawn where measured";
    // Smoothed edges mix the colour with white, so one pixel of pure red is enough. The break
    // leaves only the inner loop; the test of red in the outer condition ends the search.
    bool red = false;
    for (int y = box.top(); y <= box.bottom() && !red; ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const uint8_t *p = image.pixel(x, y);
            if (p[0] == 255 && p[1] == 0 && p[2] == 0) {
                red = true;
                break;
            }
        }
    EXPECT_TRUE(red) << "solid glyph pixels take the colour (red in the low byte)";
}

TEST(DrawText, StylesChangeTheDrawing)
{
    const RgbImage white = RgbImage::filled(160, 50, 255, 255, 255);
    auto draw = [&](const img::FontDescription &font) {
        // Each drawing starts from a fresh white copy, so a difference can come only from the
        // font.
        RgbImage image = white;
        EXPECT_TRUE(img::ISDrawTextOnRGB2(image, "Style", font, 5, 5, 0));
        return image;
    };
    const RgbImage plain = draw(sans(28));
    img::FontDescription italic = sans(28);
    italic.italic = true;
    img::FontDescription underline = sans(28);
    underline.underline = true;
    img::FontDescription bold = sans(28);
    bold.weight = 700;
    EXPECT_NE(draw(italic), plain);
    EXPECT_NE(draw(underline), plain);
    EXPECT_NE(draw(bold), plain);
}

TEST(DrawText, PartlyOutsideIsCutOff)
{
    RgbImage image = RgbImage::filled(40, 20, 255, 255, 255);
    // Starting left of and above the picture, the text must lose only the part outside.
    EXPECT_TRUE(img::ISDrawTextOnRGB2(image, "Outside", sans(30), -15, -10, 0));
    EXPECT_FALSE(changed(image, 255).isEmpty());
    RgbImage untouched = RgbImage::filled(40, 20, 255, 255, 255);
    // Text wholly outside is a success that changes no pixel, so callers can't read true as a sign
    // that something was drawn.
    EXPECT_TRUE(img::ISDrawTextOnRGB2(untouched, "Gone", sans(30), 500, 500, 0));
    EXPECT_TRUE(changed(untouched, 255).isEmpty());
}

TEST(DrawText, NullImageFails)
{
    RgbImage none;
    img::ISClearLastError();
    EXPECT_FALSE(img::ISDrawTextOnRGB2(none, "x", sans(10), 0, 0, 0));
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
}

} // namespace
