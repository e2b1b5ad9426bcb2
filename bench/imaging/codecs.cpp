// JPEG decoding and encoding on a 12-megapixel photograph-like picture, with libjpeg-turbo's
// own djpeg timed on the same file for comparison (full decode target: within 1.2x of it;
// box decode: at least 4x faster than the full one). Also the 24-megapixel quantiser.
#include "platform/imaging/codecs.h"
#include "platform/imaging/ops/quantize.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>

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
    for (auto _ : state) {
        img::Source source = img::ISOpenMemorySource(jpegBytes());
        img::RgbImage image = img::ISReadJPGToRGB(source);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(decodeFull)->Unit(benchmark::kMillisecond);

void decodeToBox100(benchmark::State &state)
{
    for (auto _ : state) {
        img::Source source = img::ISOpenMemorySource(jpegBytes());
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

} // namespace

BENCHMARK_MAIN();
