// Listing a folder of 20,000 image files as the explorer does (the file entries with size and
// date) and as the image-file pickers do (the names in a sorted list box). Timed beside them in
// the same run, the peers: `ls -f` (one read of the folder, no status) and `find -maxdepth 1`
// printing each file's size and time (one read and one status per file, as the listing needs).
//   bench_explorer_folderlisting
#include "explorer/folderlisting.h"
#include "foundation/imagefilescan.h"
#include "platform/gui/listbox.h"

#include "bench/imaging/processes.h"
#include "bench/benchmain.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Files = 20000;
// A camera folder: mostly JPEGs, some other kinds the listing takes and some it leaves out.
const char *const extensions[] = {"jpg", "JPG", "jpg", "png", "tif", "jpg", "bmp", "jpg", "txt", "jpg"};

const QString &folder()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty())
        return path;
    path = dir.path() + QDir::separator();
    for (int i = 0; i < Files; ++i) {
        const QByteArray name =
            QFile::encodeName(path + QStringLiteral("DSC%1.").arg(i, 5, 10, QLatin1Char('0'))) +
            extensions[i % std::size(extensions)];
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0644);
        if (fd < 0 || ::write(fd, "x", 1) != 1) {
            std::fprintf(stderr, "cannot write %s\n", name.constData());
            std::abort();
        }
        ::close(fd);
    }
    return path;
}

constexpr int Listed = Files / 10 * 9; // every kind but txt

void BM_ExplorerListing(benchmark::State &state)
{
    const QString path = folder();
    size_t listed = 0;
    for (auto _ : state)
        listed = listImageFiles(path).size();
    if (listed != size_t(Listed))
        state.SkipWithError("the listing missed files");
    state.counters["files"] = double(listed);
}
BENCHMARK(BM_ExplorerListing)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_PickerListing(benchmark::State &state)
{
    const QString path = folder();
    int listed = 0;
    gui::ListBox list;
    list.setSorted(true);
    for (auto _ : state) {
        listImageFiles(&list, path);
        listed = list.count();
    }
    if (listed != Listed)
        state.SkipWithError("the listing missed files");
    state.counters["files"] = double(listed);
}
BENCHMARK(BM_PickerListing)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void runPeer(benchmark::State &state, const std::string &command)
{
    const std::vector<std::vector<std::string>> commands = {{"sh", "-c", command}};
    for (auto _ : state)
        if (!bench::runAll(commands, 1)) {
            state.SkipWithError("the peer failed");
            return;
        }
}

void BM_PeerLsF(benchmark::State &state)
{
    runPeer(state, "ls -f '" + folder().toStdString() + "' >/dev/null");
}
BENCHMARK(BM_PeerLsF)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_PeerFindSizeAndTime(benchmark::State &state)
{
    runPeer(state, "find '" + folder().toStdString() + "' -maxdepth 1 -type f -printf '%f %s %T@\\n' >/dev/null");
}
BENCHMARK(BM_PeerFindSizeAndTime)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The cost of starting a peer at all, to take off the peers' times.
void BM_PeerStartOnly(benchmark::State &state)
{
    runPeer(state, "true");
}
BENCHMARK(BM_PeerStartOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
