#include "archives/createthumb.h"

#include "engine/imagefiles.h"
#include "platform/imaging/codecs/jpeg.h"
#include "platform/imaging/filetype.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/decimate.h"
#include "platform/imaging/thumbnail.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The formats whose readers can hand over a reduced picture while they decode.
bool shrinksWhileDecoding(int fileType)
{
    switch (fileType) {
    case img::FileTypeJpeg:
    case img::FileTypePng:
    case img::FileTypeTiff:
    case img::FileTypeBmp:
    case img::FileTypePcx:
    case img::FileTypeGif:
    case img::FileTypeTga:
        return true;
    default:
        return false;
    }
}

// The reduced pixels one thumbnail pixel is made of along one axis, and how many of the picture's
// own pixels each stands for inside that thumbnail pixel's block.
struct Taps {
    int first = 0;
    std::vector<uint32_t> weights;
    uint32_t total = 0;
};

// The blocks of the picture's own pixels that the decimation averages, in whole pixels of the
// true size, laid on a picture reduced by factor (its last pixel may stand for fewer).
std::vector<Taps> tapsOf(int trueSize, int reducedSize, int factor, int thumbSize)
{
    std::vector<Taps> out(static_cast<size_t>(thumbSize));
    for (int i = 0; i < thumbSize; ++i) {
        const int64_t a = int64_t(i) * trueSize / thumbSize;
        const int64_t b = std::max(a + 1, int64_t(i + 1) * trueSize / thumbSize);
        Taps &t = out[size_t(i)];
        t.first = int(std::min<int64_t>(a / factor, reducedSize - 1));
        const int last = int(std::min<int64_t>((b - 1) / factor, reducedSize - 1));
        for (int j = t.first; j <= last; ++j) {
            const int64_t from = std::max(a, int64_t(j) * factor);
            const int64_t to = j == last ? b : std::min(b, int64_t(j + 1) * factor);
            t.weights.push_back(uint32_t(std::max<int64_t>(1, to - from)));
            t.total += t.weights.back();
        }
    }
    return out;
}

// The factor a reader shrank by when it gave reducedWidth x reducedHeight for the true size
// (sides rounded up), or 0 when no whole factor gives that size.
int reductionFactor(int trueWidth, int trueHeight, int reducedWidth, int reducedHeight)
{
    for (int f = 1; f <= trueWidth && f <= trueHeight; ++f) {
        const int w = (trueWidth + f - 1) / f, h = (trueHeight + f - 1) / f;
        if (w == reducedWidth && h == reducedHeight)
            return f;
        if (w < reducedWidth || h < reducedHeight)
            break;
    }
    return 0;
}

// The thumbnail of a picture read reduced by a whole factor: each thumbnail pixel averages the
// same block of the true picture as the decimation of the whole picture does, from the reduced
// pixels weighted by how much of that block each stands for. At factor 1 this is the decimation.
img::RgbImage shrinkReduced(const img::RgbImage &reduced, int trueWidth, int trueHeight, int thumbWidth,
                            int thumbHeight)
{
    const int factor = reductionFactor(trueWidth, trueHeight, reduced.width(), reduced.height());
    if (factor == 0)
        return img::ISDecimateRGB(reduced, thumbWidth, thumbHeight);
    img::RgbImage thumb = img::RgbImage::create(thumbWidth, thumbHeight);
    if (thumb.isNull())
        return thumb;
    const std::vector<Taps> tx = tapsOf(trueWidth, reduced.width(), factor, thumbWidth);
    const std::vector<Taps> ty = tapsOf(trueHeight, reduced.height(), factor, thumbHeight);
    std::vector<uint64_t> acc(size_t(thumbWidth) * 3);
    for (int y = 0; y < thumbHeight; ++y) {
        std::fill(acc.begin(), acc.end(), uint64_t(0));
        const Taps &vy = ty[size_t(y)];
        for (size_t j = 0; j < vy.weights.size(); ++j) {
            const uint8_t *row = reduced.row(vy.first + int(j));
            for (int x = 0; x < thumbWidth; ++x) {
                const Taps &vx = tx[size_t(x)];
                const uint8_t *p = row + size_t(vx.first) * 3;
                uint64_t r = 0, g = 0, b = 0;
                for (uint32_t w : vx.weights) {
                    r += uint64_t(w) * p[0];
                    g += uint64_t(w) * p[1];
                    b += uint64_t(w) * p[2];
                    p += 3;
                }
                acc[size_t(x) * 3] += r * vy.weights[j];
                acc[size_t(x) * 3 + 1] += g * vy.weights[j];
                acc[size_t(x) * 3 + 2] += b * vy.weights[j];
            }
        }
        uint8_t *out = thumb.row(y);
        for (int x = 0; x < thumbWidth; ++x) {
            const uint64_t n = uint64_t(tx[size_t(x)].total) * vy.total;
            for (int k = 0; k < 3; ++k)
                out[x * 3 + k] = uint8_t((acc[size_t(x) * 3 + size_t(k)] + n / 2) / n);
        }
    }
    return thumb;
}

