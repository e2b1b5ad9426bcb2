// The thumbnail grid on camera-sized photos (6000 x 4000 JPEGs). A page of 30 cells is filled
// on the worker pool, its rows on the program's one schedule within the memory budget (target:
// within 1.2x the time of the same thumbnail calls spread over every core, timed beside it; the
// first cell within 0.1 s). Paging through 300 such photos keeps only
// thumbnails in the rows and a bounded cache of decodes (target: under 64 MB added).
#include "engine/imagefiles.h"
#include "explorer/imagethumbswin.h"
#include "explorer/thumbpageloader.h"
#include "explorer/winsle.h"
#include "platform/imaging/codecs/jpeg.h"
#include "platform/imaging/ops/decimate.h"
#include "platform/imaging/source.h"
#include "platform/imaging/thumbnail.h"
#include "platform/runtime/workpool.h"
#include "bench/benchmain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>

#include <cstring>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int Page = 30;
constexpr int Many = 300;
// What paging through the 300 photos may add to the resident memory, without trimming.
constexpr double AddedBoundMiB = 64;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Smooth shades with fine detail, so that the JPEGs are about as large as a camera's.
img::RgbImage photo(int seed)
{
    img::RgbImage image = img::RgbImage::create(6000, 4000);
    for (int y = 0; y < image.height(); ++y) {
        uint8_t *p = image.row(y);
        for (int x = 0; x < image.width(); ++x, p += 3) {
            const unsigned n = unsigned(x * 7919 + y * 104729 + seed * 31) * 2654435761u;
            p[0] = uint8_t((x / 24 + seed * 40) + (n >> 29));
            p[1] = uint8_t((y / 16 + x / 48) + (n >> 28 & 7));
            p[2] = uint8_t(((x + y) / 40 + seed * 90) ^ (n >> 30));
        }
    }
    return image;
}

// Four distinct photos; the others are links to them, so 300 files take no more disk.
const QStringList &files()
{
    static QStringList list;
    if (!list.isEmpty())
        return list;
    QStringList originals;
    for (int s = 0; s < 4; ++s) {
        const QString path = folder().filePath(QString("orig%1.jpg").arg(s));
        img::Dest dest = img::ISOpenFileDest(path);
        if (!img::ISWriteRGBToJPG(dest, photo(s), 90, 0) || !dest.commit())
            qFatal("cannot write %s", qPrintable(path));
        originals << path;
    }
    for (int i = 0; i < Many; ++i) {
        const QString path = folder().filePath(QString("IMG_%1.jpg").arg(i, 4, 10, QChar('0')));
        QFile::link(originals[i % 4], path);
        list << path;
    }
    return list;
}

GridRows rowsOf(int count)
{
    GridRows rows;
    for (int i = 0; i < count; ++i)
        rows.emplace_back(files()[i], QFileInfo(files()[i]).fileName());
    return rows;
}

// A grid of 6 x 5 cells of 100 x 100.
struct Window {
    QWidget owner;
    IMAGETHUMBSWIN *grid;
    Window() : grid(new IMAGETHUMBSWIN(&owner, 5, 5))
    {
        owner.resize(700, 700);
        grid->setGeometry(0, 0, 640 + grid->scrollBar()->sizeHint().width(), 640);
        owner.show();
        QApplication::processEvents();
    }
};

// Lets the window thread run until the page is loaded. firstCell: when the first picture showed;
// longestGap: the longest time one turn of the event loop held the window thread.
void waitForPage(IMAGETHUMBSWIN &grid, double *firstCell = nullptr, QElapsedTimer *since = nullptr,
                 double *longestGap = nullptr)
{
    bool first = false;
    QElapsedTimer turn;
    for (;;) {
        turn.start();
        QApplication::processEvents(QEventLoop::AllEvents, 2);
        if (longestGap)
            *longestGap = std::max(*longestGap, double(turn.nsecsElapsed()) / 1e6);
        if (!first && firstCell) {
            for (const auto &cell : grid.cells())
                if (cell.image->thumbnail()) {
                    first = true;
                    *firstCell = double(since->nsecsElapsed()) / 1e6;
                    break;
                }
        }
        if (!grid.pageLoading())
            return;
        QThread::usleep(200);
    }
}

