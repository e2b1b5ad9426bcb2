// Hostile and damaged input: every reader returns an error code or a picture, never crashes,
// hangs or allocates beyond what the input could hold. Runs under the sanitizers.
#include "imagingtest.h"

#include "platform/imaging/codecs.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/thumbnail.h"
#include "tests/common/testutil.h"

#include <gtest/gtest.h>

#include <random>

using namespace imagingtest;

namespace {

// Decodes with the reader of the format; a null result must come with an error code.
void expectSurvives(int format, const QByteArray &bytes, const std::string &what)
{
    // Cleared first, so that a code left by an earlier sample cannot pass for this one's.
    img::ISClearLastError();
    img::Source source = img::ISOpenMemorySource(bytes);
    const img::RgbImage image = img::readImage(source, format);
    if (image.isNull()) {
        EXPECT_NE(img::ISGetLastError(), 0) << what;
    } else {
        EXPECT_GT(image.width(), 0) << what;
    }
    // The header readers and the thumbnail road see the same bytes.
    int w = 0, h = 0, bpp = 0;
    // Each reader gets its own source over the same bytes, so it starts at the beginning wherever
    // the one before it stopped.
    img::Source again = img::ISOpenMemorySource(bytes);
    switch (format) {
    case 1: img::ISGetBMPDims(again, w, h, bpp); break;
    case 2: img::ISGetGIFDims(again, w, h, bpp); break;
    case 3: img::ISGetJPGDims(again, w, h, bpp); break;
    case 4: img::ISGetPNGDims(again, w, h, bpp); break;
    case 5: img::ISGetPCXDims(again, w, h, bpp); break;
    case 6: img::ISGetTIFFDims(again, w, h, bpp); break;
    // Formats 7 to 9 get no header call here; the full read and the thumbnail call still cover
    // them.
    default: break;
    }
    img::Source third = img::ISOpenMemorySource(bytes);
    // The results of the header and thumbnail calls are not checked: coming back at all is the
    // test.
    img::ISReadThumbnail(third, 40, 40, &w, &h);
}

// Gives pairs of format code and file bytes: one from our own writer for each code 1 to 9, then
// the variants that convert manages to make. The number of samples therefore depends on the
// machine. GIF gets the 40-colour picture because its palette holds at most 256 colours.
std::vector<std::pair<int, QByteArray>> samples()
{
    std::vector<std::pair<int, QByteArray>> out;
    for (int format = 1; format <= 9; ++format)
        out.emplace_back(format, encode(format, format == 2 ? fewColours(23, 17, 40) : pattern(23, 17)));
    // Compressed variants our writers do not make, from ImageMagick when it is here.
    if (testutil::haveProgram(QStringLiteral("convert"))) {
        // The source is a lossless PNG of at most 40 colours, so the palette variants can hold it
        // without reducing it further.
        const QString src = tempPath(QStringLiteral("fuzz.png"));
        save(src, encode(4, fewColours(23, 17, 40)));
        const struct { int format; const char *target; QStringList options; } made[] = {
            {1, "BMP3:fuzz-rle.bmp", {QStringLiteral("-type"), QStringLiteral("palette"), QStringLiteral("-compress"), QStringLiteral("rle")}},
            {5, "fuzz8.pcx", {QStringLiteral("-type"), QStringLiteral("palette")}},
            {9, "fuzz-rle.tga", {QStringLiteral("-compress"), QStringLiteral("rle")}},
            {9, "fuzz-map.tga", {QStringLiteral("-type"), QStringLiteral("palette"), QStringLiteral("-compress"), QStringLiteral("rle")}},
            {3, "fuzz-prog.jpg", {QStringLiteral("-interlace"), QStringLiteral("plane")}},
            {4, "fuzz-pal.png", {QStringLiteral("-define"), QStringLiteral("png:color-type=3"), QStringLiteral("-interlace"), QStringLiteral("png")}},
            {6, "fuzz-lzw.tif", {QStringLiteral("-compress"), QStringLiteral("lzw")}},
            {2, "fuzz-int.gif", {QStringLiteral("-interlace"), QStringLiteral("gif")}},
        };
        for (const auto &m : made) {
            QString target = QString::fromLatin1(m.target);
            // A prefix such as BMP3: names the output format to ImageMagick and must stand before
            // the whole path. "BMP3:fuzz-rle.bmp" has its colon at 4: the file becomes the
            // temporary path of fuzz-rle.bmp, and the argument is "BMP3:" followed by that path.
            const qsizetype colon = target.indexOf(QLatin1Char(':'));
            const QString file = tempPath(colon >= 0 ? target.mid(colon + 1) : target);
            // A variant this ImageMagick cannot write is left out without failing the test.
            if (convert(QStringList{src} + m.options + QStringList{colon >= 0 ? target.left(colon + 1) + file : file}))
                out.emplace_back(m.format, testutil::readFile(file));
        }
    }
    return out;
}

} // namespace

