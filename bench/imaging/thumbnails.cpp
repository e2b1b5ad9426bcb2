// Thumbnails of a 24-megapixel picture in the formats shrunk while they are decoded (interlaced
// PNG, GIF, Targa, TIFF through libtiff's RGBA reader), timed, with the memory they cost beside
// the whole decode's and vipsthumbnail's on the same file. Memory is the peak resident size of
// a child process doing only that one read: peak_MiB counts what the read adds to the process
// it starts from, whole_MiB the same for the whole decode, vips_MiB is vipsthumbnail's whole
// peak (its own process, libraries included). The PNG and GIF readers pull the file through the
// source's bounded window; the Targa and TIFF readers hold the file's bytes (file_MiB).
//
// Then camera photos (30 JPEG files of 6000 x 4000, quality 92, 4:2:0) made into thumbnails and
// decoded whole on every core: ours on the worker pool, one file per worker at a time, against
// djpeg -scale 1/8 and djpeg with as many processes at once as there are workers, started as
// soon as one ends, writing to /dev/null. minor_faults is the page faults per file, of our
// process or of the djpeg processes.
#include "platform/imaging/codecs.h"
#include "platform/imaging/ops/quantize.h"
#include "platform/imaging/thumbnail.h"

#include "photolike.h"
#include "processes.h"

#include "platform/runtime/workpool.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace {

constexpr int boxWidth = 160, boxHeight = 120;

enum Kind { InterlacedPng, InterlacedGif, Targa, JpegTiff, TiledTiff };

QString pathOf(Kind kind)
{
    static const char *const names[] = {"interlaced.png", "interlaced.gif", "raw.tga", "jpeg.tif", "tiled.tif"};
    return QDir::temp().filePath(QStringLiteral("lumetra-bench-thumbs-") + QLatin1String(names[kind]));
}

bool run(const QByteArray &command)
{
    return std::system(command.constData()) == 0;
}

// Writes the files once; those made by ImageMagick or libvips are missing when the tool is.
void makeFiles()
{
    static const bool made = [] {
        const img::RgbImage &picture = bench::photoLikePicture();
        const QString plain = QDir::temp().filePath(QStringLiteral("lumetra-bench-thumbs-plain.png"));
        {
            img::Dest dest = img::ISOpenFileDest(plain);
            img::ISWriteRGBToPNG(dest, picture, 0.0);
            dest.commit();
        }
        {
            img::Dest dest = img::ISOpenFileDest(pathOf(Targa));
            img::ISWriteRGBToTGA(dest, picture);
            dest.commit();
        }
        {
            std::vector<uint8_t> indices;
            uint8_t palette[1024];
            img::Dest dest = img::ISOpenFileDest(pathOf(InterlacedGif));
            if (img::ISQuantizeRGBTo8Bit(picture, indices, 256, palette))
                img::ISWrite8BitToGIF(dest, indices.data(), picture.width(), picture.height(), 1, 0, -1, 8, palette);
            dest.commit();
        }
        const QByteArray from = "'" + plain.toLocal8Bit() + "'";
        run("vips copy " + from + " '" + pathOf(InterlacedPng).toLocal8Bit() + "[interlace]' 2>/dev/null");
        run("convert " + from + " -compress JPEG -define tiff:rows-per-strip=16 'TIFF:" + pathOf(JpegTiff).toLocal8Bit()
            + "' 2>/dev/null");
        run("convert " + from + " -compress zip -define tiff:tile-geometry=256x256 -orient bottom-left 'TIFF:"
            + pathOf(TiledTiff).toLocal8Bit() + "' 2>/dev/null");
        QFile::remove(plain);
        return true;
    }();
    (void)made;
}

// Peak resident size in KiB of a child process that runs work and exits; -1 when it fails.
long childPeakKiB(const std::function<bool()> &work)
{
    // Freed heap pages still resident would be reused by the child without showing.
    malloc_trim(0);
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0)
        _exit(work() ? 0 : 1);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

long programPeakKiB(const std::vector<QByteArray> &args)
{
    return childPeakKiB([&] {
        std::vector<char *> argv;
        for (const QByteArray &a : args)
            argv.push_back(const_cast<char *>(a.constData()));
        argv.push_back(nullptr);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        execvp(argv[0], argv.data());
        return false;
    });
}

struct Memory {
    double peak = -1, whole = -1, vips = -1;
};

const Memory &memoryOf(Kind kind)
{
    static std::map<Kind, Memory> cache;
    auto found = cache.find(kind);
    if (found != cache.end())
        return found->second;
    const QString path = pathOf(kind);
    const long base = childPeakKiB([] { return true; });
    const long thumb = childPeakKiB([&] {
        return !img::ISReadThumbnail(path, boxWidth, boxHeight, nullptr, nullptr).isNull();
    });
    const long whole = childPeakKiB([&] {
        img::Source source = img::ISOpenFileSource(path);
        return !img::readImage(source, img::ISGuessFileType(source)).isNull();
    });
    const QByteArray out = QDir::temp().filePath(QStringLiteral("lumetra-bench-thumbs-vips.jpg")).toLocal8Bit();
    const long vips = programPeakKiB({"vipsthumbnail", path.toLocal8Bit(), "--size", "160x120", "-o", out});
    Memory m;
    if (base >= 0 && thumb >= 0)
        m.peak = double(thumb - base) / 1024.0;
    if (base >= 0 && whole >= 0)
        m.whole = double(whole - base) / 1024.0;
    if (vips >= 0)
        m.vips = double(vips) / 1024.0;
    return cache[kind] = m;
}

