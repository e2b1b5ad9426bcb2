/*
 * Puts an RGB image on the system clipboard as both a Qt image and a complete BMP file, so a
 * pasting program can take either. The path version loads the file and hands the result to the
 * in-memory version, which does its checks and conversions before it touches the clipboard.
 */
#include "engine/clipboard.h"

#include "engine/imagefiles.h"
#include "platform/imaging/ops/dib.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// A BMP file is the packed bitmap behind a 14-byte file header.
QByteArray bmpFile(const QByteArray &dib)
{
    // The zero fill also covers the header's reserved bytes, which are not written below.
    QByteArray file(14, '\0');
    auto put32 = [&file](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = char((v >> (8 * i)) & 0xff);
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, quint32(14 + dib.size()));
    // Pixel data starts at byte 54, which holds only for a 40-byte info header with no colour
    // table after it.
    put32(10, 14 + 40);
    return file + dib;
}

} // namespace

bool COPYRGBPTR2CLIPBOARD(const img::RgbImage &image, int width, int height)
{
    if (image.isNull() || image.width() != width || image.height() != height)
        return false;
    const QByteArray dib = img::ISRGBToDIB(image);
    const QImage picture = img::ISRGBToQImage(image);
    if (dib.isEmpty() || picture.isNull())
        return false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    auto *data = new QMimeData;
    // The platform offers the image in its own bitmap formats (CF_DIB on Windows).
    data->setImageData(picture);
    data->setData(QStringLiteral("image/bmp"), bmpFile(dib));
    // The clipboard takes ownership of data here, so it must not be deleted or used afterwards.
    clipboard->setMimeData(data);
    return true;
}

bool COPYRGB2CLIPBOARD(const QString &path)
{
    int width = 0;
    int height = 0;
    QString error;
    const img::RgbImage image = CREATERGBFROMFILE(path, width, height, error);
    if (image.isNull())
        return false;
    return COPYRGBPTR2CLIPBOARD(image, width, height);
}
