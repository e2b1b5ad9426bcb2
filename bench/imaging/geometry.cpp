// Geometry operations on a 24-megapixel picture, each beside libvips doing the same job in the
// same run. vips runs as a subprocess on its own mapped format, so its figures include process
// start and writing the result; VipsCopy shows that fixed cost alone.
#include "platform/imaging/ops/decimate.h"
#include "platform/imaging/ops/resize.h"
#include "platform/imaging/ops/rotate.h"
#include "platform/imaging/ops/text.h"
#include "platform/imaging/rgbimage.h"
#include "bench/benchmain.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

// The picture, the PPM header and the resize targets all derive from these two, so the sizes
// cannot drift apart.
constexpr int benchWidth = 6000;
constexpr int benchHeight = 4000;

const img::RgbImage &picture()
{
    static const img::RgbImage image = [] {
        img::RgbImage p = img::RgbImage::create(benchWidth, benchHeight);
        for (int y = 0; y < benchHeight; ++y)
            for (int x = 0; x < benchWidth; ++x) {
                uint8_t *q = p.pixel(x, y);
                // The first two channels wrap modulo 256, which gives hard edges: at y = 0, x = 36
                // yields 252 and x = 37 yields 259 - 256 = 3. The third is smooth and stays within
                // 1 to 255, so its conversion from double cannot go out of range.
                q[0] = uint8_t(x * 7 + y);
                q[1] = uint8_t((x ^ y) * 3);
                q[2] = uint8_t(128 + 127 * std::sin(x * 0.01 + y * 0.013));
            }
        return p;
    }();
    return image;
}

// The same picture as a vips file, written once.
struct VipsInput {
    // Owns the folder that input and output point into. It cannot be copied, so the struct can
    // only be moved or built in place.
    QTemporaryDir dir;
    QString input;
    QString output;
    bool ready = false;
};

VipsInput &vipsInput()
{
    // Runs on the first call only. Each early return hands back ready == false, and the folder is
    // deleted with v at program exit.
    static VipsInput v = [] {
        VipsInput s;
        if (QStandardPaths::findExecutable("vips").isEmpty() || !s.dir.isValid())
            return s;
        const QString ppm = s.dir.filePath("in.ppm");
        QFile f(ppm);
        if (!f.open(QIODevice::WriteOnly))
            return s;
        // The header promises 6000 x 4000 pixels of three bytes with no padding between rows, so
        // picture() has to be stored packed.
        f.write(QByteArray("P6\n") + QByteArray::number(benchWidth) + " " + QByteArray::number(benchHeight) + "\n255\n");
        f.write(reinterpret_cast<const char *>(picture().data()), qint64(picture().byteSize()));
        // Flushes the buffered tail to disk before the vips process reads the file.
        f.close();
        s.input = s.dir.filePath("in.v");
        s.output = s.dir.filePath("out.v");
        s.ready = QProcess::execute("vips", {"copy", ppm, s.input}) == 0;
        // Only the converted .v file is read from here on, so the 72 MB intermediate can go,
        // whether or not the conversion worked.
        QFile::remove(ppm);
        return s;
    }();
    return v;
}

// vips wants the operation first, then the two files, then the operation's own values, hence two
// lists: {"resize"} and {"0.9"} become "resize in.v out.v 0.9".
void runVips(benchmark::State &state, const QStringList &operation, const QStringList &arguments)
{
    VipsInput &v = vipsInput();
    // Setup happens before the loop and so is not timed; without vips the benchmark is reported as
    // skipped and the others still run.
    if (!v.ready) {
        state.SkipWithError("vips is not available");
        return;
    }
    const QStringList args = operation + QStringList{v.input, v.output} + arguments;
    for (auto _ : state) {
        if (QProcess::execute("vips", args) != 0) {
            state.SkipWithError("vips failed");
            return;
        }
    }
}

