// Filters on a 24-megapixel image, side by side with libvips doing the same operation as a
// subprocess in the same run (its times include starting the program and reading and writing
// its native .v files; "vips copy" is timed too, as that fixed part of every vips run).
#include "platform/imaging/ops/blur.h"
#include "platform/imaging/ops/convolution.h"
#include "platform/imaging/ops/histogramequalize.h"
#include "platform/imaging/ops/matrixfilter.h"
#include "platform/imaging/ops/quantize.h"
#include "platform/imaging/ops/sharpen.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "photolike.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

using img::RgbImage;

namespace {

// width and height size the output images and fill the PPM header, while the pixels come from
// bench::photoLikePicture(), so they have to stay equal to that picture's 6000 x 4000.
constexpr int width = 6000;
constexpr int height = 4000;
constexpr int blurLevel = 20; // sigma 2.4
// Level 20 gives 0.4 + 2.0 = 2.4. Dividing by 10.0 keeps fractions, so level 25 would give 2.9 and
// not 2.4. BM_VipsGaussblur passes this value on, so changing blurLevel changes both sides
// together.
constexpr double blurSigma = 0.4 + blurLevel / 10.0;

const RgbImage &picture() { return bench::photoLikePicture(); }

const std::vector<double> &kernel7()
{
    // The weights form a pyramid that falls by one per step from the centre: 7 at (3, 3), 4 in the
    // middle of each edge, 1 in the corners, 175 in total.
    static const std::vector<double> k = [] {
        std::vector<double> v(49);
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 7; ++j)
                v[size_t(i * 7 + j)] = 7 - std::abs(i - 3) - std::abs(j - 3);
        return v;
    }();
    return k;
}

// The weights add up to 5 - 4 = 1, so flat areas keep their value and no divisor has to be written
// to the vips matrix file.
constexpr double matrix3[9] = {0, -1, 0, -1, 5, -1, 0, -1, 0};

// The vips side: the picture once as a .v file, and the matrix files.
struct VipsFiles {
    // The folder and the files in it are deleted when this object is destroyed, so it must outlive
    // each vips run; the static in vips() sees to that.
    QTemporaryDir dir;
    QString input, output, mat3, mat7;
    // Stays false on each early return of the constructor, which runVips turns into a skipped
    // benchmark.
    bool ok = false;

    VipsFiles()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("vips")).isEmpty() || !dir.isValid())
            return;
        const QString ppm = dir.filePath(QStringLiteral("in.ppm"));
        QFile f(ppm);
        if (!f.open(QIODevice::WriteOnly))
            return;
        // Binary PPM is a text header followed directly by the samples with no row padding, so the
        // next write relies on packed rows: 6000 * 4000 * 3 = 72,000,000 bytes.
        f.write(QByteArray("P6\n") + QByteArray::number(width) + ' ' + QByteArray::number(height) + "\n255\n");
        f.write(reinterpret_cast<const char *>(picture().data()), qint64(picture().byteSize()));
        // Closing flushes QFile's buffer; the vips process started below would otherwise find the
        // file cut short.
        f.close();
        input = dir.filePath(QStringLiteral("in.v"));
        output = dir.filePath(QStringLiteral("out.v"));
        mat3 = dir.filePath(QStringLiteral("m3.mat"));
        mat7 = dir.filePath(QStringLiteral("m7.mat"));
        QByteArray m3 = "3 3\n";
        for (int i = 0; i < 9; ++i)
            m3 += QByteArray::number(matrix3[i]) + ((i % 3 == 2) ? "\n" : " ");
        // The third header number is the scale vips divides by, and the fourth is the offset. With
        // the weights' sum the line reads "7 7 175 0", which keeps the overall brightness.
        QByteArray m7 = "7 7 ";
        double sum = 0;
        for (double v : kernel7())
            sum += v;
        m7 += QByteArray::number(sum) + " 0\n";
        for (int i = 0; i < 49; ++i)
            m7 += QByteArray::number(kernel7()[size_t(i)]) + ((i % 7 == 6) ? "\n" : " ");
        QFile a(mat3), b(mat7);
        ok = a.open(QIODevice::WriteOnly) && a.write(m3) > 0 && b.open(QIODevice::WriteOnly) && b.write(m7) > 0;
        a.close();
        b.close();
        // execute() waits for the program and returns its exit code, or a negative number if it
        // could not start or crashed, so only 0 counts.
        ok = ok && QProcess::execute(QStringLiteral("vips"), {QStringLiteral("copy"), ppm, input}) == 0;
    }
};

VipsFiles &vips()
{
    static VipsFiles files;
    return files;
}

