// Adding 300 photos (2400 x 1600 JPEG, made by the benchmark itself) to a new archive through
// the run with its progress window (offscreen), and the same thumbnails made on the bare pool.
//   bench_archives_addimages --benchmark_repetitions=3
// Counters of the run: max_gap_ms, the longest gap between two ticks of a 5 ms timer on the
// window thread (target under 50 ms), and max_key_ms, the longest delay of a key posted to the
// owner every 20 ms, both from the moment the run is under way to its end.
#include "archives/addimages.h"
#include "archives/archivedb.h"
#include "archives/createthumb.h"
#include "platform/gui/uiseam.h"
#include "platform/runtime/jobrunner.h"
#include "platform/runtime/workpool.h"
#include "platform/system/memoryfigures.h"
#include "platform/system/volumes.h"
#include "platform/xbase/dbserver.h"
#include "bench/photos.h"
#include "tests/common/eventgaps.h"
#include "bench/benchmain.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int fileCount = 300;
constexpr int width = 2400;
constexpr int height = 1600;

struct Fixture {
    QTemporaryDir dir;
    QString drive;
    QStringList files;
    bool ok = false;

    Fixture()
    {
        if (!dir.isValid())
            return;
        drive = dir.filePath(QStringLiteral("drive")) + QDir::separator();
        QDir().mkpath(drive + QStringLiteral("photos"));
        for (int i = 0; i < fileCount; ++i)
            files << drive + QStringLiteral("photos/p%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
        ok = benchphotos::writePhotos(files, width, height, 90);
        // The photos lie on a labelled fixed disk of their own.
        sys::Volume v;
        v.root = drive;
        v.label = QStringLiteral("PHOTOS");
        v.fileSystemType = QStringLiteral("ext4");
        v.device = QStringLiteral("/dev/sdz1");
        sys::setVolumeProvider([v] { return std::vector<sys::Volume>{v}; });
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_AddImages(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.ok) {
        state.SkipWithError("the test pictures could not be made");
        return;
    }
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scoped(&answers);
    QWidget owner;
    owner.show();
    double gap = 0, key = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString name = f.dir.filePath(QStringLiteral("arch%1").arg(round++));
        ArchServerPtr db = CREATENEWARCHIVE(nullptr, name);
        if (!db) {
            state.SkipWithError("no archive");
            return;
        }
        state.ResumeTiming();
        int added = 0;
        const testutil::WatchedRun seen = testutil::watchRun(&owner, [&](std::function<void()> ended) {
            addImagesToArchive(&owner, *db, f.files, false, {}, [&added, ended](const AddImagesOutcome &out) {
                added = out.added;
                ended();
            });
        });
        if (!seen.ended) {
            state.SkipWithError("the run never ended");
            return;
        }
        state.PauseTiming();
        if (added != fileCount)
            state.SkipWithError("not every photo was added");
        gap = std::max(gap, seen.longestTickGapMs);
        key = std::max(key, seen.longestKeyDelayMs);
        db.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["threads"] = rt::workerCount();
    state.counters["max_gap_ms"] = gap;
    state.counters["max_key_ms"] = key;
}
BENCHMARK(BM_AddImages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The thumbnails alone on the bare pool, every core: what the run's workers have to do.
void BM_ThumbnailsOnTheBarePool(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.ok) {
        state.SkipWithError("the test pictures could not be made");
        return;
    }
    for (auto _ : state) {
        rt::parallelFor(fileCount, [&](int i) {
            QByteArray thumb;
            QDate date;
            int w = 0, h = 0;
            qint64 size = 0;
            QString error;
            benchmark::DoNotOptimize(CREATETHUMB(f.files[i], thumb, date, w, h, size, error));
        });
    }
    state.counters["threads"] = rt::workerCount();
}
BENCHMARK(BM_ThumbnailsOnTheBarePool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    rt::shareAllocatorArenas(); // as the program does
    rt::setMachineMemory(sys::physicalMemory());
    return runQtBenchmarks<QApplication>(argc, argv, [] {
        INITARCHIVESTRUCTURE();
        xbase::DbServer::SetDeleted(true);
    });
}
