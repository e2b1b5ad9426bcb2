/*
 * Maps an imaging error code to a sentence for the user by indexing a fixed table, with separate
 * answers for zero and for codes outside the table.
 */
#include "engine/errortexts.h"

namespace {

// The position is the code: the text for code n stands at index n - 1, so code 1 gives "Out of
// memory" and code 36 the last entry. Inserting or removing a text in the middle would shift the
// meaning of the codes after it.
const char *const errorTexts[] = {
    "Out of memory",
    "Error on file open",
    "Error on file read",
    "Error on file write",
    "Bad user parameter",
    "Bad BMP file",
    "Some RLE variations are not supported",
    "Bad GIF file",
    "Bad JPG file",
    "Error with device context",
    "Problem with a GetDIBits call",
    "GIF support disabled",
    "Resource not found",
    "Callback returned FALSE - operation aborted",
    "Bad PNG file",
    "Internal PNG lib behavior - contact Orvan Inc.",
    "Misc unexpected behavior error - contact Orvan Inc.",
    "Trouble creating a font object",
    "Misc internal TIFF error",
    "Invalid TIFF file",
    "This will not read TIFF-LZW images",
    "Invalid PCX image",
    "A call to the fn CreateCompatibleBitmap failed",
    "End of an image while using single-line decompression",
    "Error during a call to GetDIBits",
    "Device does not support an operation required by this function",
    "Invalid windows metafile",
    "The file was not of the requested bit-depth",
    "A call to BitBlt failed",
    "Output buffer is too small for this operation",
    "Not enough room in the output palette to store the colors from this image",
    "Invalid TGA File",
    "No TGA Thumbnail in the file",
    "Attempted to read Gif87a as a multi-framed GIF",
    "A call to the fn CreateDIBitmap failed",
    "LZW decompression has not been activated",
};

} // namespace

QString GETERRORMSG(int code)
{
    // The upper bound is written out as a number and has to change together with the length of the
    // table.
    if (code >= 1 && code <= 36)
        return QString::fromLatin1(errorTexts[code - 1]);
    // Negative codes end up here too: -3 gives "Unknown error with error code -3".
    if (code != 0)
        return QStringLiteral("Unknown error with error code ") + QString::number(code);
    return QStringLiteral("Unrecognized image format");
}