void Resize90(benchmark::State &state)
{
    // Multiplying before dividing keeps the integer arithmetic exact: 6000 * 9 / 10 = 5400 and
    // 4000 * 9 / 10 = 3600, whereas 9 / 10 on its own would be 0.
    for (auto _ : state)
        benchmark::DoNotOptimize(img::ISResizeRGB(picture(), benchWidth * 9 / 10, benchHeight * 9 / 10));
}
BENCHMARK(Resize90)->Unit(benchmark::kMillisecond)->UseRealTime();

void VipsResize90(benchmark::State &state) { runVips(state, {"resize"}, {"0.9"}); }
BENCHMARK(VipsResize90)->Unit(benchmark::kMillisecond)->UseRealTime();

void Resize10(benchmark::State &state)
{
    // The target is 600 x 400, the same as the 0.1 given to vips.
    for (auto _ : state)
        benchmark::DoNotOptimize(img::ISResizeRGB(picture(), benchWidth / 10, benchHeight / 10));
}
BENCHMARK(Resize10)->Unit(benchmark::kMillisecond)->UseRealTime();

void VipsResize10(benchmark::State &state) { runVips(state, {"resize"}, {"0.1"}); }
BENCHMARK(VipsResize10)->Unit(benchmark::kMillisecond)->UseRealTime();

void DecimateTo100Box(benchmark::State &state)
{
    // At 100 wide the 3:2 picture is 66.7 high, rounded to 67. The vips run is given only the
    // width and works out the height itself.
    for (auto _ : state)
        benchmark::DoNotOptimize(img::ISDecimateRGB(picture(), 100, 67));
}
BENCHMARK(DecimateTo100Box)->Unit(benchmark::kMillisecond)->UseRealTime();

void VipsThumbnail100(benchmark::State &state) { runVips(state, {"thumbnail_image"}, {"100"}); }
BENCHMARK(VipsThumbnail100)->Unit(benchmark::kMillisecond)->UseRealTime();

void Rotate90(benchmark::State &state)
{
    int w = 0, h = 0;
    // Angles are in radians here, so pi / 2 matches the d90 given to vips.
    for (auto _ : state)
        benchmark::DoNotOptimize(img::ISRotateRGB(picture(), std::numbers::pi / 2, 0, w, h));
}
BENCHMARK(Rotate90)->Unit(benchmark::kMillisecond)->UseRealTime();

void VipsRot90(benchmark::State &state) { runVips(state, {"rot"}, {"d90"}); }
BENCHMARK(VipsRot90)->Unit(benchmark::kMillisecond)->UseRealTime();

void Rotate30(benchmark::State &state)
{
    int w = 0, h = 0;
    // pi / 6 is 30 degrees. Unlike a quarter turn, this leaves corners in an upright result that
    // the picture does not cover.
    for (auto _ : state)
        benchmark::DoNotOptimize(img::ISRotateRGB(picture(), std::numbers::pi / 6, 0xffffff, w, h));
}
BENCHMARK(Rotate30)->Unit(benchmark::kMillisecond)->UseRealTime();

void VipsSimilarity30(benchmark::State &state) { runVips(state, {"similarity"}, {"--angle", "30"}); }
BENCHMARK(VipsSimilarity30)->Unit(benchmark::kMillisecond)->UseRealTime();

void VipsCopy(benchmark::State &state) { runVips(state, {"copy"}, {}); }
BENCHMARK(VipsCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

void TextOverlay(benchmark::State &state)
{
    // The drawing call needs an image it may change, and picture() is const and shared, so it
    // works on its own one. Later iterations draw over the text already there, at the same place.
    img::RgbImage image = picture();
    img::FontDescription font;
    font.height = -120;
    font.weight = 700;
    for (auto _ : state)
        benchmark::DoNotOptimize(img::ISDrawTextOnRGB2(image, "Lumetra text overlay", font, 400, 1800, 0x00ffffff));
}
BENCHMARK(TextOverlay)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Used in place of BENCHMARK_MAIN, which would create no application object; Qt needs a
// QGuiApplication to exist before fonts are used.
int main(int argc, char **argv)
{
    return runQtBenchmarks<QGuiApplication>(argc, argv); // fonts for the text overlay
}
