// Opening an archive of 100,000 records builds its volume tree in one walk of the table (target:
// well under a second); choosing a folder of 80 stored thumbnails fills a page of the grid,
// decoding the thumbnails on every core (target: under 50 ms). Qt's own JPEG reader decoding the
// same thumbnails one after another is timed beside it.
#include "archives/archivedb.h"
#include "archives/archiveexplorer.h"
#include "archives/archivethumbswin.h"
#include "archives/voltree.h"
#include "foundation/shellservices.h"
#include "platform/runtime/workpool.h"
#include "platform/xbase/dbserver.h"
#include "bench/benchmain.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Building the benchmark's table must not fail quietly: timings of a half-written table mean nothing.
void check(bool ok)
{
    if (!ok) {
        std::fprintf(stderr, "writing the benchmark table failed\n");
        std::abort();
    }
}

constexpr int Records = 100000;
constexpr int PerFolder = 80;

QByteArray thumbnail(int seed)
{
    QImage image(80, 60, QImage::Format_RGB32);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            image.setPixel(x, y, qRgb((x * 3 + seed) & 255, (y * 4 + seed * 7) & 255, (x * y + seed) & 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 100);
    return bytes;
}

// One archive for the whole run: 100,000 records in folders of 80 on three volumes.
const QString &archiveName()
{
    static QTemporaryDir dir;
    static QString name;
    if (!name.isEmpty())
        return name;
    name = dir.filePath("bench");
    ArchServerPtr db = CREATENEWARCHIVE(nullptr, name);
    std::vector<QByteArray> thumbs;
    for (int i = 0; i < 16; ++i)
        thumbs.push_back(thumbnail(i));
    for (int i = 0; i < Records; ++i) {
        const QString folder = QString("\\photos\\%1\\").arg(i / PerFolder, 5, 10, QChar('0'));
        const QString file = QString("img%1.jpg").arg(i, 6, 10, QChar('0'));
        check(db->Append());
        const int f = i / PerFolder;
        check(db->FIELDPUT("VLABEL", QString("VOL%1").arg(f % 3)));
        check(db->FIELDPUT("MEDIA", QString::number(1 + f % 4)));
        check(db->FIELDPUT("PATH", folder));
        check(db->FIELDPUT("FILENAME", file));
        check(db->FIELDPUT("FULLPATH", folder + file));
        check(db->FIELDPUT("SIZE", 123456));
        check(db->FIELDPUT("WIDTH", 4000));
        check(db->FIELDPUT("HEIGHT", 3000));
        check(db->fieldPutBytes("RGB", thumbs[size_t(i % 16)]));
        if (i % 1000 == 999)
            check(db->Commit());
    }
    check(db->Commit());
    return name;
}

void BM_BuildVolumeTree(benchmark::State &state)
{
    ArchServerPtr db = OPENARCHIVE(nullptr, archiveName());
    VOLTREE tree(nullptr, db.get());
    for (auto _ : state)
        tree.BUILDINITIALTREE();
    state.counters["records"] = Records;
    size_t folders = 0;
    for (const auto &list : tree.volumeTable())
        for (const auto &volume : list)
            folders += size_t(volume.folders.size());
    state.counters["folders"] = double(folders);
}
BENCHMARK(BM_BuildVolumeTree)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FillGridPage(benchmark::State &state)
{
    ArchServerPtr db = OPENARCHIVE(nullptr, archiveName());
    ARCHIVEEXPLORER explorer(nullptr, db, archiveName());
    explorer.resize(1400, 1000); // about 80 cells of 80 x 80
    explorer.show();
    QApplication::processEvents();
    int folder = 0;
    for (auto _ : state) {
        // A folder not shown before, so every thumbnail of the page is decoded.
        const int f = (folder++ % 100) * 12;
        explorer.NEWPATHSELECTED(QString("VOL%1").arg(f % 3), QString("\\photos\\%1\\").arg(f, 5, 10, QChar('0')),
                                 QString::number(1 + f % 4));
        // The cells arrive from the worker pool as queued calls.
        while (explorer.grid()->pageLoading())
            QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    state.counters["cells"] = double(explorer.grid()->cells().size());
    state.counters["rows"] = explorer.fileCount();
}
BENCHMARK(BM_FillGridPage)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PeerQtDecodesAPage(benchmark::State &state)
{
    std::vector<QByteArray> thumbs;
    for (int i = 0; i < PerFolder; ++i)
        thumbs.push_back(thumbnail(i));
    for (auto _ : state)
        for (const QByteArray &t : thumbs)
            benchmark::DoNotOptimize(QImage::fromData(t, "JPG"));
}
BENCHMARK(BM_PeerQtDecodesAPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    rt::shareAllocatorArenas(); // as the program does
    return runQtBenchmarks<QApplication>(argc, argv, [] {
        INITARCHIVESTRUCTURE();
        xbase::DbServer::SetDeleted(true);
    });
}
