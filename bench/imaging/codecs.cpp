// JPEG decoding and encoding on a 12-megapixel photograph-like picture, with libjpeg-turbo's
// own djpeg timed on the same file for comparison (full decode target: within 1.2x of it;
// box decode: at least 4x faster than the full one). Also the 24-megapixel quantiser, a large
// TIFF strip, the hostile header files and PNG thumbnails.
#include "platform/imaging/codecs.h"
#include "platform/imaging/ops/quantize.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <random>

namespace {

img::RgbImage photo(int width, int height)
{
    // Smooth shading with fine noise, so the entropy coder has a photograph's amount of work.
    img::RgbImage image = img::RgbImage::create(width, height);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        uint8_t *p = image.row(y);
        for (int x = 0; x < width; ++x, p += 3) {
            const int noise = int(random() % 24);
            p[0] = uint8_t((x * 200 / width + noise) & 255);
            p[1] = uint8_t((y * 180 / height + 30 + noise / 2) & 255);
            p[2] = uint8_t(((x + y) * 120 / (width + height) + 60 + noise) & 255);
        }
    }
    return image;
}

const img::RgbImage &picture()
{
    static const img::RgbImage image = photo(4000, 3000);
    return image;
}

const QByteArray &jpegBytes()
{
    static const QByteArray bytes = [] {
        img::Dest dest = img::ISOpenMemoryDest();
        img::ISWriteRGBToJPG(dest, picture(), 80, 0);
        return dest.bytes();
    }();
    return bytes;
}

QString jpegPath()
{
    static const QString path = [] {
        const QString p = QDir::temp().filePath(QStringLiteral("lumetra-bench-12mp.jpg"));
        QFile file(p);
        if (file.open(QIODevice::WriteOnly))
            file.write(jpegBytes());
        return p;
    }();
    return path;
}

