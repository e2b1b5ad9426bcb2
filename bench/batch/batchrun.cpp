// A batch run of 30 camera-sized JPEG files (6000 x 4000, made by the benchmark itself) through
// three command lists, each saved as JPEG quality 80: resize to half, rotate a quarter turn,
// blur. The peer is vips on the same files in the same run, as many vips processes at once as
// there are cores (one thread each), started as soon as one ends.
//   bench_batch_batchrun --benchmark_repetitions=3
// Counters: files_at_once and est_peak_MB are the run's own figures (lastBatchRunStats), peak_MB
// the growth of the process's resident memory during the run; max_gap_ms the longest gap between
// two ticks of a 5 ms timer on the window thread (target under 50 ms) and max_key_ms the longest
// delay of a key posted to the owner every 20 ms, from the moment the run is under way to its end.
// BM_BarePool does the same files on the pool without the run and its window.
#include "batch/batchprogresswin.h"
#include "batch/batchrun.h"
#include "batch/batchrunfile.h"
#include "engine/actions.h"
#include "engine/imagefiles.h"
#include "engine/naming.h"
#include "platform/runtime/jobrunner.h"
#include "platform/runtime/workpool.h"
#include "platform/system/memoryfigures.h"
#include "bench/imaging/processes.h"
#include "bench/photos.h"
#include "tests/common/eventgaps.h"
#include "bench/benchmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int fileCount = 30;
constexpr int width = 6000;
constexpr int height = 4000;
constexpr int blurLevel = 20; // sigma 2.4
constexpr double blurSigma = 0.4 + blurLevel / 10.0;

enum Job { ResizeHalf = 0, Rotate90 = 1, Blur = 2 };
const char *const jobNames[] = {"resize_half", "rotate_90", "blur"};

struct Fixture {
    QTemporaryDir dir;
    QStringList sources;
    QString out;
    bool ok = false;

    Fixture()
    {
        if (!dir.isValid())
            return;
        out = dir.filePath(QStringLiteral("out")) + QLatin1Char('/');
        QDir().mkpath(out);
        for (int i = 0; i < fileCount; ++i)
            sources << dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
        ok = benchphotos::writePhotos(sources, width, height, 92);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

rt::Value commandsOf(Job job)
{
    switch (job) {
    case ResizeHalf:
        return rt::Value::array({rt::Value::array({Action::Resize, GETACTIONDESC(Action::Resize), 4, width / 2, height / 2})});
    case Rotate90:
        return rt::Value::array({rt::Value::array({Action::Rotate, GETACTIONDESC(Action::Rotate), 90.0, 0})});
    case Blur:
        return rt::Value::array({rt::Value::array({Action::Blur, GETACTIONDESC(Action::Blur), blurLevel})});
    }
    return rt::Value::array();
}

// Resident memory: the peak since the last reset, in bytes (Linux), and its reset.
std::uint64_t peakResident()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toULongLong() * 1024;
    return 0;
}
std::uint64_t resident()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toULongLong() * 1024;
    return 0;
}
void resetPeakResident()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

int threadsOf(const benchmark::State &state)
{
    return state.range(1) > 0 ? int(state.range(1)) : std::max(1, QThread::idealThreadCount());
}

// The pictures, with the pool set to the benchmark's threads; null (the benchmark skipped) when
// the pictures could not be made.
Fixture *preparedFixture(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.ok) {
        state.SkipWithError("the test pictures could not be made");
        return nullptr;
    }
    rt::setWorkerCount(threadsOf(state));
    return &f;
}

