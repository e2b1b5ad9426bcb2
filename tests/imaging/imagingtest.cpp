/*
 * Shared helpers for the codec tests: synthetic pictures, encoding and decoding in memory through
 * the library, and decoding by ImageMagick or vips as a second opinion. The outside programs work
 * on files, so bytes are saved under a temporary path first, and their output comes back as PPM
 * through parsePpm. The two difference functions then compare the results.
 */
#include "imagingtest.h"

#include "platform/imaging/codecs.h"
#include "platform/imaging/ops/quantize.h"
#include "tests/common/testimages.h"
#include "tests/common/testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace imagingtest {

// Full-range ramps in red and green, with blue jumping between 30 and 220 in 8 x 8 checks to give
// hard edges. The max keeps a side of one pixel from dividing by zero.
img::RgbImage pattern(int width, int height)
{
    return testimages::byRule(width, height, [width, height](int x, int y, uint8_t *p) {
        p[0] = uint8_t(x * 255 / std::max(1, width - 1));
        p[1] = uint8_t(y * 255 / std::max(1, height - 1));
        p[2] = uint8_t(((x / 8 + y / 8) & 1) ? 220 : 30);
    });
}

// Gentle slopes without hard edges. Red and green stay within 64 to 191 and blue within 128 to
// 191, clear of both ends of the byte range.
img::RgbImage smooth(int width, int height)
{
    return testimages::byRule(width, height, [width, height](int x, int y, uint8_t *p) {
        p[0] = uint8_t(64 + x * 128 / std::max(1, width));
        p[1] = uint8_t(64 + y * 128 / std::max(1, height));
        p[2] = uint8_t(128 + (x + y) * 64 / std::max(1, width + height));
    });
}

// Blocks of 3 x 2 pixels in at most the given number of colours, which must be above zero. With 8
// colours, (3, 2) gives c = (7 + 3) % 8 = 2 and the pixel (106, 234, 197).
img::RgbImage fewColours(int width, int height, int colours)
{
    return testimages::byRule(width, height, [colours](int x, int y, uint8_t *p) {
        const int c = ((x / 3) * 7 + (y / 2) * 3) % colours;
        p[0] = uint8_t((c * 53) & 255);
        p[1] = uint8_t((c * 97 + 40) & 255);
        p[2] = uint8_t(255 - (c * 29 & 255));
    });
}

// The format numbers 1 to 5 are those ISGuessFileType reports for the same files. An unknown
// number, a failed writer or a failed commit all give an empty array.
QByteArray encode(int format, const img::RgbImage &image)
{
    img::Dest dest = img::ISOpenMemoryDest();
    bool ok = false;
    switch (format) {
    case 1: ok = img::ISWriteRGBToBMP(dest, image); break;
    case 2: {
        std::vector<uint8_t> indices;
        uint8_t palette[1024];
        // GIF takes palette indices, so the picture is quantised first; the writer runs only if
        // that succeeded.
        ok = img::ISQuantizeRGBTo8Bit(image, indices, 256, palette)
             && img::ISWrite8BitToGIF(dest, indices.data(), image.width(), image.height(), 0, 0, -1, 8, palette);
        break;
    }
    case 3: ok = img::ISWriteRGBToJPG(dest, image, 90, 0); break;
    case 4: ok = img::ISWriteRGBToPNG(dest, image, 0.0); break;
    case 5: ok = img::ISWriteRGBToPCX(dest, image); break;
    case 6: ok = img::ISWriteRGBToTIFF(dest, image); break;
    case 7: ok = img::ISWriteRGBToWMF(dest, image, 1); break;
    case 8: ok = img::ISWriteRGBToEMF(dest, image); break;
    case 9: ok = img::ISWriteRGBToTGA(dest, image); break;
    default: break;
    }
    if (!ok || !dest.commit())
        return QByteArray();
    return dest.bytes();
}

img::RgbImage decode(const QByteArray &bytes)
{
    img::Source source = img::ISOpenMemorySource(bytes);
    return img::readImage(source, img::ISGuessFileType(source));
}

QString tempPath(const QString &name)
{
    // Created on the first call and removed when the process ends. All callers share it, so
    // reusing a name means reusing the file.
    static QTemporaryDir dir;
    return QDir(dir.path()).filePath(name);
}

bool save(const QString &path, const QByteArray &bytes)
{
    return testutil::writeFile(path, bytes);
}

