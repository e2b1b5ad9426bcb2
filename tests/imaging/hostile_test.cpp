// Small files whose headers claim far more than they hold: each is refused, or read at a size
// its content justifies, without holding more memory than the answer needs. Header reads read
// the header, not the file.
#include "allocprobe.h"
#include "imagingtest.h"

#include "platform/imaging/codecs.h"
#include "platform/imaging/codecs/metafileplayer.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/thumbnail.h"
#include "tests/common/testutil.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

using namespace imagingtest;

namespace {

constexpr size_t MiB = size_t(1) << 20;

QByteArray fixture(const char *name)
{
    return testutil::readFile(QStringLiteral(LUMETRA_TEST_DATA "/hostile/") + QString::fromLatin1(name));
}

struct Outcome {
    img::RgbImage image;
    int error = 0;
    size_t peak = 0;
};

Outcome readWithProbe(const QByteArray &bytes, bool thumbnail)
{
    img::Source source = img::ISOpenMemorySource(bytes);
    Outcome out;
    img::ISClearLastError();
    {
        AllocationProbe probe;
        if (thumbnail) {
            int w = 0, h = 0;
            out.image = img::ISReadThumbnail(source, 160, 120, &w, &h);
        } else {
            out.image = img::readImage(source, img::ISGuessFileType(source));
        }
        out.peak = probe.peakBytes();
    }
    out.error = img::ISGetLastError();
    return out;
}

} // namespace

TEST(Hostile, ClaimsBeyondTheDataAreRefusedWithoutAllocatingThem)
{
    const struct {
        const char *file;
        int error;
    } cases[] = {
        {"png-text-chunk-claims-1900mb.png", img::IS_ERR_BADPNG},
        {"jpeg-progressive-claims-30000x30000.jpg", img::IS_ERR_BADJPG},
        {"tiff-deflate-strip-cut-65526x1543.tif", img::IS_ERR_BADTIFF},
        {"bmp-rle8-claims-16384x16384.bmp", img::IS_ERR_FILEREAD},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = fixture(c.file);
        ASSERT_FALSE(bytes.isEmpty()) << c.file;
        for (const bool thumbnail : {false, true}) {
            const Outcome out = readWithProbe(bytes, thumbnail);
            const std::string what = std::string(c.file) + (thumbnail ? " as a thumbnail" : "");
            EXPECT_TRUE(out.image.isNull()) << what;
            EXPECT_EQ(out.error, c.error) << what;
            if (AllocationProbe::available()) {
                EXPECT_LT(out.peak, 16 * MiB) << what;
            }
        }
    }
}