void decodeFull(benchmark::State &state)
{
    const QByteArray &bytes = jpegBytes(); // made before the timed part
    for (auto _ : state) {
        img::Source source = img::ISOpenMemorySource(bytes);
        img::RgbImage image = img::ISReadJPGToRGB(source);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(decodeFull)->Unit(benchmark::kMillisecond);

void decodeToBox100(benchmark::State &state)
{
    const QByteArray &bytes = jpegBytes();
    for (auto _ : state) {
        img::Source source = img::ISOpenMemorySource(bytes);
        int w = 0, h = 0;
        img::RgbImage image = img::readJpegToBox(source, 100, 100, w, h);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(decodeToBox100)->Unit(benchmark::kMillisecond);

// The same picture saved progressive: at 1/8 only its DC scans need reading.
void decodeProgressiveToBox100(benchmark::State &state)
{
    static const QByteArray progressive = [] {
        img::Dest dest = img::ISOpenMemoryDest();
        img::ISWriteRGBToJPG(dest, picture(), 80, 1);
        return dest.bytes();
    }();
    for (auto _ : state) {
        img::Source source = img::ISOpenMemorySource(progressive);
        int w = 0, h = 0;
        img::RgbImage image = img::readJpegToBox(source, 100, 100, w, h);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(decodeProgressiveToBox100)->Unit(benchmark::kMillisecond);

void encodeQuality80(benchmark::State &state)
{
    const img::RgbImage &image = picture();
    for (auto _ : state) {
        img::Dest dest = img::ISOpenMemoryDest();
        img::ISWriteRGBToJPG(dest, image, 80, 0);
        benchmark::DoNotOptimize(dest.bytes().size());
    }
}
BENCHMARK(encodeQuality80)->Unit(benchmark::kMillisecond);

// libjpeg-turbo's own tool on the same file, including its process start and its PPM output
// to /dev/null (both small next to the decode).
void djpegFull(benchmark::State &state)
{
    const QByteArray command = "djpeg -ppm -outfile /dev/null '" + jpegPath().toLocal8Bit() + "'";
    if (std::system("command -v djpeg >/dev/null 2>&1") != 0) {
        state.SkipWithError("djpeg is not installed");
        return;
    }
    for (auto _ : state) {
        const int rc = std::system(command.constData());
        benchmark::DoNotOptimize(rc);
    }
}
BENCHMARK(djpegFull)->Unit(benchmark::kMillisecond)->UseRealTime();

void quantize24Megapixels(benchmark::State &state)
{
    static const img::RgbImage image = photo(6000, 4000);
    std::vector<uint8_t> indices;
    uint8_t palette[1024];
    for (auto _ : state) {
        img::ISQuantizeRGBTo8Bit(image, indices, 256, palette);
        benchmark::DoNotOptimize(indices.data());
    }
}
BENCHMARK(quantize24Megapixels)->Unit(benchmark::kMillisecond);

// The test files, found from this source file's place in the tree.
QString hostileFixture(const char *name)
{
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../tests/data/hostile/")
           + QLatin1String(name);
}

// One deflate strip of 4000 x 4000 grey: each strip is decoded once, row by row.
void decodeTiffOneStrip(benchmark::State &state)
{
    QFile file(hostileFixture("tiff-deflate-one-strip-4000x4000.tif"));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("fixture missing");
        return;
    }
    const QByteArray bytes = file.readAll();
    for (auto _ : state) {
        img::Source source = img::ISOpenMemorySource(bytes);
        img::RgbImage image = img::ISReadTIFFToRGB(source);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(decodeTiffOneStrip)->Unit(benchmark::kMillisecond);

// Small files whose headers claim gigabytes: refused (or scaled down) in about no time.
void hostileHeaders(benchmark::State &state)
{
    static const char *const names[] = {"png-text-chunk-claims-1900mb.png", "jpeg-progressive-claims-30000x30000.jpg",
                                        "tiff-deflate-strip-cut-65526x1543.tif", "bmp-rle8-claims-16384x16384.bmp",
                                        "wmf-frame-16000x16000.wmf", "emf-frame-4m-square.emf"};
    QFile file(hostileFixture(names[state.range(0)]));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("fixture missing");
        return;
    }
    const QByteArray bytes = file.readAll();
    state.SetLabel(names[state.range(0)]);
    for (auto _ : state) {
        img::Source source = img::ISOpenMemorySource(bytes);
        img::RgbImage image = img::readImage(source, img::ISGuessFileType(source));
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(hostileHeaders)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// A 12-megapixel PNG, whole and as a thumbnail shrunk while its rows are decoded.
const QByteArray &pngBytes()
{
    static const QByteArray bytes = [] {
        img::Dest dest = img::ISOpenMemoryDest();
        img::ISWriteRGBToPNG(dest, picture(), 0.0);
        return dest.bytes();
    }();
    return bytes;
}

// The PNG is made before the timed part, not in its first iteration.
void decodePngFull(benchmark::State &state)
{
    const QByteArray &bytes = pngBytes();
    for (auto _ : state) {
        img::Source source = img::ISOpenMemorySource(bytes);
        img::RgbImage image = img::ISReadPNGToRGB(source);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(decodePngFull)->Unit(benchmark::kMillisecond);

void decodePngToBox160(benchmark::State &state)
{
    const QByteArray &bytes = pngBytes();
    for (auto _ : state) {
        img::Source source = img::ISOpenMemorySource(bytes);
        int w = 0, h = 0;
        img::RgbImage image = img::readPngToBox(source, 160, 120, w, h);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(decodePngToBox160)->Unit(benchmark::kMillisecond);

// A 24-megapixel 8-bit RGB TIFF (uncompressed, as our writer makes it) read whole from its file,
// with libvips reading the same file in the same run (vips avg decodes every pixel and prints
// one number; its process start is included).
QString rgbTiffPath()
{
    static const QString path = [] {
        const QString p = QDir::temp().filePath(QStringLiteral("lumetra-bench-24mp-rgb.tif"));
        img::Dest dest = img::ISOpenFileDest(p);
        img::ISWriteRGBToTIFF(dest, photo(6000, 4000));
        dest.commit();
        return p;
    }();
    return path;
}

void decodeRgbTiffFile(benchmark::State &state)
{
    const QString path = rgbTiffPath();
    for (auto _ : state) {
        img::Source source = img::ISOpenFileSource(path);
        img::RgbImage image = img::ISReadTIFFToRGB(source);
        if (image.isNull()) {
            state.SkipWithError("the TIFF did not decode");
            return;
        }
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(decodeRgbTiffFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void vipsRgbTiffFile(benchmark::State &state)
{
    const QByteArray command = "VIPS_CONCURRENCY=1 vips avg '" + rgbTiffPath().toLocal8Bit() + "' >/dev/null";
    if (std::system("command -v vips >/dev/null 2>&1") != 0) {
        state.SkipWithError("vips is not installed");
        return;
    }
    for (auto _ : state) {
        const int rc = std::system(command.constData());
        benchmark::DoNotOptimize(rc);
    }
}
BENCHMARK(vipsRgbTiffFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