bool convert(const QStringList &args)
{
    QByteArray out;
    return testutil::runProgram(QStringLiteral("convert"), args, &out) == 0;
}

bool magickIdentify(const QString &path, int &width, int &height)
{
    QByteArray out;
    // The [0] limits the answer to the first frame of a file with several.
    if (testutil::runProgram(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%w %h\n"),
                                                         path + QStringLiteral("[0]")},
                             &out)
        != 0)
        return false;
    const QList<QByteArray> parts = out.trimmed().split('\n').first().split(' ');
    if (parts.size() != 2)
        return false;
    width = parts[0].toInt();
    height = parts[1].toInt();
    // Text that is not a number converts to 0 and is refused here, after width and height have
    // been overwritten.
    return width > 0 && height > 0;
}

img::RgbImage parsePpm(const QByteArray &data)
{
    // "P6" w h maxval, single whitespace, then the pixels.
    QList<QByteArray> fields;
    qsizetype at = 0;
    while (fields.size() < 4 && at < data.size()) {
        while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at])))
            ++at;
        if (at < data.size() && data[at] == '#') {
            while (at < data.size() && data[at] != '\n')
                ++at;
            // The newline that ends the comment is skipped as whitespace on the next round.
            continue;
        }
        const qsizetype start = at;
        while (at < data.size() && !std::isspace(static_cast<unsigned char>(data[at])))
            ++at;
        fields << data.mid(start, at - start);
    }
    // Steps over exactly one whitespace byte, since the first pixel bytes may themselves look like
    // whitespace. In "P6\n5 3\n255\n" the pixels start at 11.
    ++at;
    if (fields.size() < 4 || fields[0] != "P6" || fields[3] != "255")
        return {};
    const int w = fields[1].toInt(), h = fields[2].toInt();
    // Widened before multiplying so that large sizes do not overflow int. Extra bytes after the
    // pixels are ignored.
    if (data.size() - at < qsizetype(w) * h * 3)
        return {};
    return img::RgbImage::fromData(w, h, reinterpret_cast<const uint8_t *>(data.constData() + at));
}

// Counterpart of parsePpm, with the maxval of 255 that it insists on.
QByteArray ppmBytes(const img::RgbImage &image)
{
    QByteArray out = QByteArray("P6\n") + QByteArray::number(image.width()) + ' ' + QByteArray::number(image.height())
                     + "\n255\n";
    out.append(reinterpret_cast<const char *>(image.data()), qsizetype(image.byteSize()));
    return out;
}

img::RgbImage magickDecode(const QString &path, const QStringList &extra)
{
    const QString out = path + QStringLiteral(".magick.ppm");
    QStringList args{path + QStringLiteral("[0]")};
    // The extra options stand after the input and so act on the loaded picture. Depth 8 makes the
    // maxval 255, without which parsePpm returns a null image.
    args << extra << QStringLiteral("-depth") << QStringLiteral("8") << (QStringLiteral("ppm:") + out);
    if (!convert(args))
        return {};
    return parsePpm(testutil::readFile(out));
}

img::RgbImage vipsDecode(const QString &path)
{
    // A suffix of its own keeps this result apart from the one magickDecode writes for the same
    // path.
    const QString out = path + QStringLiteral(".vips.ppm");
    QByteArray log;
    if (testutil::runProgram(QStringLiteral("vips"), {QStringLiteral("copy"), path, out}, &log) != 0)
        return {};
    return parsePpm(testutil::readFile(out));
}

// Identical images give 0; -1 means they cannot be compared.
int maxDifference(const img::RgbImage &a, const img::RgbImage &b)
{
    if (a.isNull() || b.isNull() || a.width() != b.width() || a.height() != b.height())
        return -1;
    int worst = 0;
    for (size_t i = 0; i < a.byteSize(); ++i)
        worst = std::max(worst, std::abs(int(a.data()[i]) - int(b.data()[i])));
    return worst;
}

// The mean is taken over bytes, not pixels: one byte off by 6 in a 2 x 1 image gives 1.0. Images
// that cannot be compared give 1e9, which fails any sensible upper limit.
double meanDifference(const img::RgbImage &a, const img::RgbImage &b)
{
    if (a.isNull() || b.isNull() || a.width() != b.width() || a.height() != b.height())
        return 1e9;
    double sum = 0;
    for (size_t i = 0; i < a.byteSize(); ++i)
        sum += std::abs(int(a.data()[i]) - int(b.data()[i]));
    return sum / double(a.byteSize());
}

} // namespace imagingtest
