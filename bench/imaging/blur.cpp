// Blur of a 24-megapixel picture at one thread and at every core, with `vips gaussblur` of the
// same picture at the same number of threads (VIPS_CONCURRENCY) timed in the same run. A vips
// run includes starting the program and mapping its .v files in and out: "vips copy" at the same
// concurrency is timed too, so that fixed part can be taken off when comparing.
//   bench_imaging_blur --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "platform/imaging/ops/blur.h"
#include "platform/runtime/workpool.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "photolike.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

using img::RgbImage;

namespace {

constexpr int width = 6000;
constexpr int height = 4000;
constexpr int blurLevel = 20; // sigma 2.4, radius 8
constexpr double blurSigma = 0.4 + blurLevel / 10.0;

const RgbImage &picture() { return bench::photoLikePicture(); }

struct VipsInput {
    QTemporaryDir dir;
    QString input, output;
    bool ok = false;

    VipsInput()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("vips")).isEmpty() || !dir.isValid())
            return;
        const QString ppm = dir.filePath(QStringLiteral("in.ppm"));
        QFile f(ppm);
        if (!f.open(QIODevice::WriteOnly))
            return;
        f.write(QByteArray("P6\n") + QByteArray::number(width) + ' ' + QByteArray::number(height) + "\n255\n");
        f.write(reinterpret_cast<const char *>(picture().data()), qint64(picture().byteSize()));
        f.close();
        input = dir.filePath(QStringLiteral("in.v"));
        output = dir.filePath(QStringLiteral("out.v"));
        ok = QProcess::execute(QStringLiteral("vips"), {QStringLiteral("copy"), ppm, input}) == 0;
    }
};

VipsInput &vips()
{
    static VipsInput files;
    return files;
}

int threadsOf(const benchmark::State &state)
{
    return state.range(0) > 0 ? int(state.range(0)) : std::max(1, QThread::idealThreadCount());
}

void BM_Blur(benchmark::State &state)
{
    rt::setWorkerCount(threadsOf(state));
    RgbImage out = RgbImage::create(width, height);
    for (auto _ : state)
        benchmark::DoNotOptimize(img::ISBlurRGB(picture(), out, blurLevel));
    state.counters["threads"] = threadsOf(state);
    rt::setWorkerCount(0);
}

void runVips(benchmark::State &state, QStringList args)
{
    VipsInput &v = vips();
    if (!v.ok) {
        state.SkipWithError("vips is not available");
        return;
    }
    for (QString &a : args)
        a.replace(QLatin1String("$IN"), v.input).replace(QLatin1String("$OUT"), v.output);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VIPS_CONCURRENCY"), QString::number(threadsOf(state)));
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("vips"), args);
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError("vips failed");
            return;
        }
    }
    state.counters["threads"] = threadsOf(state);
}

void BM_VipsGaussblur(benchmark::State &state)
{
    // --min-ampl 0.011 reaches 3 sigma, the reach of our kernel.
    runVips(state, {"gaussblur", "$IN", "$OUT", QString::number(blurSigma), "--min-ampl", "0.011"});
}

void BM_VipsCopy(benchmark::State &state) { runVips(state, {"copy", "$IN", "$OUT"}); }

} // namespace

// Argument: threads (0: every core).
#define LUMETRA_BENCH(fn) BENCHMARK(fn)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)

LUMETRA_BENCH(BM_Blur);
LUMETRA_BENCH(BM_VipsGaussblur);
LUMETRA_BENCH(BM_VipsCopy);

BENCHMARK_MAIN();
