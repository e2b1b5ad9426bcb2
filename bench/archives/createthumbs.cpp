// Adding 300 camera photos (6000 x 4000 JPEG, 30 pictures each under ten names, hard links, so
// the page cache holds them all) to an archive: the stored thumbnails made with CREATETHUMB on
// every worker, and the whole add-images run into a new archive, against the floor of
// vipsthumbnail making the same 80 x 80 thumbnails (JPEG quality 100), one single-threaded
// process per core, started as soon as one ends, in the same run.
//   bench_archives_createthumbs --benchmark_repetitions=3
// peak_MB is the growth of the process's peak resident size during the timed runs.
#include "archives/addimages.h"
#include "archives/archivedb.h"
#include "archives/createthumb.h"
#include "engine/imagefiles.h"
#include "platform/gui/uiseam.h"
#include "platform/runtime/workpool.h"
#include "platform/system/volumes.h"

#include "../imaging/photolike.h"
#include "../imaging/processes.h"
#include "bench/benchmain.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace {

constexpr int pictureCount = 30;
constexpr int namesPerPicture = 10;

// The photo files that the benchmarks share, in a temporary folder. The constructor returns early
// at the first failure, and ok becomes true only at its very end, so a benchmark must test ok
// before it uses files.
struct Fixture {
    QTemporaryDir dir;
    QString root;
    QStringList files;
    bool ok = false;

    Fixture()
    {
        if (!dir.isValid())
            return;
        // The closing slash lets file names be appended directly; the same text later serves as
        // the root of the volume.
        root = dir.filePath(QStringLiteral("drive")) + QLatin1Char('/');
        if (!QDir().mkpath(root + QStringLiteral("photos")) || !QDir().mkpath(dir.filePath(QStringLiteral("vips"))))
            return;
        // One char per picture and not std::vector<bool>: the workers write their elements at the
        // same time, and packed bits sharing a byte would be a data race.
        std::vector<char> written(size_t(pictureCount), 0);
        rt::parallelFor(pictureCount, [&](int i) {
            const img::RgbImage im = bench::photoLike(bench::pictureWidth, bench::pictureHeight, i);
            const QString first = root + QStringLiteral("photos/p%1-0.jpg").arg(i, 2, 10, QLatin1Char('0'));
            written[size_t(i)] = SAVERGB2FILE(im, im.width(), im.height(), first, 3, 92, 0, 0.0, 256) ? 1 : 0;
        });
        if (!std::all_of(written.begin(), written.end(), [](char c) { return c != 0; }))
            return;
        // The name number is the outer loop, so all 30 pictures come before one repeats: entry 0
        // is p00-0.jpg, entry 29 is p29-0.jpg and entry 30 is p00-1.jpg.
        for (int n = 0; n < namesPerPicture; ++n)
            for (int i = 0; i < pictureCount; ++i) {
                const QString first = root + QStringLiteral("photos/p%1-0.jpg").arg(i, 2, 10, QLatin1Char('0'));
                const QString name = root + QStringLiteral("photos/p%1-%2.jpg").arg(i, 2, 10, QLatin1Char('0')).arg(n);
                // Name 0 is the file written above; the others are links to it. Hard links need
                // one file system, which a shared folder gives.
                if (n > 0 && ::link(QFile::encodeName(first).constData(), QFile::encodeName(name).constData()) != 0)
                    return;
                files << name;
            }
        ok = true;
    }
};

