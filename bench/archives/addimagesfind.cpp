// The add-images dialog's recursive "find" over 100,000 image files in 400 folders, through the
// real dialog (offscreen): every file checked against the selection, the selected list filled and
// the progress shown now and then (target: under 2 s). The bare walk of the same tree, listing
// each folder and touching no widget, is timed beside it as the floor.
#include "archives/addimageswin.h"
#include "foundation/imagefilescan.h"
#include "bench/benchmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Files = 100000;
constexpr int Folders = 400;

// One tree for the whole run; empty files are enough, the find never opens them.
const QString &tree()
{
    static QTemporaryDir dir;
    static QString root;
    if (!root.isEmpty())
        return root;
    root = dir.path() + QDir::separator();
    for (int f = 0; f < Folders; ++f) {
        const QString folder = root + QString("f%1").arg(f, 3, 10, QChar('0'));
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
            std::abort();
        }
        for (int i = 0; i < Files / Folders; ++i) {
            const QByteArray name = QFile::encodeName(folder + QString("/img%1.jpg").arg(f * 1000 + i));
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0644);
            if (fd < 0) {
                std::fprintf(stderr, "cannot write %s\n", name.constData());
                std::abort();
            }
            ::close(fd);
        }
    }
    return root;
}

void BM_FindInAddImagesDialog(benchmark::State &state)
{
    const QString root = tree();
    qsizetype found = 0;
    for (auto _ : state) {
        ADDIMAGESWIN dialog(nullptr);
        dialog.setCurrentFolder(root);
        dialog.PBSELECTPATH();
        found = dialog.SELECTEDFILES().size();
    }
    if (found != Files)
        state.SkipWithError("the find missed files");
    state.counters["files"] = double(found);
}
BENCHMARK(BM_FindInAddImagesDialog)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PeerBareWalk(benchmark::State &state)
{
    const QString root = tree();
    qsizetype found = 0;
    for (auto _ : state) {
        found = 0;
        walkImageFiles(
            root, [](const QString &) {}, [&found](const QString &) { ++found; });
    }
    state.counters["files"] = double(found);
}
BENCHMARK(BM_PeerBareWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
