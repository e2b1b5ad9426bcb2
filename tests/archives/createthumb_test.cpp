// Stored thumbnails made from a reduced decode against those made from the whole picture.
#include "archives/createthumb.h"
#include "engine/imagefiles.h"
#include "engine/thumbstring.h"
#include "platform/imaging/codecs/jpeg.h"
#include "platform/imaging/ops/decimate.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Smooth shapes with grain, as a photograph has.
img::RgbImage photo(int width, int height)
{
    img::RgbImage image = img::RgbImage::create(width, height);
    // A fixed start value gives the same grain in every run, so the comparison below cannot vary.
    uint32_t s = 7;
    for (int y = 0; y < height; ++y) {
        uint8_t *p = image.row(y);
        for (int x = 0; x < width; ++x, p += 3) {
            s = s * 1664525u + 1013904223u;
            // The top four bits give 0 to 15, so the grain runs from -8 to 7. All three channels
            // of a pixel share it.
            const int grain = int(s >> 28) - 8;
            p[0] = uint8_t(std::clamp(int(128 + 100 * std::sin(x * 0.018)) + grain, 0, 255));
            p[1] = uint8_t(std::clamp(int(128 + 100 * std::cos(y * 0.024)) + grain, 0, 255));
            // A diagonal ramp that nears 0 and 255 at opposite corners, where the grain would wrap
            // around in a byte without the clamp.
            p[2] = uint8_t(std::clamp((x + y) * 255 / (width + height) + grain, 0, 255));
        }
    }
    return image;
}