// The photos are made when the first benchmark asks for them and are then reused. The object lives
// until the program exits, when QTemporaryDir removes the folder.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The process's peak resident size in bytes, after clearing it to the present size when reset.
long long peakResident(bool reset)
{
    // Linux takes a "5" written to this file as the request to reset the peak. If the file cannot
    // be opened, the earlier peak stays in force.
    if (reset) {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

void BM_CreateThumbOnPool(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.ok) {
        state.SkipWithError("the photos could not be written");
        return;
    }
    // Comes before the baseline is read: memory that was freed earlier but still counted as
    // resident would raise the baseline and make the growth look smaller.
    rt::returnFreedMemory();
    const long long before = peakResident(true);
    // Atomic because several workers add to them at once. A failure is only counted inside the
    // loop and reported after it, on the benchmark's own thread.
    std::atomic<long long> bytes{0};
    std::atomic<int> failed{0};
    for (auto _ : state) {
        rt::parallelFor(int(f.files.size()), [&](int i) {
            QByteArray thumb;
            QDate date;
            int w = 0, h = 0;
            qint64 size = 0;
            QString error;
            if (CREATETHUMB(f.files[i], thumb, date, w, h, size, error))
                bytes += thumb.size();
            else
                ++failed;
        });
    }
    if (failed) {
        state.SkipWithError("a thumbnail failed");
        return;
    }
    state.counters["files"] = double(f.files.size());
    state.counters["peak_MB"] = double(peakResident(false) - before) / (1 << 20);
    // bytes adds up over all iterations, so the mean divides by iterations times files: 3
    // iterations over 300 files make 900 thumbnails.
    state.counters["thumb_KB"] = double(bytes) / double(state.iterations() * f.files.size()) / 1024.0;
}

// Times the whole way into an archive, not just the thumbnails. Each iteration creates its archive
// with the clock paused, so only the adding is measured.
void BM_AddImagesRun(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.ok) {
        state.SkipWithError("the photos could not be written");
        return;
    }
    sys::Volume volume;
    volume.root = f.root;
    volume.label = QStringLiteral("PHOTOS");
    volume.fileSystemType = QStringLiteral("ext4");
    volume.device = QStringLiteral("/dev/sdz1");
    // Presents the photo folder as the only volume, with a fixed label. The lambda holds its own
    // copy of volume, so it does not depend on this local variable.
    sys::setVolumeProvider([volume] { return std::vector<sys::Volume>{volume}; });
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scoped(&answers);
    rt::returnFreedMemory();
    const long long before = peakResident(true);
    int run = 0, added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString name = f.dir.filePath(QStringLiteral("arch%1").arg(run++));
        ArchServerPtr db = CREATENEWARCHIVE(nullptr, name);
        state.ResumeTiming();
        // Leaves by break and not by return, so that the volume provider is still reset after the
        // loop.
        if (!db) {
            state.SkipWithError("the archive could not be made");
            break;
        }
        // The run hands its outcome to the window thread's event loop when it has ended.
        QEventLoop loop;
        bool ended = false;
        addImagesToArchive(nullptr, *db, f.files, false, AddImagesHooks{}, [&](const AddImagesOutcome &outcome) {
            added = outcome.added;
            ended = true;
            loop.quit();
        });
        // The outcome may already have arrived before the loop starts. A quit sent that early has
        // no effect, and exec would then wait for an end that has passed.
        if (!ended)
            loop.exec();
    }
    sys::setVolumeProvider({});
    // Each run overwrites added, so this checks the last iteration.
    if (added != f.files.size()) {
        state.SkipWithError("not every file was added");
        return;
    }
    state.counters["files"] = double(f.files.size());
    state.counters["peak_MB"] = double(peakResident(false) - before) / (1 << 20);
}

void BM_Vipsthumbnail(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.ok || QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail")).isEmpty()) {
        state.SkipWithError("vipsthumbnail or the photos are not available");
        return;
    }
    std::vector<std::vector<std::string>> commands;
    // vipsthumbnail puts the source's base name in place of %s, so every input gets an output file
    // of its own.
    const std::string out = f.dir.filePath(QStringLiteral("vips/%s.jpg[Q=100]")).toStdString();
    for (const QString &s : f.files)
        commands.push_back({"vipsthumbnail", s.toStdString(), "--size", "80x80", "-o", out});
    // The command lines are complete before the clock starts, so the loop times the processes
    // alone. A failed round ends the benchmark.
    for (auto _ : state)
        if (!bench::runAll(commands, rt::workerCount(), {"VIPS_CONCURRENCY=1"})) {
            state.SkipWithError("vipsthumbnail failed");
            return;
        }
    state.counters["files"] = double(f.files.size());
    state.counters["processes"] = rt::workerCount();
}

} // namespace

// Each of ours is followed by the floor on the same files.
BENCHMARK(BM_CreateThumbOnPool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
// Real time is what counts, since the work is done in child processes or on worker threads and the
// calling thread's processor time would miss it.
BENCHMARK(BM_Vipsthumbnail)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_AddImagesRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Vipsthumbnail)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    rt::shareAllocatorArenas(); // as the program does
    return runQtBenchmarks<QApplication>(argc, argv);
}