namespace {

// Resident memory in KiB as /proc/self/status tells it ("VmHWM" peak, "VmRSS" now); 0 without it.
uint64_t statusKiB(const char *key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stoull(line.substr(prefix.size()));
    return 0;
}

struct ChildOutcome {
    bool refused = false;
    int error = 0;
    uint64_t peakBytes = 0; // the more of heap peak and resident growth
};

// Reads the bytes in a child process, so a reader that allocates what a header claims cannot
// take the test process with it, and its resident peak is its own.
ChildOutcome readInChild(const QByteArray &bytes, bool thumbnail)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // Resets the resident peak to what the process holds now.
        if (std::ofstream clear("/proc/self/clear_refs"); clear)
            clear << "5";
        const uint64_t before = statusKiB("VmRSS");
        const Outcome out = readWithProbe(bytes, thumbnail);
        const uint64_t grown = (statusKiB("VmHWM") - std::min(before, statusKiB("VmHWM"))) * 1024;
        ChildOutcome result{out.image.isNull(), out.error, std::max<uint64_t>(out.peak, grown)};
        const bool written = ::write(fds[1], &result, sizeof result) == ssize_t(sizeof result);
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    ChildOutcome result;
    result.peakBytes = ~uint64_t(0);
    const bool got = child > 0 && ::read(fds[0], &result, sizeof result) == ssize_t(sizeof result);
    ::close(fds[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ChildOutcome{false, -1, ~uint64_t(0)};
    return result;
}

} // namespace

TEST(Hostile, UnknownTiffCompressionIsRefusedBeforeThePictureIsAllocated)
{
    // 65526 x 1543 in one strip whose compression code libtiff has no decoder for: the picture
    // alone would take 300 MB, and every row of it would be left blank.
    for (const char *file : {"tiff-unknown-compression-a.tif", "tiff-unknown-compression-b.tif"}) {
        const QByteArray bytes = fixture(file);
        ASSERT_FALSE(bytes.isEmpty()) << file;
        for (const bool thumbnail : {false, true}) {
            const std::string what = std::string(file) + (thumbnail ? " as a thumbnail" : "");
            const ChildOutcome out = readInChild(bytes, thumbnail);
            EXPECT_TRUE(out.refused) << what;
            EXPECT_EQ(out.error, img::IS_ERR_BADTIFF) << what;
            EXPECT_LT(out.peakBytes, 64 * MiB) << what;
        }
    }
}

TEST(Hostile, HeaderReadersOnHostileFilesStaySmall)
{
    // The header alone is fine in these files: the readers report it and allocate nothing big.
    const struct {
        const char *file;
        bool (*dims)(img::Source &, int &, int &, int &);
        int width, height;
    } cases[] = {
        {"jpeg-progressive-claims-30000x30000.jpg", img::ISGetJPGDims, 30000, 30000},
        {"tiff-deflate-strip-cut-65526x1543.tif", img::ISGetTIFFDims, 65526, 1543},
        {"bmp-rle8-claims-16384x16384.bmp", img::ISGetBMPDims, 16384, 16384},
    };
    for (const auto &c : cases) {
        img::Source source = img::ISOpenMemorySource(fixture(c.file));
        int w = 0, h = 0, bpp = 0;
        AllocationProbe probe;
        ASSERT_TRUE(c.dims(source, w, h, bpp)) << c.file;
        EXPECT_EQ(w, c.width) << c.file;
        EXPECT_EQ(h, c.height) << c.file;
        if (AllocationProbe::available()) {
            EXPECT_LT(probe.peakBytes(), 4 * MiB) << c.file;
        }
    }
    // The text chunk comes before the picture data, so the PNG header reader meets it too.
    img::Source png = img::ISOpenMemorySource(fixture("png-text-chunk-claims-1900mb.png"));
    int w = 0, h = 0, bpp = 0;
    AllocationProbe probe;
    img::ISGetPNGDims(png, w, h, bpp);
    if (AllocationProbe::available()) {
        EXPECT_LT(probe.peakBytes(), 16 * MiB);
    }
}

TEST(Hostile, OneLargeTiffStripIsDecodedOnceBesideThePicture)
{
    const QByteArray bytes = fixture("tiff-deflate-one-strip-4000x4000.tif");
    ASSERT_FALSE(bytes.isEmpty());
    const Outcome out = readWithProbe(bytes, false);
    ASSERT_FALSE(out.image.isNull()) << out.error;
    ASSERT_EQ(out.image.width(), 4000);
    ASSERT_EQ(out.image.height(), 4000);
    // Row y is grey y % 256 from its first pixel to its last.
    for (int y : {0, 1, 255, 256, 2047, 3999}) {
        for (int x : {0, 1999, 3999}) {
            const uint8_t *p = out.image.pixel(x, y);
            EXPECT_EQ(p[0], y % 256) << x << "," << y;
            EXPECT_EQ(p[1], y % 256) << x << "," << y;
            EXPECT_EQ(p[2], y % 256) << x << "," << y;
        }
    }
    if (AllocationProbe::available()) {
        EXPECT_LT(out.peak, out.image.byteSize() + 4 * MiB);
    }
}

TEST(Hostile, HugeMetafileFramesAreDrawnScaledDownInOneCopy)
{
    const char *const files[] = {"wmf-frame-16000x16000.wmf", "emf-frame-4m-square.emf"};
    for (const char *file : files) {
        const QByteArray bytes = fixture(file);
        ASSERT_FALSE(bytes.isEmpty()) << file;
        const Outcome out = readWithProbe(bytes, false);
        ASSERT_FALSE(out.image.isNull()) << file << " error " << out.error;
        // Square frames stay square, and white: there is nothing drawn.
        EXPECT_EQ(out.image.width(), out.image.height()) << file;
        EXPECT_LE(int64_t(out.image.width()) * out.image.height(), img::codec::canvasPixels) << file;
        EXPECT_GT(int64_t(out.image.width()) * out.image.height(), img::codec::canvasPixels / 2) << file;
        EXPECT_EQ(out.image.pixel(out.image.width() / 2, out.image.height() / 2)[1], 255) << file;
        if (AllocationProbe::available()) {
            EXPECT_LT(out.peak, out.image.byteSize() + 4 * MiB) << file;
        }
    }
}

TEST(Hostile, CanvasFitKeepsSmallDrawingsAndScalesLargeOnes)
{
    const struct {
        double width, height;
        size_t bytes;
        int expectWidth, expectHeight;
    } cases[] = {
        {321, 242, 100, 321, 242},            // an ordinary drawing keeps its size
        {2048, 2048, 100, 2048, 2048},        // exactly the vector cap
        {4096, 4096, 100, 2048, 2048},        // scaled to the cap, aspect kept
        {16000, 16000, 3 * 16000 * 16000 / 4, 16000, 16000}, // a file big enough to hold such a bitmap
        {40000, 10, 100, 40000, 10},          // thin but small
        {3000000, 3, 100, 1048576, 1},        // no side beyond the picture limit
    };
    for (const auto &c : cases) {
        const QSize size = img::codec::fitCanvas(c.width, c.height, c.bytes);
        EXPECT_EQ(size.width(), c.expectWidth) << c.width << "x" << c.height;
        EXPECT_EQ(size.height(), c.expectHeight) << c.width << "x" << c.height;
    }
    EXPECT_TRUE(img::codec::fitCanvas(0, 10, 100).isEmpty());
}

namespace {

// /proc/self/io counts every byte this process read from files.
uint64_t bytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

QByteArray le32(uint32_t v)
{
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char((v >> (8 * i)) & 255);
    return out;
}

} // namespace

TEST(Hostile, HeaderReadsOfALargeFileReadOnlyTheHeader)
{
    if (bytesReadSoFar() == 0)
        GTEST_SKIP() << "no /proc/self/io";
    const img::RgbImage picture = pattern(5, 3);
    constexpr qint64 tail = qint64(1) << 30; // sparse: costs no disk
    struct Case {
        const char *name;
        int format;
        bool (*dims)(img::Source &, int &, int &, int &);
    };
    const Case cases[] = {
        {"large.bmp", 1, img::ISGetBMPDims}, {"large.gif", 2, img::ISGetGIFDims},
        {"large.jpg", 3, img::ISGetJPGDims}, {"large.png", 4, img::ISGetPNGDims},
        {"large.pcx", 5, img::ISGetPCXDims},
    };
    for (const Case &c : cases) {
        const QString path = tempPath(QString::fromLatin1(c.name));
        ASSERT_TRUE(save(path, encode(c.format, c.format == 2 ? fewColours(5, 3, 8) : picture)));
        QFile file(path);
        ASSERT_TRUE(file.resize(tail)) << c.name;
        const uint64_t before = bytesReadSoFar();
        img::Source source = img::ISOpenFileHeadSource(path);
        ASSERT_TRUE(source.isOpen()) << c.name;
        EXPECT_TRUE(source.isPartial()) << c.name;
        EXPECT_EQ(source.fileSize(), uint64_t(tail)) << c.name;
        EXPECT_EQ(img::ISGuessFileType(source), c.format) << c.name;
        int w = 0, h = 0, bpp = 0;
        EXPECT_TRUE(c.dims(source, w, h, bpp)) << c.name;
        EXPECT_EQ(w, 5) << c.name;
        EXPECT_EQ(h, 3) << c.name;
        EXPECT_LT(bytesReadSoFar() - before, uint64_t(4 * MiB)) << c.name;
        QFile::remove(path);
    }
}

TEST(Hostile, TiffHeaderReadFindsADirectoryFarBeyondTheFirstBytes)
{
    if (bytesReadSoFar() == 0)
        GTEST_SKIP() << "no /proc/self/io";
    // Header, a 16-byte strip, a 1 GiB sparse gap, then the directory (as a writer that puts
    // the directory after a large picture leaves it).
    const uint32_t gap = uint32_t(1) << 30;
    const uint32_t ifdAt = 8 + 16 + gap;
    QByteArray head("II*\0", 4);
    head += le32(ifdAt);
    head += QByteArray(16, '\x80');
    auto entry = [](uint16_t tag, uint16_t type, uint32_t value) {
        QByteArray e = le32(tag | (uint32_t(type) << 16));
        e += le32(1);
        e += le32(value);
        return e;
    };
    QByteArray ifd = le32(8).left(2);
    ifd += entry(256, 4, 5) + entry(257, 4, 3) + entry(258, 3, 8) + entry(259, 3, 1) + entry(262, 3, 1)
           + entry(273, 4, 8) + entry(277, 3, 1) + entry(278, 4, 3) + entry(279, 4, 15);
    ifd += le32(0);
    const QString path = tempPath(QStringLiteral("far.tif"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(head);
        ASSERT_TRUE(file.seek(ifdAt));
        file.write(ifd);
    }
    const uint64_t before = bytesReadSoFar();
    img::Source source = img::ISOpenFileHeadSource(path);
    ASSERT_TRUE(source.isPartial());
    ASSERT_EQ(img::ISGuessFileType(source), img::FileTypeTiff);
    int w = 0, h = 0, bpp = 0;
    EXPECT_TRUE(img::ISGetTIFFDims(source, w, h, bpp));
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(bpp, 8);
    EXPECT_LT(bytesReadSoFar() - before, uint64_t(4 * MiB));
    QFile::remove(path);
}

TEST(Hostile, JpegHeaderReadSkipsLargeSegmentsBeyondTheFirstBytes)
{
    // Application segments of 64 KiB each push the frame header past the bytes held.
    const QByteArray jpg = encode(3, pattern(7, 4));
    QByteArray big = jpg.left(2);
    for (int i = 0; i < 40; ++i) {
        big += QByteArray::fromHex("ffe9ffff");
        big += QByteArray(0xffff - 2, char('a' + i % 26));
    }
    big += jpg.mid(2);
    const QString path = tempPath(QStringLiteral("segments.jpg"));
    ASSERT_TRUE(save(path, big));
    img::Source source = img::ISOpenFileHeadSource(path);
    ASSERT_TRUE(source.isPartial());
    int w = 0, h = 0, bpp = 0;
    EXPECT_TRUE(img::ISGetJPGDims(source, w, h, bpp));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(bpp, 24);
}

TEST(Hostile, HeadSourceOfASmallFileHoldsAllOfIt)
{
    const QByteArray png = encode(4, pattern(9, 6));
    const QString path = tempPath(QStringLiteral("small.png"));
    ASSERT_TRUE(save(path, png));
    img::Source source = img::ISOpenFileHeadSource(path);
    ASSERT_TRUE(source.isOpen());
    EXPECT_FALSE(source.isPartial());
    EXPECT_EQ(source.size(), size_t(png.size()));
    // Whole, it decodes like any file source.
    const img::RgbImage image = img::readImage(source, img::FileTypePng);
    EXPECT_EQ(maxDifference(image, pattern(9, 6)), 0);
    EXPECT_FALSE(img::ISOpenFileHeadSource(QStringLiteral("/no/such/file")).isOpen());
}