void BM_GridFillsAPage(benchmark::State &state)
{
    files();
    Window w;
    double first = 0, firstSum = 0, cells = 0, gap = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        w.grid->CHANGEDATA(rowsOf(Page)); // holds the window thread too
        gap = std::max(gap, double(timer.nsecsElapsed()) / 1e6);
        waitForPage(*w.grid, &first, &timer, &gap);
        firstSum += first;
        cells = double(w.grid->cells().size());
        state.PauseTiming();
        w.grid->CHANGEDATA({});
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["first_cell_ms"] = firstSum / double(state.iterations());
    state.counters["longest_event_gap_ms"] = gap;
    state.counters["cells"] = cells;
}
BENCHMARK(BM_GridFillsAPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

// The peer: the same thumbnail calls for the page's 30 files on every core, nothing else.
void BM_SameThumbnailCallsOnAllCores(benchmark::State &state)
{
    files();
    for (auto _ : state) {
        rt::parallelFor(Page, [](int i) {
            int w = 0, h = 0, tw = 0, th = 0;
            img::RgbImage image = img::ISReadThumbnail(files()[i], 100, 100, &w, &h);
            CALCNEWDIMS(w, h, 100, 100, tw, th);
            benchmark::DoNotOptimize(img::ISDecimateRGB(image, tw, th));
        });
    }
}
BENCHMARK(BM_SameThumbnailCallsOnAllCores)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

// What the window thread spends on a page's memory estimates for the program's budget: one
// header read per row (a grid page of 30 camera photos).
void BM_RowEstimatesOfAPage(benchmark::State &state)
{
    files();
    for (auto _ : state) {
        std::uint64_t bytes = 0;
        for (int i = 0; i < Page; ++i) {
            int w = 0, h = 0, bits = 0;
            QString error;
            if (GETIMAGEDIMS(files()[i], w, h, bits, error))
                bytes += thumbJobBytes(w, h, 100, 100);
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_RowEstimatesOfAPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// n thumbnail calls at once, one a thread: how long each call takes on the clock and on its
// thread's processor time. The first cell of a page cannot come sooner than one call; when the
// clock time of a call is far above its processor time, the calls wait for processors (other
// programs on a loaded machine), not for each other.
void BM_ThumbnailCallsAtOnce(benchmark::State &state)
{
    files();
    const int n = int(state.range(0));
    std::atomic<int64_t> cpuNs{0}, clockNs{0};
    for (auto _ : state) {
        rt::parallelFor(n, [&](int i) {
            timespec start{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
            QElapsedTimer clock;
            clock.start();
            int w = 0, h = 0, tw = 0, th = 0;
            img::RgbImage image = img::ISReadThumbnail(files()[i], 100, 100, &w, &h);
            CALCNEWDIMS(w, h, 100, 100, tw, th);
            benchmark::DoNotOptimize(img::ISDecimateRGB(image, tw, th));
            timespec end{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
            cpuNs += (end.tv_sec - start.tv_sec) * 1000000000LL + (end.tv_nsec - start.tv_nsec);
            clockNs += clock.nsecsElapsed();
        }, n);
    }
    const double calls = double(state.iterations()) * n;
    state.counters["call_ms"] = double(clockNs.load()) / 1e6 / calls;
    state.counters["call_cpu_ms"] = double(cpuNs.load()) / 1e6 / calls;
}
BENCHMARK(BM_ThumbnailCallsAtOnce)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

double residentMiB()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

// One line of /proc/self/status (RssAnon, RssFile) in MiB.
double statusMiB(const char *field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(strlen(field)) + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Every page of 300 photos shown in turn; the resident memory the grid adds is reported.
void BM_PagingThroughManyPhotos(benchmark::State &state)
{
    files();
    Window w;
    malloc_trim(0);
    const double before = residentMiB();
    const double anonBefore = statusMiB("RssAnon"), fileBefore = statusMiB("RssFile");
    const struct mallinfo2 heapBefore = mallinfo2();
    for (auto _ : state) {
        w.grid->CHANGEDATA(rowsOf(Many));
        waitForPage(*w.grid);
        for (int v = 1; v <= w.grid->scrollBar()->maximum(); v += w.grid->lines()) {
            w.grid->VERTICALSCROLL(v);
            waitForPage(*w.grid);
        }
    }
    const double added = residentMiB() - before;
    state.counters["added_MiB"] = added;
    state.counters["added_bound_MiB"] = AddedBoundMiB;
    state.counters["added_anon_MiB"] = statusMiB("RssAnon") - anonBefore;
    state.counters["added_file_MiB"] = statusMiB("RssFile") - fileBefore;
    const struct mallinfo2 heap = mallinfo2();
    // Bytes handed out by the allocator, of which the rest of added_anon_MiB is its own keeping.
    state.counters["added_in_use_MiB"] =
        (double(heap.uordblks + heap.hblkhd) - double(heapBefore.uordblks + heapBefore.hblkhd)) / (1 << 20);
    state.SetLabel(added <= AddedBoundMiB ? "within bound" : "OVER BOUND");
    // What is left once the allocator hands back the free memory its worker arenas keep.
    malloc_trim(0);
    state.counters["added_after_trim_MiB"] = residentMiB() - before;
    size_t held = w.grid->decodeCache().bytes();
    for (const GridRow &row : w.grid->rows())
        held += row.thumbnail.byteSize();
    state.counters["grid_held_MiB"] = double(held) / (1 << 20); // rows' thumbnails and the cache
    state.counters["cache_MiB"] = double(w.grid->decodeCache().bytes()) / (1 << 20);
    state.counters["cache_bound_MiB"] = double(w.grid->decodeCache().bound()) / (1 << 20);
}
BENCHMARK(BM_PagingThroughManyPhotos)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    rt::shareAllocatorArenas(); // as the program does
    return runQtBenchmarks<QApplication>(argc, argv);
}
