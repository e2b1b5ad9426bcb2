/*
 * Reads, writes and measures image files, with a format number from 1 to 9 linking the parts.
 * Loading guesses the format from the content and falls back on the file name's extension, while
 * saving uses the given number or, when it is 0, the extension. The readers clear the imaging
 * layer's last error at the start and turn it into a sentence when they fail. Saving reports only
 * success or failure and throws away a partly written file.
 */
#include "engine/imagefiles.h"

#include "engine/errortexts.h"
#include "platform/imaging/codecs.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/quantize.h"

#include <cmath>
#include <new>
#include <vector>

namespace {

// One selectable format: the text for the chooser, the extension without its dot, and the format
// number that the switches below use.
struct FormatRow {
    const char *label;
    const char *extension;
    int code;
};

// Chooser order, shared by FILETYPES and RETURNPROPEREXT.
const FormatRow formatRows[] = {
    {".bmp: Windows Bitmap", "bmp", 1},          {".emf: Windows enhaced metafile", "emf", 8},
    {".pcx: Zsoft Paintbrush", "pcx", 5},        {".gif: CompuServe GIF", "gif", 2},
    {".png: PiNG", "png", 4},                    {".tif: Tagget Image Format", "tif", 6},
    {".jpg: JPEG Compressed", "jpg", 3},         {".tga: Targa True Vision", "tga", 9},
    {".wmf: Windows Metafile", "wmf", 7},
};

QString lastErrorText()
{
    return GETERRORMSG(img::ISGetLastError());
}

// GIF stores palette indices, so the image is quantized first. A count of 0 or less means the full
// 256 colours.
bool writeGif(img::Dest &dest, const img::RgbImage &image, int colorCount)
{
    const int colours = colorCount <= 0 ? 256 : colorCount;
    std::vector<uint8_t> indices;
    uint8_t palette[1024];
    if (!img::ISQuantizeRGBTo8Bit(image, indices, colours, palette))
        return false;
    return img::ISWrite8BitToGIF(dest, indices.data(), image.width(), image.height(), 0, 0, -1, 8, palette);
}

// Dispatches on the format number. Quality and progressive matter only for JPG, the PNG value only
// for PNG and the colour count only for GIF.
bool writeFormat(img::Dest &dest, const img::RgbImage &image, int format, int jpegQuality, int progressive,
                 double pngValue, int colorCount)
{
    switch (format) {
    case 1:
        return img::ISWriteRGBToBMP(dest, image);
    case 2:
        return writeGif(dest, image, colorCount);
    case 3:
        return img::ISWriteRGBToJPG(dest, image, jpegQuality, progressive);
    case 4:
        return img::ISWriteRGBToPNG(dest, image, pngValue);
    case 5:
        return img::ISWriteRGBToPCX(dest, image);
    case 6:
        return img::ISWriteRGBToTIFF(dest, image);
    case 7:
        return img::ISWriteRGBToWMF(dest, image, 1);
    case 8:
        return img::ISWriteRGBToEMF(dest, image);
    case 9:
        return img::ISWriteRGBToTGA(dest, image);
    default:
        return false;
    }
}

} // namespace

// Reads from an already opened source; name serves only for its extension. On failure errorText is
// set, and width and height keep their old values.
img::RgbImage readRgbFromSource(img::Source &source, const QString &name, int &width, int &height, QString &errorText)
{
    img::ISClearLastError();
    if (!source.isOpen()) {
        errorText = lastErrorText();
        return {};
    }
    int format = img::ISGuessFileType(source);
    // Guessing reads from the source, so it is set back to the start before the decoder runs.
    if (!img::ISSeek(source, 0, 0)) {
        errorText = lastErrorText();
        return {};
    }
    // The content has priority: the extension counts only when the bytes are not recognised, so a
    // PNG file named "a.bmp" is still read as PNG if its content identifies it.
    if (format == 0)
        format = GUESSFORMATFROMEXTENSION(name);
    img::RgbImage image = img::readImage(source, format);
    if (image.isNull()) {
        errorText = lastErrorText();
        return image;
    }
    width = image.width();
    height = image.height();
    return image;
}

img::RgbImage CREATERGBFROMFILE(const QString &path, int &width, int &height, QString &errorText)
{
    img::ISClearLastError();
    img::Source source = img::ISOpenFileSource(path);
    // The open error has to be turned into text here, because readRgbFromSource begins by clearing
    // the last error and would lose the reason.
    if (!source.isOpen()) {
        errorText = lastErrorText();
        return {};
    }
    return readRgbFromSource(source, path, width, height, errorText);
}

