// Writes seed inputs for every fuzz target into <folder>/<target>/: pictures from the
// project's own writers in every format, and small tables with memos and index orders.
#include "tablefiles.h"

#include "platform/imaging/codecs.h"
#include "platform/imaging/ops/quantize.h"
#include "platform/imaging/rgbimage.h"
#include "platform/runtime/serialize.h"
#include "platform/system/settingsstore.h"
#include "platform/xbase/dbserver.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Draws a repeatable test picture: the first channel rises from left to right, the second from top
// to bottom, and the third alternates between 200 and 40 like a chessboard. colours is the number
// of levels in each of the first two channels, not the total, and must be 1 to 256, because 256 /
// colours is a divisor.
img::RgbImage picture(int w, int h, int colours)
{
    img::RgbImage image = img::RgbImage::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t *p = image.pixel(x, y);
            // With w 7, x 3 and colours 4, 3 * 255 / 7 is 109, the step is 64, and 109 / 64 * 64
            // gives 64.
            p[0] = uint8_t((x * 255 / w) / (256 / colours) * (256 / colours));
            p[1] = uint8_t((y * 255 / h) / (256 / colours) * (256 / colours));
            p[2] = uint8_t(((x + y) & 1) ? 200 : 40);
        }
    return image;
}

// Gives the finished file, or an empty array when the format is not listed, the writer fails or
// the commit fails; put writes no file for an empty array. variant is a writer argument for GIF
// and JPEG and picks EMF over WMF for metafiles; the other formats ignore it.
QByteArray encode(int format, const img::RgbImage &image, int variant)
{
    img::Dest dest = img::ISOpenMemoryDest();
    bool ok = false;
    switch (format) {
    case 1: ok = img::ISWriteRGBToBMP(dest, image); break;
    case 2: {
        std::vector<uint8_t> indices;
        uint8_t palette[1024] = {};
        ok = img::ISQuantizeRGBTo8Bit(image, indices, 16, palette)
             && img::ISWrite8BitToGIF(dest, indices.data(), image.width(), image.height(), variant, 0, -1, 8, palette);
        break;
    }
    case 3: ok = img::ISWriteRGBToJPG(dest, image, 75, variant); break;
    case 4: ok = img::ISWriteRGBToPNG(dest, image, 0.0); break;
    case 5: ok = img::ISWriteRGBToPCX(dest, image); break;
    case 6: ok = img::ISWriteRGBToTIFF(dest, image); break;
    case 7: ok = variant ? img::ISWriteRGBToEMF(dest, image) : img::ISWriteRGBToWMF(dest, image, 1); break;
    case 9: ok = img::ISWriteRGBToTGA(dest, image); break;
    default: break;
    }
    if (!ok || !dest.commit())
        return {};
    return dest.bytes();
}