// The picture to shrink, with the image's own width and height. Where the format allows, it is
// decoded straight to a reduced size that still covers twice the box: the average of each
// thumbnail pixel then still comes from the whole picture, at a small part of a full decode's
// time and memory. Other formats, and files the reduced read refuses, are decoded whole, which
// also gives the loader's error text.
img::RgbImage readForThumbnail(const QString &fullPath, int &width, int &height, QString &loadError)
{
    img::ISClearLastError();
    img::Source source = img::ISOpenFileSource(fullPath);
    if (source.isOpen() && shrinksWhileDecoding(img::ISGuessFileType(source))) {
        int trueWidth = 0, trueHeight = 0;
        img::RgbImage image =
            img::ISReadThumbnail(source, 2 * archiveThumbWidth, 2 * archiveThumbHeight, &trueWidth, &trueHeight);
        if (!image.isNull()) {
            width = trueWidth;
            height = trueHeight;
            return image;
        }
        img::ISClearLastError();
    }
    return readRgbFromSource(source, fullPath, width, height, loadError);
}

} // namespace

bool CREATETHUMB(const QString &fullPath, QByteArray &thumbnail, QDate &date, int &width, int &height,
                 qint64 &size, QString &errorText)
{
    errorText.clear();
    const QString prefix = QStringLiteral("File: ") + fullPath;
    QString loadError;
    img::RgbImage image = readForThumbnail(fullPath, width, height, loadError);
    if (image.isNull()) {
        errorText = prefix + QStringLiteral(" Error: ") + loadError + QStringLiteral(" - Thumbnail not added");
        return false;
    }
    int thumbWidth = 0, thumbHeight = 0;
    CALCNEWDIMS(width, height, archiveThumbWidth, archiveThumbHeight, thumbWidth, thumbHeight);
    // A long thin image would round one side to nothing; keep a line of one pixel instead.
    thumbWidth = qMax(1, thumbWidth);
    thumbHeight = qMax(1, thumbHeight);
    // An image inside the box was read at its own size and is kept byte for byte.
    const bool keep = image.width() == thumbWidth && image.height() == thumbHeight;
    img::RgbImage thumb = keep ? std::move(image) : shrinkReduced(image, width, height, thumbWidth, thumbHeight);
    image = img::RgbImage();
    if (thumb.isNull()) {
        errorText = prefix + QStringLiteral(" Not enough system memory - Thumbnail not added");
        return false;
    }
    // Encoded in memory, never through a file; a failure keeps the message the program has always
    // given for it, which still names the temporary file of old.
    img::Dest dest = img::ISOpenMemoryDest();
    if (!img::ISWriteRGBToJPG(dest, thumb, 100, 0) || !dest.commit() || dest.bytes().isEmpty()) {
        errorText = prefix + QStringLiteral(" Failed to create temporary thumbnail file - Thumbnail not added");
        return false;
    }
    const QFileInfo info(fullPath);
    date = info.lastModified().date();
    size = info.size();
    thumbnail = dest.bytes();
    return true;
}
