// The engine's road between image files and RGB images. Format codes: 1 BMP, 2 GIF, 3 JPEG,
// 4 PNG, 5 PCX, 6 TIFF, 7 WMF, 8 EMF, 9 TGA (0: unknown, or "by extension" when saving).
#pragma once

#include "platform/imaging/rgbimage.h"
#include "platform/imaging/source.h"
#include "platform/runtime/value.h"

#include <QString>

// Reads any supported file into a new image; the format comes from the content, else from the
// extension. On success width and height are set and errorText is left as it was; on failure
// the result is null and errorText is GETERRORMSG of the imaging error. The imaging error is
// cleared first, so a failure that no codec recorded reads "Unrecognized image format".
img::RgbImage CREATERGBFROMFILE(const QString &path, int &width, int &height, QString &errorText);
// As CREATERGBFROMFILE on an open source; name gives the extension to fall back on.
img::RgbImage readRgbFromSource(img::Source &source, const QString &name, int &width, int &height, QString &errorText);

// Format code of the text after the last point ("BMP", "GIF", "JPG", "PNG", "PCX", "TIF",
// "WMF", "EMF", "TGA" in any case give 1..9), 0 otherwise ("jpeg" and "tiff" give 0).
int GUESSFORMATFROMEXTENSION(const QString &path);

// Writes the image; format 0 takes it from the extension. JPEG uses jpegQuality and
// progressive; GIF is quantised to colorCount colours (256 when 0 or less); pngValue goes to
// the PNG writer. An unknown format returns false without touching the path. The file is
// written to a temporary file in the same folder and renamed over the target only when the
// writer succeeded, so a failed save leaves an existing file as it was. width and height must
// be the image's own. Sets no error text.
bool SAVERGB2FILE(const img::RgbImage &image, int width, int height, const QString &path, int format,
                  int jpegQuality, int progressive, double pngValue, int colorCount);

// Width, height and bits per pixel from the header alone, for BMP, GIF, JPEG, PNG, PCX and
// TIFF (by content). Nonzero on success; otherwise 0 with errorText set and the sizes untouched.
int GETIMAGEDIMS(const QString &path, int &width, int &height, int &bitsPerPixel, QString &errorText);

// Fits a size into a box without enlarging: true when it had to shrink. The new size is
// always set; rounding is to the nearest pixel, halves up.
bool CALCNEWDIMS(int width, int height, int boxWidth, int boxHeight, int &newWidth, int &newHeight);

// A new array of the nine writable formats, rows {label, format code}, in chooser order.
rt::Value FILETYPES();

// The lower-case extension of a format code without the point; empty outside 1..9.
QString RETURNPROPEREXT(int format);