// Both images must have the same size, since the loop runs over the bytes of the first one. A
// higher result means a closer match.
double psnr(const img::RgbImage &a, const img::RgbImage &b)
{
    double sum = 0;
    for (size_t i = 0; i < a.byteSize(); ++i) {
        const double d = double(a.data()[i]) - double(b.data()[i]);
        sum += d * d;
    }
    const double mse = sum / double(a.byteSize());
    // Equal images would divide by zero, so they get 99. The limit of 40 used below allows a mean
    // squared error of about 6.5: 65025 / 6.5 is about 10000, and ten times its logarithm is 40.
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The stored thumbnail made the plain way: the whole picture decoded, then decimated.
QByteArray thumbnailFromWholePicture(const QString &path)
{
    int width = 0, height = 0;
    QString error;
    img::RgbImage image = CREATERGBFROMFILE(path, width, height, error);
    if (image.isNull())
        return {};
    int tw = 0, th = 0;
    // A picture that needs no reduction is stored at its own size. The lower bound of 1 keeps a
    // very narrow picture from losing a side altogether.
    if (CALCNEWDIMS(width, height, archiveThumbWidth, archiveThumbHeight, tw, th))
        image = img::ISDecimateRGB(image, std::max(1, tw), std::max(1, th));
    img::Dest dest = img::ISOpenMemoryDest();
    // Byte-for-byte comparison works only while these JPEG settings equal those of CREATETHUMB. An
    // empty result stands for failure.
    if (!img::ISWriteRGBToJPG(dest, image, 100, 0) || !dest.commit())
        return {};
    return dest.bytes();
}

img::RgbImage decode(const QByteArray &bytes)
{
    int width = 0, height = 0;
    QString error;
    return CREATERGBFROMSTRING(bytes, width, height, error);
}

TEST(CreateThumb, ReducedDecodeMatchesTheWholePicture)
{
    struct Format {
        const char *extension;
        // The number SAVERGB2FILE takes for the format, and whether a JPEG is written
        // progressively.
        int code, progressive;
    } formats[] = {
        {"jpg", 3, 0}, {"jpg", 3, 1}, {"png", 4, 0}, {"tif", 6, 0}, {"bmp", 1, 0},
        {"pcx", 5, 0}, {"gif", 2, 0}, {"tga", 9, 0},
    };
    // JPEG at 1/8, at 1/4, at full size between the box and twice the box, and inside the box.
    struct Size {
        int width, height;
    } sizes[] = {{2400, 1600}, {1000, 1300}, {150, 100}, {60, 30}};
    QTemporaryDir dir;
    for (const Size &size : sizes) {
        // Made once per size, so all formats of that size start from the same pixels.
        const img::RgbImage picture = photo(size.width, size.height);
        for (const Format &f : formats) {
            // The progressive flag is part of the name; otherwise the two JPEG files of one size
            // would overwrite each other.
            const QString path = QDir(dir.path()).filePath(
                QStringLiteral("p%1x%2-%3.%4").arg(size.width).arg(size.height).arg(f.progressive).arg(f.extension));
            SCOPED_TRACE(path.toStdString());
            ASSERT_TRUE(SAVERGB2FILE(picture, size.width, size.height, path, f.code, 92, f.progressive, 0.0, 256));
            QByteArray thumb;
            QDate date;
            int width = 0, height = 0;
            qint64 bytes = 0;
            // Filled beforehand to show that a successful call clears the text instead of leaving
            // it alone.
            QString error = QStringLiteral("stale");
            ASSERT_TRUE(CREATETHUMB(path, thumb, date, width, height, bytes, error));
            EXPECT_EQ(error, QString());
            // The reported size is that of the picture in the file, not of the reduced decode or
            // the thumbnail.
            EXPECT_EQ(width, size.width);
            EXPECT_EQ(height, size.height);
            EXPECT_EQ(bytes, QFileInfo(path).size());
            EXPECT_EQ(date, QFileInfo(path).lastModified().date());
            const QByteArray whole = thumbnailFromWholePicture(path);
            ASSERT_FALSE(whole.isEmpty());
            // Within twice the box the picture is read at its own size: the same bytes as before.
            if (size.width <= 2 * archiveThumbWidth && size.height <= 2 * archiveThumbHeight) {
                EXPECT_EQ(thumb, whole);
                continue;
            }
            const img::RgbImage ours = decode(thumb), reference = decode(whole);
            ASSERT_FALSE(ours.isNull());
            // The sizes are asserted first, because psnr relies on equal byte counts.
            ASSERT_EQ(ours.width(), reference.width());
            ASSERT_EQ(ours.height(), reference.height());
            // A larger picture may be decoded at a reduced size, so the pixels differ slightly and
            // closeness is tested instead of equality.
            EXPECT_GE(psnr(ours, reference), 40.0);
        }
    }
}

// A file the reduced read refuses still fails with the whole decode's own error text.
TEST(CreateThumb, DamagedFilesGiveTheLoadersText)
{
    QTemporaryDir dir;
    const img::RgbImage picture = photo(800, 600);
    const QString full = QDir(dir.path()).filePath(QStringLiteral("full.jpg"));
    // A sound file first, so that the cut case has a real JPEG beginning and lacks just the rest.
    ASSERT_TRUE(SAVERGB2FILE(picture, 800, 600, full, 3, 92, 0, 0.0, 256));
    QFile in(full);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    struct Case {
        const char *name;
        QByteArray content;
    } cases[] = {
        {"cut.jpg", bytes.left(bytes.size() / 3)},
        {"header.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, '\0')},
        {"text.jpg", QByteArray("not an image")},
    };
    for (const Case &c : cases) {
        const QString path = QDir(dir.path()).filePath(QLatin1String(c.name));
        SCOPED_TRACE(c.name);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.content);
        // Closed before reading, so the buffered bytes are in the file when the loaders open it.
        out.close();
        int w = 0, h = 0;
        QString loaderText;
        // Takes the loader's own text for this very file, so the expected message follows its
        // wording and nothing is spelled out per case.
        EXPECT_TRUE(CREATERGBFROMFILE(path, w, h, loaderText).isNull());
        QByteArray thumb;
        QDate date;
        qint64 size = 0;
        QString error;
        EXPECT_FALSE(CREATETHUMB(path, thumb, date, w, h, size, error));
        // CREATETHUMB wraps that text with the path and the outcome. A message from the reduced
        // read in its place would not match.
        EXPECT_EQ(error, QStringLiteral("File: ") + path + QStringLiteral(" Error: ") + loaderText
                             + QStringLiteral(" - Thumbnail not added"));
    }
}

} // namespace
