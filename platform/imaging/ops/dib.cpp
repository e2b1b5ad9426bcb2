/*
 * Converts between tightly packed R,G,B rows and the layouts of QImage and the packed DIB, both of
 * which pad their rows to 4 bytes. The conversions therefore go row by row and produce independent
 * copies, while drawing borrows the pixels for the length of one call.
 */
#include "platform/imaging/ops/dib.h"

#include "platform/imaging/lasterror.h"

#include <QPainter>

#include <cstring>

namespace img {

namespace {

// Writing byte by byte fixes the little-endian order the header needs on any machine and puts no
// alignment demand on p.
void putLe16(char *p, uint16_t v)
{
    p[0] = char(v & 0xff);
    p[1] = char(v >> 8);
}

void putLe32(char *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xff);
}

} // namespace

QImage ISRGBToQImage(const RgbImage &image)
{
    if (image.isNull())
        return QImage();
    QImage out(image.width(), image.height(), QImage::Format_RGB888);
    if (out.isNull()) {
        ISSetLastError(IS_ERR_OUTOFMEMORY);
        return out;
    }
    // One copy of the whole buffer would shear the picture whenever a row of the QImage carries
    // padding.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(out.scanLine(y), image.row(y), image.rowBytes());
    return out;
}

RgbImage ISQImageToRGB(const QImage &image)
{
    if (image.isNull()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return RgbImage();
    }
    // An image already in this format is only shared, not converted; the pixels are copied once,
    // below.
    const QImage src = image.format() == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB888);
    RgbImage out = RgbImage::create(src.width(), src.height());
    if (out.isNull())
        return out;
    // The destination's row length leaves the padding of the QImage rows behind, and constScanLine
    // reads without detaching the shared data.
    for (int y = 0; y < src.height(); ++y)
        std::memcpy(out.row(y), src.constScanLine(y), out.rowBytes());
    return out;
}

bool ISDrawRGB(QPainter &painter, const RgbImage &image, const QRect &target)
{
    if (image.isNull() || target.isEmpty() || !painter.isActive()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    // Wrap the pixels instead of copying them: the QImage lives only for this call.
    const QImage view(image.data(), image.width(), image.height(), qsizetype(image.rowBytes()), QImage::Format_RGB888);
    const bool scaled = target.width() != image.width() || target.height() != image.height();
    // The caller's hint is remembered and put back after the drawing, so the painter leaves with
    // the setting it came with.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (scaled)
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The view does not own its memory, so the image must stay alive and unchanged until this
    // returns.
    painter.drawImage(target, view);
    if (scaled)
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    return true;
}

QByteArray ISRGBToDIB(const RgbImage &image)
{
    if (image.isNull()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return QByteArray();
    }
    constexpr int headerSize = 40;
    // Rounds up to a multiple of 4: a width of 5 needs 15 bytes and gets (15 + 3) & ~3 = 16.
    const qsizetype stride = (qsizetype(image.width()) * 3 + 3) & ~qsizetype(3);
    const qsizetype imageBytes = stride * image.height();
    // Filling with zeros also settles the padding bytes, which the pixel loop never writes.
    QByteArray dib(headerSize + imageBytes, '\0');
    char *h = dib.data();
    putLe32(h + 0, headerSize);
    putLe32(h + 4, uint32_t(image.width()));
    putLe32(h + 8, uint32_t(image.height())); // positive height: bottom-up rows
    putLe16(h + 12, 1);
    putLe16(h + 14, 24);
    putLe32(h + 16, 0); // BI_RGB
    putLe32(h + 20, uint32_t(imageBytes));
    putLe32(h + 24, 2835);
    putLe32(h + 28, 2835);
    for (int y = 0; y < image.height(); ++y) {
        // The first row stored is the bottom one: with height 3, y = 0 reads row 2.
        const uint8_t *src = image.row(image.height() - 1 - y);
        auto *dst = reinterpret_cast<uint8_t *>(h + headerSize + stride * y);
        // Red and blue trade places, as the DIB stores blue first.
        for (int x = 0; x < image.width(); ++x, src += 3, dst += 3) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
    return dib;
}

} // namespace img
