// Text on RGB images: the size a text takes in a font, and drawing it into the pixels.
// Fonts need a QGuiApplication.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <QSize>
#include <QString>

#include <cstdint>

namespace img {

// What a caller asks of a font, as a Windows LOGFONT record carries it.
struct FontDescription {
    // Negative: the character height in pixels (without internal leading); positive: the cell
    // height (ascent + descent); 0: the default size.
    int height = 0;
    int weight = 400; // 100..900, 700 is bold
    bool italic = false;
    bool underline = false;
    // Only its first 31 characters are used, as the record holds no more. Falls back to a
    // sans-serif face when the face is not installed.
    QString faceName;
};

// The extent of the text on one line in the font: width as it advances, height of a line
// (ascent + descent).
QSize textExtent(const QString &text, const FontDescription &font);

// Draws the text on one line with the top-left corner of its extent at (x, y), 0-based, in the
// colour (packed 0x00BBGGRR, red in the low byte), antialiased; what falls outside the image is
// cut off. The text ends at its first NUL character. False (last error set) for a null image.
bool ISDrawTextOnRGB2(RgbImage &image, const QString &text, const FontDescription &font, int x, int y, uint32_t colour);

} // namespace img
