/*
 * Draws a text or a second image onto an RGB image in place. Both routines first check the stated
 * size, then measure the object, turn the alignment code and margins into a 0-based origin with
 * alignmentOrigin, and pass that origin to the imaging library. The text routine may paint a
 * background box in between, and the image routine loads its overlay through CREATERGBFROMFILE.
 */
#include "engine/overlays.h"

#include "engine/imagefiles.h"
#include "engine/pixelroutines.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/overlay.h"

namespace {

constexpr int faceNameLimit = 31;

} // namespace

QPoint alignmentOrigin(int code, int objectWidth, int objectHeight, int imageWidth, int imageHeight, int left, int top,
                       int right, int bottom)
{
    if (code < 1 || code > 9)
        return QPoint(0, 0);
    // The codes run row by row through a 3 x 3 grid: code 6 gives column 2 and row 1, the right
    // end of the middle row.
    const int column = (code - 1) % 3;
    const int row = (code - 1) / 3;
    // Arithmetic shifts: an object larger than the image centres towards minus infinity.
    const int x = column == 0 ? left : column == 1 ? (imageWidth - objectWidth) >> 1 : imageWidth - objectWidth - right;
    // For code 8, an image 200 high, an object 30 high and a bottom margin of 10 give y = 160; the
    // top margin plays no part there.
    const int y = row == 0 ? top : row == 1 ? (imageHeight - objectHeight) >> 1 : imageHeight - bottom - objectHeight;
    return QPoint(x, y);
}

img::FontDescription overlayFont(const QString &faceName, int size, bool bold, bool italic, bool underline)
{
    img::FontDescription font;
    // The minus sign follows the Windows font convention, where a negative height means the
    // character height and a positive one the cell height.
    font.height = -size;
    font.weight = bold ? 700 : 400;
    font.italic = italic;
    font.underline = underline;
    font.faceName = faceName.left(faceNameLimit);
    return font;
}

bool OVERLAYTEXTBE(img::RgbImage &image, int width, int height, const QString &text, const QString &faceName, int size,
                   bool bold, bool italic, bool underline, uint32_t textColour, int align, int left, int top,
                   int right, int bottom, bool transparent, uint8_t backgroundRed, uint8_t backgroundGreen,
                   uint8_t backgroundBlue)
{
    if (!imageMatchesSize(image, width, height))
        return false;
    const img::FontDescription font = overlayFont(faceName, size, bold, italic, underline);
    const QSize extent = img::textExtent(text, font);
    const QPoint origin = alignmentOrigin(align, extent.width(), extent.height(), width, height, left, top, right, bottom);
    // The box must be painted before the text, or it would cover it. FILLRGBSOLIDRECT counts from
    // 1 while the origin counts from 0, hence the + 1 on both coordinates.
    if (!transparent)
        FILLRGBSOLIDRECT(image, width, height, origin.x() + 1, origin.y() + 1, extent.width(), extent.height(),
                         backgroundRed, backgroundGreen, backgroundBlue);
    return img::ISDrawTextOnRGB2(image, text, font, origin.x(), origin.y(), textColour);
}

bool OVERLAYIMAGEBE(img::RgbImage &image, int width, int height, const QString &overlayFile, int align, int left,
                    int top, int right, int bottom, bool transparent, uint32_t transparentColour, double opacity)
{
    // Checked before the file is read, so a wrong size costs no decoding.
    if (!imageMatchesSize(image, width, height))
        return false;
    int overlayWidth = 0;
    int overlayHeight = 0;
    QString errorText;
    // The error text stays local: the caller learns of a failed load through the false result.
    const img::RgbImage overlay = CREATERGBFROMFILE(overlayFile, overlayWidth, overlayHeight, errorText);
    if (overlay.isNull())
        return false;
    const QPoint origin = alignmentOrigin(align, overlay.width(), overlay.height(), width, height, left, top, right, bottom);
    if (transparent)
        return img::ISOverlayRGBTrans(image, overlay, origin.x(), origin.y(), opacity, transparentColour);
    return img::ISOverlayRGB(image, overlay, origin.x(), origin.y(), opacity);
}