void BM_Batch(benchmark::State &state)
{
    Fixture *prepared = preparedFixture(state);
    if (!prepared)
        return;
    Fixture &f = *prepared;
    const Job job = Job(state.range(0));
    const rt::Value commands = commandsOf(job);
    QWidget owner;
    owner.show();
    std::uint64_t peak = 0;
    double gap = 0, key = 0;
    const rt::Value sources = rt::Value::array([&] {
        std::vector<rt::Value> v;
        for (const QString &s : f.sources)
            v.emplace_back(s);
        return v;
    }());
    for (auto _ : state) {
        resetPeakResident();
        const std::uint64_t before = resident();
        const testutil::WatchedRun seen = testutil::watchRun(&owner, [&](std::function<void()> ended) {
            BATCHPROCESS(&owner, sources, 3, f.out, NamingRule::Original, QString(), QString(), OverwriteRule::Always,
                         80, 0, commands, true, QStringLiteral("Batch Image Processing"), false,
                         [ended](const rt::Value &) { ended(); });
        });
        if (!seen.ended) {
            state.SkipWithError("the run never ended");
            return;
        }
        peak = std::max(peak, peakResident() - std::min(before, peakResident()));
        gap = std::max(gap, seen.longestTickGapMs);
        key = std::max(key, seen.longestKeyDelayMs);
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    rt::setWorkerCount(0);
    const BatchRunStats stats = lastBatchRunStats();
    state.counters["threads"] = threadsOf(state);
    state.counters["files_at_once"] = stats.mostFilesAtOnce;
    state.counters["est_peak_MB"] = double(stats.mostBytesAtOnce) / (1 << 20);
    state.counters["peak_MB"] = double(peak) / (1 << 20);
    state.counters["max_gap_ms"] = gap;
    state.counters["max_key_ms"] = key;
    state.SetLabel(jobNames[job]);
}

// The same files and commands on the bare pool: each worked and saved by a worker, no run, no
// window, no order.
void BM_BarePool(benchmark::State &state)
{
    Fixture *prepared = preparedFixture(state);
    if (!prepared)
        return;
    Fixture &f = *prepared;
    const Job job = Job(state.range(0));
    const rt::Value commands = commandsOf(job);
    for (auto _ : state)
        rt::parallelFor(int(f.sources.size()), [&](int i) {
            BatchFileJob work;
            work.source = f.sources[i];
            work.result = f.out + QStringLiteral("pool_") + QFileInfo(f.sources[i]).fileName();
            work.process = true;
            work.format = 3;
            work.jpegQuality = 80;
            work.commands = commands.clone();
            benchmark::DoNotOptimize(workBatchFile(work));
        });
    rt::setWorkerCount(0);
    state.counters["threads"] = threadsOf(state);
    state.SetLabel(jobNames[job]);
}

void BM_Vips(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.ok || QStandardPaths::findExecutable(QStringLiteral("vips")).isEmpty()) {
        state.SkipWithError("vips or the test pictures are not available");
        return;
    }
    const Job job = Job(state.range(0));
    std::vector<std::vector<std::string>> commands;
    for (const QString &s : f.sources) {
        const std::string in = s.toStdString();
        const std::string out = (f.out + QStringLiteral("vips_") + QFileInfo(s).fileName()).toStdString() + "[Q=80]";
        switch (job) {
        case ResizeHalf:
            commands.push_back({"vips", "resize", in, out, "0.5"});
            break;
        case Rotate90:
            commands.push_back({"vips", "rot", in, out, "d90"});
            break;
        case Blur:
            commands.push_back({"vips", "gaussblur", in, out, std::to_string(blurSigma), "--min-ampl", "0.011"});
            break;
        }
    }
    for (auto _ : state)
        if (!bench::runAll(commands, threadsOf(state), {"VIPS_CONCURRENCY=1"})) {
            state.SkipWithError("vips failed");
            return;
        }
    state.counters["threads"] = threadsOf(state);
    state.SetLabel(jobNames[job]);
}

} // namespace

// Arguments: the command list (0 resize, 1 rotate, 2 blur), threads or processes (0: every core).
// Each run of ours is followed by the same work on the bare pool, then by the peer on the same files.
#define LUMETRA_PAIR(job)                                                                                      \
    BENCHMARK(BM_Batch)->Args({job, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);       \
    BENCHMARK(BM_BarePool)->Args({job, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);    \
    BENCHMARK(BM_Vips)->Args({job, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

LUMETRA_PAIR(ResizeHalf)
LUMETRA_PAIR(Rotate90)
LUMETRA_PAIR(Blur)

int main(int argc, char **argv)
{
    rt::shareAllocatorArenas(); // as the program does
    rt::setMachineMemory(sys::physicalMemory());
    return runQtBenchmarks<QApplication>(argc, argv);
}