TEST(Malformed, TruncatedFilesOfEveryFormat)
{
    for (const auto &[format, bytes] : samples()) {
        ASSERT_FALSE(bytes.isEmpty()) << format;
        for (int i = 0; i <= 24; ++i) {
            // Cuts run from nothing to 96% of the file: 1000 bytes are cut at 0, 40, 80 and so on
            // up to 960. The whole file is not among them.
            const qsizetype cut = bytes.size() * i / 25;
            expectSurvives(format, bytes.left(cut), "format " + std::to_string(format) + " cut at " + std::to_string(cut));
        }
    }
}

TEST(Malformed, CorruptedBytesOfEveryFormat)
{
    // The fixed seed repeats the same damage on every run as long as samples() gives the same
    // files.
    std::mt19937 random(20240611);
    for (const auto &[format, original] : samples()) {
        for (int round = 0; round < 150; ++round) {
            QByteArray bytes = original;
            // One to six writes; two may hit the same byte or write the value already there.
            const int changes = 1 + int(random() % 6);
            for (int c = 0; c < changes; ++c) {
                // Mostly the headers, where sizes, offsets and counts live.
                const qsizetype span = std::min<qsizetype>(bytes.size(), (random() % 3) ? 128 : bytes.size());
                // Two draws in three stay within the first 128 bytes, or within the whole file
                // when it is shorter.
                bytes[qsizetype(random() % uint32_t(span))] = char(random() % 256);
            }
            expectSurvives(format, bytes, "format " + std::to_string(format) + " round " + std::to_string(round));
        }
    }
}

namespace {

// Overwrites bytes in place of the old ones, so the length and all later offsets stay as they
// were. The array is taken by value, which leaves the caller's good sample whole for the next
// case.
QByteArray patched(QByteArray bytes, qsizetype at, const QByteArray &with)
{
    bytes.replace(at, with.size(), with);
    return bytes;
}

// Lowest byte first: 0x01020304 becomes 04 03 02 01.
QByteArray le32(uint32_t v)
{
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char((v >> (8 * i)) & 255);
    return out;
}

QByteArray le16(uint16_t v)
{
    return le32(v).left(2);
}

// Highest byte first, as PNG stores its numbers.
QByteArray be32(uint32_t v)
{
    QByteArray out = le32(v);
    std::reverse(out.begin(), out.end());
    return out;
}

} // namespace

