/*
 * Picks a reader by the guessed type of the source. Formats that can shrink while decoding get the
 * box and report the file's own size back; the rest are decoded whole. The path overload only
 * opens a file source and passes it on.
 */
#include "platform/imaging/thumbnail.h"

#include "platform/imaging/codecs.h"
#include "platform/imaging/lasterror.h"

namespace img {

RgbImage ISReadThumbnail(Source &source, int boxWidth, int boxHeight, int *trueWidth, int *trueHeight)
{
    if (!source.isOpen()) {
        ISSetLastError(IS_ERR_FILEOPEN);
        return {};
    }
    const int type = ISGuessFileType(source);
    RgbImage image;
    int w = 0, h = 0;
    // Wherever the type guess left the position, the reader has to start at the first byte.
    source.seek(0, 0);
    if (type == FileTypeJpeg) {
        image = readJpegToBox(source, boxWidth, boxHeight, w, h);
    } else if (type == FileTypePng) {
        image = readPngToBox(source, boxWidth, boxHeight, w, h);
    } else if (type == FileTypeTiff) {
        image = readTiffToBox(source, boxWidth, boxHeight, w, h);
    } else if (type == FileTypeBmp) {
        image = readBmpToBox(source, boxWidth, boxHeight, w, h);
    } else if (type == FileTypePcx) {
        image = readPcxToBox(source, boxWidth, boxHeight, w, h);
    } else if (type == FileTypeGif) {
        image = readGifToBox(source, boxWidth, boxHeight, w, h);
    } else if (type == FileTypeTga) {
        image = readTgaToBox(source, boxWidth, boxHeight, w, h);
    } else if (type == FileTypeUnknown) {
        // An unknown type gives a null image with the last error at IS_ERR_OK, so a null result
        // alone does not mean an error.
        ISSetLastError(IS_ERR_OK);
    } else {
        // A full decode is not shrunk, so the image's size is the true size.
        image = readImage(source, type);
        w = image.width();
        h = image.height();
    }
    // On a null image the caller's trueWidth and trueHeight keep their old values.
    if (!image.isNull()) {
        if (trueWidth)
            *trueWidth = w;
        if (trueHeight)
            *trueHeight = h;
    }
    return image;
}

RgbImage ISReadThumbnail(const QString &path, int boxWidth, int boxHeight, int *trueWidth, int *trueHeight)
{
    Source source = ISOpenFileSource(path);
    if (!source.isOpen())
        return {};
    return ISReadThumbnail(source, boxWidth, boxHeight, trueWidth, trueHeight);
}

} // namespace img
