// Putting a text or another image on top of an RGB image in place, placed by an alignment code.
#pragma once

#include "platform/imaging/ops/text.h"
#include "platform/imaging/rgbimage.h"

#include <QPoint>
#include <QString>

#include <cstdint>

// The 0-based top-left position of an object of objectWidth x objectHeight on an image of
// imageWidth x imageHeight by alignment code: 1..3 top, 4..6 middle, 7..9 bottom row, each left,
// centre, right. Only the margins of the sides the position touches count; centring halves the
// difference rounding towards minus infinity. Any other code gives (0, 0). The position may lie
// outside the image; what draws there cuts it.
QPoint alignmentOrigin(int code, int objectWidth, int objectHeight, int imageWidth, int imageHeight, int left, int top,
                       int right, int bottom);

// The font description of an overlay text: character height size in pixels, weight 700 when
// bold else 400, the face name cut to its first 31 characters.
img::FontDescription overlayFont(const QString &faceName, int size, bool bold, bool italic, bool underline);

// Writes text in the font (face name cut to 31 characters, size the character height in pixels)
// and textColour (packed, red in the low byte), placed by the alignment code and margins from the
// text's extent. Unless transparent, the extent is first filled with the background colour, cut
// to the image on all sides. True when the text was drawn.
bool OVERLAYTEXTBE(img::RgbImage &image, int width, int height, const QString &text, const QString &faceName, int size,
                   bool bold, bool italic, bool underline, uint32_t textColour, int align, int left, int top,
                   int right, int bottom, bool transparent, uint8_t backgroundRed, uint8_t backgroundGreen,
                   uint8_t backgroundBlue);

// Loads overlayFile and lays it over the image placed by the alignment code and margins, with
// opacity 0.0..1.0; when transparent is set its pixels of transparentColour (packed) are left
// out. The file is read again on every call. False, the image unchanged, when the file cannot be
// loaded.
bool OVERLAYIMAGEBE(img::RgbImage &image, int width, int height, const QString &overlayFile, int align, int left,
                    int top, int right, int bottom, bool transparent, uint32_t transparentColour, double opacity);