// Compares the text after the last dot without regard to case, so "photo.jpg" gives 3. Only these
// three-letter spellings match: "jpeg" and "tiff" give 0, as does a path without a dot.
int GUESSFORMATFROMEXTENSION(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return 0;
    const QString extension = path.mid(dot + 1).toUpper();
    // The order is the format numbering, since the result is the index plus one. It differs from
    // the order of formatRows, which carries its codes explicitly.
    static const char *const names[] = {"BMP", "GIF", "JPG", "PNG", "PCX", "TIF", "WMF", "EMF", "TGA"};
    for (int i = 0; i < 9; ++i)
        if (extension == QLatin1String(names[i]))
            return i + 1;
    return 0;
}

bool SAVERGB2FILE(const img::RgbImage &image, int width, int height, const QString &path, int format,
                  int jpegQuality, int progressive, double pngValue, int colorCount)
{
    if (format == 0)
        format = GUESSFORMATFROMEXTENSION(path);
    // Everything that can be known before writing is checked first: a refused save never
    // creates, truncates or replaces the file.
    if (format < 1 || format > 9 || image.isNull() || image.width() != width || image.height() != height)
        return false;
    // From here on the destination is open, so each failure below has to end in discard().
    img::Dest dest = img::ISOpenFileDest(path);
    if (!dest.isOpen())
        return false;
    bool ok = false;
    try {
        ok = writeFormat(dest, image, format, jpegQuality, progressive, pngValue, colorCount);
    } catch (const std::bad_alloc &) {
        // Running out of memory while encoding is recorded as an ordinary error, so that the code
        // below still discards the unfinished file.
        img::ISSetLastError(img::IS_ERR_OUTOFMEMORY);
        ok = false;
    }
    if (!ok) {
        dest.discard();
        return false;
    }
    // Closing can fail as well, so its result decides whether the save succeeded.
    return img::ISCloseDest(dest);
}

// Returns 1 on success and 0 on failure; the three outputs are written only on success.
int GETIMAGEDIMS(const QString &path, int &width, int &height, int &bitsPerPixel, QString &errorText)
{
    img::ISClearLastError();
    // The header alone: a large file costs no more than a small one.
    img::Source source = img::ISOpenFileHeadSource(path);
    if (!source.isOpen()) {
        errorText = lastErrorText();
        return 0;
    }
    // Only the content decides here. Unlike loading, there is no fallback on the extension, and
    // formats 7 to 9 have no case below, so they give 0.
    const int format = img::ISGuessFileType(source);
    if (!img::ISSeek(source, 0, 0)) {
        errorText = lastErrorText();
        return 0;
    }
    // Collects the results in local variables, so a header reader that fails halfway cannot leave
    // the caller with partial values.
    int w = 0, h = 0, bpp = 0;
    bool ok = false;
    switch (format) {
    case 1:
        ok = img::ISGetBMPDims(source, w, h, bpp);
        break;
    case 2:
        ok = img::ISGetGIFDims(source, w, h, bpp);
        break;
    case 3:
        ok = img::ISGetJPGDims(source, w, h, bpp);
        break;
    case 4:
        ok = img::ISGetPNGDims(source, w, h, bpp);
        break;
    case 5:
        ok = img::ISGetPCXDims(source, w, h, bpp);
        break;
    case 6:
        ok = img::ISGetTIFFDims(source, w, h, bpp);
        break;
    default:
        break;
    }
    if (!ok) {
        errorText = lastErrorText();
        return 0;
    }
    width = w;
    height = h;
    bitsPerPixel = bpp;
    return 1;
}

// Shrinks a size to fit a box while keeping its proportions, and never enlarges. The return value
// says whether the size was reduced.
bool CALCNEWDIMS(int width, int height, int boxWidth, int boxHeight, int &newWidth, int &newHeight)
{
    if (width <= boxWidth && height <= boxHeight) {
        newWidth = width;
        newHeight = height;
        return false;
    }
    // The smaller ratio is the one that satisfies both limits. For 800 x 600 in a 200 x 100 box
    // the ratios are 0.25 and about 0.1667; the second gives 133 x 100.
    const double r = std::min(double(boxWidth) / double(width), double(boxHeight) / double(height));
    newHeight = int(std::floor(r * height + 0.5));
    newWidth = int(std::floor(r * width + 0.5));
    return true;
}

// Returns a list of {label, format number} pairs in chooser order. That order is not numeric, so
// callers must use the number in the pair and not the position.
rt::Value FILETYPES()
{
    rt::Value list = rt::Value::array();
    for (const FormatRow &row : formatRows)
        list.append(rt::Value::array({rt::Value(row.label), rt::Value(row.code)}));
    return list;
}

// Looks up the extension, without a dot, by format number; a number not in the table, 0 included,
// gives an empty string.
QString RETURNPROPEREXT(int format)
{
    for (const FormatRow &row : formatRows)
        if (row.code == format)
            return QString::fromLatin1(row.extension);
    return QString();
}