// The list is taken by value because the placeholders are replaced in it. No shell is involved, so
// "$IN" and the others reach this function as plain text.
void runVips(benchmark::State &state, QStringList args)
{
    // Fetched before the timed loop, so that writing the PPM and converting it is not counted in
    // the first iteration.
    VipsFiles &v = vips();
    if (!v.ok) {
        state.SkipWithError("vips is not available");
        return;
    }
    for (QString &a : args) {
        a.replace(QLatin1String("$IN"), v.input).replace(QLatin1String("$OUT"), v.output);
        a.replace(QLatin1String("$M3"), v.mat3).replace(QLatin1String("$M7"), v.mat7);
    }
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral("vips"), args) != 0) {
            state.SkipWithError("vips failed");
            return;
        }
    }
}

void BM_Blur(benchmark::State &state)
{
    // Allocated once, ahead of the loop, so the allocation is not timed.
    RgbImage out = RgbImage::create(width, height);
    for (auto _ : state)
        benchmark::DoNotOptimize(img::ISBlurRGB(picture(), out, blurLevel));
}

void BM_Sharpen(benchmark::State &state)
{
    RgbImage out = RgbImage::create(width, height);
    for (auto _ : state)
        benchmark::DoNotOptimize(img::ISSharpenRGB(picture(), out, 20));
}

void BM_Matrix3x3(benchmark::State &state)
{
    RgbImage out = RgbImage::create(width, height);
    for (auto _ : state)
        benchmark::DoNotOptimize(img::ISApplyMatrixToRGB(picture(), out, 7, 0, 0, 1.0, matrix3));
}

void BM_Convolution7x7(benchmark::State &state)
{
    RgbImage out = RgbImage::create(width, height);
    for (auto _ : state)
        benchmark::DoNotOptimize(img::ISApplyConvolutionFilterToRGB(picture(), out, 7, 7, kernel7().data(), 1.0));
}

void BM_Equalize(benchmark::State &state)
{
    for (auto _ : state) {
        // The call gets no separate output image, so each pass starts from the original picture
        // again and not from an equalised one. The pause keeps that assignment out of the figures.
        state.PauseTiming();
        RgbImage im = picture();
        state.ResumeTiming();
        benchmark::DoNotOptimize(img::ISHistogramEqualizeRGB(im, 0, 255, 7));
    }
}

void BM_Quantize256(benchmark::State &state)
{
    std::vector<uint8_t> indices;
    // Room for 256 entries of 4 bytes.
    uint8_t palette[1024];
    for (auto _ : state)
        benchmark::DoNotOptimize(img::ISQuantizeRGBTo8Bit(picture(), indices, 256, palette));
}

void BM_VipsCopy(benchmark::State &state) { runVips(state, {"copy", "$IN", "$OUT"}); }
void BM_VipsGaussblur(benchmark::State &state)
{
    // --min-ampl 0.011 reaches 3 sigma, the reach of our kernel.
    runVips(state, {"gaussblur", "$IN", "$OUT", QString::number(blurSigma), "--min-ampl", "0.011"});
}
void BM_VipsSharpen(benchmark::State &state) { runVips(state, {"sharpen", "$IN", "$OUT", "--sigma", "1"}); }
void BM_VipsConv3x3(benchmark::State &state) { runVips(state, {"conv", "$IN", "$OUT", "$M3"}); }
void BM_VipsConv7x7(benchmark::State &state) { runVips(state, {"conv", "$IN", "$OUT", "$M7"}); }
void BM_VipsHistEqual(benchmark::State &state) { runVips(state, {"hist_equal", "$IN", "$OUT"}); }

} // namespace

// Wall-clock time is needed because the vips work happens in a child process, whose processor time
// does not show in this one's. Each benchmark runs for at least a second.
#define LUMETRA_BENCH(fn) BENCHMARK(fn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)

// Benchmarks run in the order they are registered, which puts each filter next to its vips
// counterpart in the report.
LUMETRA_BENCH(BM_Blur);
LUMETRA_BENCH(BM_VipsGaussblur);
LUMETRA_BENCH(BM_Sharpen);
LUMETRA_BENCH(BM_VipsSharpen);
LUMETRA_BENCH(BM_Matrix3x3);
LUMETRA_BENCH(BM_VipsConv3x3);
LUMETRA_BENCH(BM_Convolution7x7);
LUMETRA_BENCH(BM_VipsConv7x7);
LUMETRA_BENCH(BM_Equalize);
LUMETRA_BENCH(BM_VipsHistEqual);
LUMETRA_BENCH(BM_Quantize256);
LUMETRA_BENCH(BM_VipsCopy);

BENCHMARK_MAIN();