bool put(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray tableSeed(const QString &work, int records, bool withIndex)
{
    const QString table = work + QStringLiteral("/seed.dbf");
    // Each call uses the same file names, so the previous files go first; otherwise an old .cdx
    // could end up in a seed meant to have no index.
    for (const char *ext : {".dbf", ".fpt", ".cdx"})
        QFile::remove(work + QStringLiteral("/seed") + QLatin1String(ext));
    const xbase::DbStructure structure = {{"NAME", 'C', 12, 0}, {"COUNT", 'N', 6, 0}, {"WHEN", 'D', 0, 0},
                                          {"DONE", 'L', 1, 0},  {"NOTE", 'M', 0, 0}};
    if (!xbase::DbServer::create(table, structure))
        return {};
    {
        xbase::DbServer db(table, false, false);
        if (!db.isOpen())
            return {};
        if (withIndex) {
            db.CreateIndex(work + QStringLiteral("/seed.cdx"), QStringLiteral("NAME"));
            db.CreateOrder(QStringLiteral("COUNT"), work + QStringLiteral("/seed.cdx"), QStringLiteral("STR(COUNT)"));
        }
        // The field values depend only on i and records. With 40 records, i = 9 gives "name 23"
        // (63 % 40), COUNT 27 and 10 October 2020, and the record stays, as only i % 4 == 3
        // deletes. Days stop at 28, so the date is valid in every month.
        for (int i = 0; i < records; ++i) {
            (void)db.Append();
            (void)db.FIELDPUT(QStringLiteral("NAME"), QStringLiteral("name %1").arg((i * 7) % records));
            (void)db.FIELDPUT(QStringLiteral("COUNT"), i * 3);
            (void)db.FIELDPUT(QStringLiteral("WHEN"), QDate(2020, 1 + i % 12, 1 + i % 28));
            (void)db.FIELDPUT(QStringLiteral("DONE"), i % 2 == 0);
            (void)db.FIELDPUT(QStringLiteral("NOTE"), QStringLiteral("memo number %1 ").repeated(1 + i % 5).arg(i));
            if (i % 4 == 3)
                (void)db.Delete();
        }
        (void)db.Commit();
        // Closed before the files are read back below, so the seed holds the finished table.
        db.Close();
    }
    return fuzztable::join(fuzztable::read(table));
}

// The header target's input: a flag byte (odd: spread past the head source's bytes), the
// split offset, then the file.
QByteArray headerInput(const QByteArray &file, bool spread = false, int split = 0)
{
    QByteArray out(1, char(spread ? 1 : 0));
    // Low byte first, as the header target puts it together again: a split of 300 is stored as 44,
    // 1.
    out += char(split & 255);
    out += char(split >> 8);
    return out + file;
}

// Header seeds whose header goes on beyond the first 64 KiB once spread: a JPEG whose first
// segment spans the gap, a TIFF whose directory lies after it.
void putFarHeaders(const QString &folder, const QByteArray &jpeg, const QByteArray &tiff)
{
    // An application segment of the largest length, from offset 2: its payload runs to 65539.
    QByteArray segment = QByteArray::fromHex("ffe9ffff");
    const int split = 2 + 4;
    // With a head of 65536 bytes this is 3 bytes. The length field at offset 4 counts 65535 bytes
    // including itself, so the segment ends at 65539, and the rest of the JPEG has to begin
    // exactly there for the next marker to be found.
    QByteArray rest(65539 - int(img::defaultHeadBytes), 'x');
    put(folder, QStringLiteral("far-jpeg"), headerInput(jpeg.left(2) + segment + rest + jpeg.mid(2), true, split));
    // The TIFF's directory offset moved past the gap: the split is right after the header.
    if (tiff.size() > 8) {
        QByteArray moved = tiff;
        // Bytes 4 to 7 hold the directory offset, low byte first. Spreading moves everything after
        // the 8-byte header by 65536 - 8, so an offset of 100 has to become 65628.
        const uint32_t ifd = uint32_t(uint8_t(tiff[4])) | uint32_t(uint8_t(tiff[5])) << 8
                             | uint32_t(uint8_t(tiff[6])) << 16 | uint32_t(uint8_t(tiff[7])) << 24;
        // The directory's own offsets (strips, values kept outside it) still name the old
        // places, zeros now: the header reader needs the directory's entries only.
        const uint32_t far = ifd + uint32_t(img::defaultHeadBytes) - 8;
        for (int i = 0; i < 4; ++i)
            moved[4 + i] = char((far >> (8 * i)) & 255);
        put(folder, QStringLiteral("far-tiff"), headerInput(moved, true, 8));
    }
}

// Settings files as the store writes them, with the section chosen by the first byte.
void putSettings(const QString &folder, const QString &work)
{
    // Set before the first section is opened, so that the store finds its place under the work
    // folder and not in the user's own configuration.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work));
    {
        // The block releases both handles before the file is read back below. The texts contain a
        // backslash, a comma, quotes and accented letters, so the seed covers quoting and
        // encoding.
        auto print = sys::SettingsSection::open(QStringLiteral("Print Options"));
        auto used = sys::SettingsSection::open(QStringLiteral("Last Used"));
        if (!print || !used)
            return;
        (void)print->writeInt(QStringLiteral("Starting Row"), 20);
        (void)print->writeText(QStringLiteral("Company Logo"), QStringLiteral("C:\\logo, \"big\".bmp"));
        (void)used->writeText(QStringLiteral("Archive"), QStringLiteral("/home/\u00e9t\u00e9/archive.dbf"));
    }
    QFile file(sys::settingsLocation());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray ini = file.readAll();
    // These are octal escapes: the first bytes are 0, 4 and 27, and the same numbers name the
    // files.
    for (char first : {'\0', '\4', '\033'})
        put(folder, QStringLiteral("own-%1").arg(int(first)), QByteArray(1, first) + ini);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const struct { const char *target; int format; } readers[] = {
        {"bmp", 1}, {"gif", 2}, {"jpeg", 3}, {"png", 4}, {"pcx", 5}, {"tiff", 6}, {"metafile", 7}, {"tga", 9},
    };
    const QSize sizes[] = {{1, 1}, {7, 5}, {33, 17}, {64, 48}};
    for (const auto &r : readers) {
        int n = 0;
        for (const QSize &s : sizes)
            for (int variant = 0; variant < 2; ++variant) {
                const QByteArray bytes = encode(r.format, picture(s.width(), s.height(), variant ? 4 : 64), variant);
                const QString name = QStringLiteral("own-%1").arg(n++);
                put(out + QLatin1Char('/') + QLatin1String(r.target), name, bytes);
                // n was already raised above, so the first picture gets the leading bytes 1 and 3,
                // the eighth 8 and 24.
                put(out + QStringLiteral("/thumbnail"), QLatin1String(r.target) + name, QByteArray(1, char(n)) + char(n * 3) + bytes);
                if (s.width() == 7)
                    put(out + QStringLiteral("/filetype"), QLatin1String(r.target) + name, bytes.left(200));
                put(out + QStringLiteral("/thumbstring"), QLatin1String(r.target) + name, bytes);
                if (r.format <= 6)
                    put(out + QStringLiteral("/header"), QLatin1String(r.target) + name, headerInput(bytes));
            }
    }
    // The explicit length 7 keeps the byte array's leading zero, which would otherwise end it at
    // once.
    const rt::Value values[] = {
        rt::Value(), rt::Value(42), rt::Value(-1.5), rt::Value(true), rt::Value(QStringLiteral("text")),
        rt::Value(QDate(2024, 2, 29)), rt::Value(QByteArray("\0\1bytes", 7)),
        rt::Value::array({rt::Value(1), rt::Value::array({rt::Value(QStringLiteral("x")), rt::Value()}), rt::Value(2.25)}),
    };
    int n = 0;
    for (const rt::Value &v : values)
        put(out + QStringLiteral("/storedvalue"), QStringLiteral("own-%1").arg(n++), rt::serialize(v));
    QTemporaryDir work;
    const img::RgbImage far = picture(33, 17, 64);
    putFarHeaders(out + QStringLiteral("/header"), encode(3, far, 0), encode(6, far, 0));
    putSettings(out + QStringLiteral("/settings"), work.path());
    // Tables last: they go through the most code.
    n = 0;
    // The names follow the loop order: own-0 is the empty table without an index, own-7 the one
    // with 40 records and an index.
    for (int records : {0, 1, 9, 40})
        for (bool withIndex : {false, true})
            put(out + QStringLiteral("/table"), QStringLiteral("own-%1").arg(n++), tableSeed(work.path(), records, withIndex));
    return 0;
}