void thumbnail(benchmark::State &state)
{
    makeFiles();
    const Kind kind = Kind(state.range(0));
    const QString path = pathOf(kind);
    if (!QFile::exists(path)) {
        state.SkipWithError("the file could not be made (ImageMagick or libvips missing)");
        return;
    }
    for (auto _ : state) {
        img::RgbImage image = img::ISReadThumbnail(path, boxWidth, boxHeight, nullptr, nullptr);
        if (image.isNull()) {
            state.SkipWithError("the thumbnail failed");
            return;
        }
        benchmark::DoNotOptimize(image.data());
    }
    const Memory &m = memoryOf(kind);
    state.counters["peak_MiB"] = m.peak;
    state.counters["whole_MiB"] = m.whole;
    state.counters["vips_MiB"] = m.vips;
    state.counters["file_MiB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    static const char *const labels[] = {"interlaced PNG", "interlaced GIF", "Targa", "JPEG TIFF", "tiled TIFF"};
    state.SetLabel(labels[kind]);
}
BENCHMARK(thumbnail)->DenseRange(InterlacedPng, TiledTiff)->Unit(benchmark::kMillisecond);

constexpr int photoCount = 30;
constexpr int passes = 4;

const QStringList &photos()
{
    static const QStringList paths = [] {
        QStringList out;
        std::vector<char> ok(size_t(photoCount), 0);
        for (int i = 0; i < photoCount; ++i)
            out << QDir::temp().filePath(QStringLiteral("lumetra-bench-thumbs-photo%1.jpg").arg(i));
        rt::parallelFor(photoCount, [&](int i) {
            if (QFileInfo(out[i]).size() > 0) {
                ok[size_t(i)] = 1;
                return;
            }
            const img::RgbImage im = bench::photoLike(bench::pictureWidth, bench::pictureHeight, i);
            img::Dest dest = img::ISOpenFileDest(out[i]);
            ok[size_t(i)] = img::ISWriteRGBToJPG(dest, im, 92, 0) && dest.commit() ? 1 : 0;
        });
        for (char c : ok)
            if (!c)
                return QStringList();
        return out;
    }();
    return paths;
}

struct Usage {
    long faults = 0;
    double userMs = 0, systemMs = 0;
};

Usage usageOf(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return {usage.ru_minflt, usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3,
            usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3};
}

// Page faults and processor time per file since `before`.
void countUsage(benchmark::State &state, int who, const Usage &before, double files)
{
    const Usage after = usageOf(who);
    state.counters["minor_faults"] = double(after.faults - before.faults) / files;
    state.counters["user_ms"] = (after.userMs - before.userMs) / files;
    state.counters["sys_ms"] = (after.systemMs - before.systemMs) / files;
}

// Arguments: 1 for thumbnails, 0 for whole pictures.
void photoReads(benchmark::State &state)
{
    const QStringList &files = photos();
    if (files.isEmpty()) {
        state.SkipWithError("the photos could not be written");
        return;
    }
    const bool thumbnails = state.range(0) != 0;
    const int count = int(files.size()) * passes;
    std::atomic<int> failed{0};
    const Usage before = usageOf(RUSAGE_SELF);
    for (auto _ : state) {
        rt::parallelFor(count, [&](int i) {
            const QString &path = files[i % files.size()];
            img::RgbImage image;
            if (thumbnails) {
                image = img::ISReadThumbnail(path, boxWidth, boxHeight, nullptr, nullptr);
            } else {
                img::Source source = img::ISOpenFileSource(path);
                image = img::readImage(source, img::FileTypeJpeg);
            }
            if (image.isNull())
                ++failed;
        });
    }
    if (failed) {
        state.SkipWithError("a read failed");
        return;
    }
    state.counters["workers"] = rt::workerCount();
    countUsage(state, RUSAGE_SELF, before, double(count * state.iterations()));
    state.SetLabel(thumbnails ? "thumbnails" : "whole");
}

// Arguments as photoReads.
void djpegPhotos(benchmark::State &state)
{
    const QStringList &files = photos();
    if (files.isEmpty() || std::system("command -v djpeg >/dev/null 2>&1") != 0) {
        state.SkipWithError("djpeg or the photos are not available");
        return;
    }
    const bool thumbnails = state.range(0) != 0;
    std::vector<std::vector<std::string>> commands;
    for (int p = 0; p < passes; ++p)
        for (const QString &f : files) {
            std::vector<std::string> command{"djpeg", "-outfile", "/dev/null", f.toStdString()};
            if (thumbnails)
                command.insert(command.begin() + 1, {"-scale", "1/8"});
            commands.push_back(command);
        }
    const Usage before = usageOf(RUSAGE_CHILDREN);
    for (auto _ : state)
        if (!bench::runAll(commands, rt::workerCount())) {
            state.SkipWithError("djpeg failed");
            return;
        }
    state.counters["processes"] = rt::workerCount();
    countUsage(state, RUSAGE_CHILDREN, before, double(commands.size() * size_t(state.iterations())));
    state.SetLabel(thumbnails ? "thumbnails" : "whole");
}

// Each of ours is followed by the peer on the same files.
BENCHMARK(photoReads)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(djpegPhotos)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(photoReads)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(djpegPhotos)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