TEST(Malformed, HostileHeadersGiveTheirErrorCode)
{
    const img::RgbImage picture = pattern(23, 17);
    const QByteArray bmp = encode(1, picture);
    const QByteArray pcx = encode(5, picture);
    const QByteArray tga = encode(9, picture);
    const QByteArray jpg = encode(3, picture);
    const QByteArray png = encode(4, picture);
    const QByteArray gif = encode(2, fewColours(23, 17, 40));
    const QByteArray tif = encode(6, picture);
    const QByteArray wmf = encode(7, picture);
    const QByteArray emf = encode(8, picture);
    // The IHDR chunk's CRC must match for libpng to reach the size.
    QByteArray hugePng = patched(png, 16, be32(0x7fffffff));

    // The offsets follow the file formats. BMP: pixel offset at 10, width at 18, bits at 28,
    // compression at 30. PCX: right and bottom edge at 8, planes at 65, bytes per line at 66. PNG:
    // width at 16, after the signature and chunk head, and the checksum 13 bytes later at 29. WMF:
    // units per inch at 14, first record at 22 + 18 = 40. The huge PCX also raises its bytes per
    // line to 16000, so the check of line against width passes and the missing data is what fails.
    const struct { const char *name; int format; QByteArray bytes; int error; } cases[] = {
        {"bmp empty", 1, QByteArray(), img::IS_ERR_BADBMP},
        {"bmp huge width", 1, patched(bmp, 18, le32(1u << 30)), img::IS_ERR_OUTOFMEMORY},
        {"bmp size beyond its data", 1, patched(bmp, 18, le32(5000)), img::IS_ERR_FILEREAD},
        {"bmp pixel offset beyond the file", 1, patched(bmp, 10, le32(0x7fffffff)), img::IS_ERR_BADBMP},
        {"bmp 7 bits per pixel", 1, patched(bmp, 28, le16(7)), img::IS_ERR_BADBMP},
        {"bmp rle with 24 bits", 1, patched(bmp, 30, le32(1)), img::IS_ERR_BADRLE},
        {"bmp unknown compression", 1, patched(bmp, 30, le32(9)), img::IS_ERR_BADRLE},
        {"pcx short header", 5, pcx.left(60), img::IS_ERR_BADPCX},
        {"pcx huge size", 5, patched(patched(pcx, 8, le16(15999) + le16(15999)), 66, le16(16000)), img::IS_ERR_FILEREAD},
        {"pcx line shorter than the width", 5, patched(pcx, 8, le16(5000)), img::IS_ERR_BADPCX},
        {"pcx 8-bit without its palette", 5, patched(pcx, 65, QByteArray(1, '\1')), img::IS_ERR_BADPCX},
        {"tga huge size", 9, patched(tga, 12, le16(65000) + le16(65000)), img::IS_ERR_FILEREAD},
        {"tga colour map beyond the file", 9, patched(tga, 1, QByteArray::fromHex("01020000ffff18")), img::IS_ERR_BADTGA},
        {"tga unknown type", 9, patched(tga, 2, QByteArray(1, '\7')), img::IS_ERR_BADTGA},
        {"jpeg empty", 3, QByteArray(), img::IS_ERR_BADJPG},
        {"jpeg half", 3, jpg.left(jpg.size() / 2), img::IS_ERR_BADJPG},
        {"jpeg not a jpeg", 3, bmp, img::IS_ERR_BADJPG},
        {"png truncated", 4, png.left(png.size() - 20), img::IS_ERR_BADPNG},
        {"png bad checksum", 4, patched(png, 29, QByteArray(1, '\x55')), img::IS_ERR_BADPNG},
        {"png huge width", 4, hugePng, img::IS_ERR_BADPNG},
        {"gif truncated", 2, gif.left(gif.size() / 2), img::IS_ERR_BADGIF},
        {"gif huge screen", 2, patched(gif, 6, le16(65535) + le16(65535)), img::IS_ERR_OUTOFMEMORY},
        {"tiff truncated", 6, tif.left(tif.size() / 2), img::IS_ERR_BADTIFF},
        {"tiff garbage", 6, QByteArray("II*\0garbage", 11), img::IS_ERR_BADTIFF},
        {"wmf record of size 0", 7, patched(wmf, 40, le32(0)), img::IS_ERR_BADWMF},
        {"wmf record beyond the file", 7, patched(wmf, 40, le32(0x7fffffff)), img::IS_ERR_BADWMF},
        {"wmf zero units per inch", 7, patched(wmf, 14, le16(0)), img::IS_ERR_BADWMF},
        {"emf record beyond the file", 8, patched(emf, 108 + 4, le32(0x7ffffff0)), img::IS_ERR_BADWMF},
        {"emf not a metafile", 8, bmp, img::IS_ERR_BADWMF},
    };
    for (const auto &c : cases) {
        img::ISClearLastError();
        img::Source source = img::ISOpenMemorySource(c.bytes);
        // Half a file must give a null image, not the part decoded before the damage.
        EXPECT_TRUE(img::readImage(source, c.format).isNull()) << c.name;
        EXPECT_EQ(img::ISGetLastError(), c.error) << c.name;
    }
}

TEST(Malformed, HugeMetafileFramesGiveAScaledDownPicture)
{
    const img::RgbImage picture = pattern(23, 17);
    const QByteArray wmf = encode(7, picture);
    const QByteArray emf = encode(8, picture);
    // The WMF frame becomes 32767 units at one unit per inch, over three million pixels a side at
    // 96 dpi. The EMF patch sets the right and bottom of the frame, which is in 0.01 mm.
    const struct { const char *name; int format; QByteArray bytes; } cases[] = {
        {"wmf huge frame", 7, patched(patched(wmf, 10, le16(32767) + le16(32767)), 14, le16(1))},
        {"emf huge frame", 8, patched(emf, 32, le32(0x3fffffff) + le32(0x3fffffff))},
    };
    for (const auto &c : cases) {
        img::Source source = img::ISOpenMemorySource(c.bytes);
        const img::RgbImage image = img::readImage(source, c.format);
        ASSERT_FALSE(image.isNull()) << c.name;
        // The product is taken in 64 bits so that it cannot overflow before the comparison. The
        // limit is 4194304 pixels, for example 2048 x 2048.
        EXPECT_LE(int64_t(image.width()) * image.height(), int64_t(1) << 22) << c.name;
    }
}

TEST(Malformed, RunLengthOverrunsStayInsideThePicture)
{
    // BMP RLE8: a run of 255 in a 4-pixel row, a delta far outside, an absolute run past the end.
    QByteArray bmp = QByteArray::fromHex("424d0000000000000000" "3a000000" "28000000" "04000000" "02000000" "0100" "0800"
                                         "01000000" "00000000" "00000000" "00000000" "02000000" "00000000")
                     + QByteArray::fromHex("00000000" "0000ff00");
    // ff 01 is the run, 00 02 ff ff the delta and 00 ff the absolute run. That run takes 255 bytes
    // and one of padding; the other 44 of the 300 read as 22 runs of one pixel before the end mark
    // 00 01.
    bmp += QByteArray::fromHex("ff01" "0002ffff" "00ff") + QByteArray(300, '\1') + QByteArray::fromHex("0001");
    // Two palette entries of 4 bytes follow 54 bytes of headers, so the pixels begin at 62.
    bmp = patched(bmp, 10, le32(54 + 8));
    img::Source a = img::ISOpenMemorySource(bmp);
    const img::RgbImage image = img::ISReadBMPToRGB(a);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 1)[0], 0xff); // the bottom row is the run of index 1 (red)

    // TGA RLE: a packet of 128 pixels into a 2x2 picture.
    const QByteArray tga = QByteArray::fromHex("00000a" "0000000000" "00000000" "0200" "0200" "18" "20") + QByteArray::fromHex("ff112233");
    img::Source b = img::ISOpenMemorySource(tga);
    const img::RgbImage small = img::ISReadTGAToRGB(b);
    ASSERT_FALSE(small.isNull());
    // The packet byte 0xff stands for 127 + 1 pixels, of which four fit. The colour is stored
    // blue, green, red, so red is 0x33, and the last pixel shows that the run filled the picture.
    EXPECT_EQ(small.pixel(1, 1)[0], 0x33);

    // PCX: a run of 63 into lines of 2 bytes carries over and stops at the picture's end.
    QByteArray pcx(128, '\0');
    // The header describes run-length data of 8 bits, right and bottom edges of 1 (so 2 x 2
    // pixels) and three planes of 2 bytes per line: 12 bytes of picture in all.
    pcx[0] = 0x0a;
    pcx[2] = 1;
    pcx[3] = 8;
    pcx[8] = 1;
    pcx[10] = 1;
    pcx[65] = 3;
    pcx[66] = 2;
    // 0xff is 0xc0 plus a count of 63, far more than the 12 bytes needed.
    pcx += QByteArray::fromHex("ff7f");
    img::Source c = img::ISOpenMemorySource(pcx);
    const img::RgbImage run = img::ISReadPCXToRGB(c);
    ASSERT_FALSE(run.isNull());
    // This is the last of the 12 bytes, third plane of the second line, so the run has crossed
    // both planes and lines.
    EXPECT_EQ(run.pixel(1, 1)[2], 0x7f);
}
