/*
 * Checks the functions that name, write and read image files by sending generated pictures through
 * them and comparing what comes back. Most tests build a picture, save it with SAVERGB2FILE into
 * the fixture's temporary folder and then open the same path with a reading function. When saving,
 * format code 0 leaves the choice of format to the extension. The reading functions return a null
 * image or 0 on failure and describe it in their error argument, which they leave alone on
 * success. The last imaging error is kept between calls, so tests of error texts first plant a
 * misleading code.
 */
#include "engine/imagefiles.h"

#include "engine/thumbstring.h"
#include "platform/imaging/lasterror.h"
#include "tests/common/testimages.h"
#include "tests/common/testutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

// Red rises from 0 to 255 across the width and green down the height, so a swapped or shifted axis
// changes the colours. Both sides must be at least 2, as the ramps divide by w - 1 and h - 1.
img::RgbImage picture(int w, int h)
{
    return testimages::byRule(w, h, [w, h](int x, int y, uint8_t *p) {
        p[0] = uint8_t(x * 255 / (w - 1));
        p[1] = uint8_t(y * 255 / (h - 1));
        // The sum is masked to one byte, so blue wraps around and adds many more colours than the
        // two ramps would give alone.
        p[2] = uint8_t((x * 7 + y * 13) & 255);
    });
}

// Packs the three channels of a pixel into one 24-bit key and counts the different keys, so two
// pixels count as one colour only when they are exactly equal.
int distinctColours(const img::RgbImage &image)
{
    std::set<uint32_t> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const uint8_t *p = image.pixel(x, y);
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    return int(colours.size());
}

// GoogleTest builds a new fixture object for each test, so each one starts with an empty folder,
// and QTemporaryDir removes it when the fixture is destroyed.
class ImageFiles : public ::testing::Test {
protected:
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }
    // Hidden files are listed too, so a leftover temporary file with a leading dot would still
    // change the count.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(ImageFiles, FormatFromExtension)
{
    // Case is ignored and only the last extension counts: x.emf.wmf is 7 and a.bmp.bak is 0. A dot
    // in a folder name is no extension, as dir.v1/file shows. The spellings jpeg and tiff are not
    // known and give 0.
    const struct { const char *path; int format; } cases[] = {
        {"a.bmp", 1}, {"a.GIF", 2}, {"C:\\pics\\b.JpG", 3}, {"/x/y.png", 4}, {"p.pcx", 5}, {"t.tif", 6},
        {"m.wmf", 7}, {"e.Emf", 8}, {"t.tga", 9}, {"a.jpeg", 0}, {"a.tiff", 0}, {"noextension", 0},
        {"", 0}, {".", 0}, {"dir.v1/file", 0}, {"x.emf.wmf", 7}, {"a.bmp.bak", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GUESSFORMATFROMEXTENSION(QString::fromLatin1(c.path)), c.format) << c.path;
}

TEST_F(ImageFiles, FitIntoBoxNeverEnlarges)
{
    // The tighter side sets the scale and the other is rounded to the nearest whole number:
    // 3000x2000 in a 100x100 box gives 2000 * 100 / 3000 = 66.7, so 67. For 4x1 in 2x2 the half
    // rounds up to 1. A very thin image can reach a side of 0, as 1x4000 does, so a caller has to
    // be ready for that.
    const struct { int w, h, bw, bh, nw, nh; bool reduced; } cases[] = {
        {100, 50, 80, 80, 80, 40, true}, {81, 80, 80, 80, 80, 79, true}, {60, 50, 80, 80, 60, 50, false},
        {80, 80, 80, 80, 80, 80, false}, {0, 0, 80, 80, 0, 0, false},     {4, 1, 2, 2, 2, 1, true},
        {1, 4000, 100, 100, 0, 100, true}, {3000, 2000, 100, 100, 100, 67, true},
    };
    for (const auto &c : cases) {
        // The results start at -1, so a call that returned false without filling them in would be
        // noticed.
        int nw = -1, nh = -1;
        EXPECT_EQ(CALCNEWDIMS(c.w, c.h, c.bw, c.bh, nw, nh), c.reduced) << c.w << "x" << c.h;
        EXPECT_EQ(nw, c.nw) << c.w << "x" << c.h;
        EXPECT_EQ(nh, c.nh) << c.w << "x" << c.h;
    }
}

TEST_F(ImageFiles, FileTypesAndExtensions)
{
    const rt::Value types = FILETYPES();
    // The rows stand in the order in which the list has to be given, which is not the order of the
    // codes.
    const struct { const char *label; int code; const char *ext; } rows[] = {
        {".bmp: Windows Bitmap", 1, "bmp"},    {".emf: Windows enhaced metafile", 8, "emf"},
        {".pcx: Zsoft Paintbrush", 5, "pcx"},  {".gif: CompuServe GIF", 2, "gif"},
        {".png: PiNG", 4, "png"},              {".tif: Tagget Image Format", 6, "tif"},
        {".jpg: JPEG Compressed", 3, "jpg"},   {".tga: Targa True Vision", 9, "tga"},
        {".wmf: Windows Metafile", 7, "wmf"},
    };
    // This has to stop the test on a mismatch, because the loop below indexes nine rows.
    ASSERT_EQ(types.size(), 9);
    for (qsizetype i = 0; i < 9; ++i) {
        EXPECT_EQ(types.at(i).at(0).toString(), QString::fromLatin1(rows[i].label));
        EXPECT_EQ(types.at(i).at(1).toInt(), rows[i].code);
        // toInt() alone could hide a code stored as another kind of value.
        EXPECT_TRUE(types.at(i).at(1).isInteger());
        EXPECT_EQ(RETURNPROPEREXT(rows[i].code), QString::fromLatin1(rows[i].ext));
    }
    // Each call gives a list of its own, which a caller may extend.
    rt::Value mine = FILETYPES();
    mine.append(rt::Value::array({rt::Value("same as original"), rt::Value(0)}));
    EXPECT_EQ(FILETYPES().size(), 9);
    // Codes outside 1 to 9 have no extension and give an empty string.
    EXPECT_EQ(RETURNPROPEREXT(0), QString());
    EXPECT_EQ(RETURNPROPEREXT(10), QString());
    EXPECT_EQ(RETURNPROPEREXT(-3), QString());
}

TEST_F(ImageFiles, SaveAndLoadEveryFormat)
{
    // A row of 33 pixels takes 99 bytes at 24 bits, which is not a multiple of four, so formats
    // that pad their rows, such as BMP, have padding to get right.
    const img::RgbImage image = picture(33, 21);
    for (int format = 1; format <= 9; ++format) {
        // Each format is saved twice, once with code 0 so that the extension decides and once with
        // its own code. The flag is part of the file name, so the second pass does not overwrite
        // the first.
        for (bool byExtension : {true, false}) {
            const QString file = path(QStringLiteral("save%1%2.").arg(format).arg(byExtension) + RETURNPROPEREXT(format));
            ASSERT_TRUE(SAVERGB2FILE(image, 33, 21, file, byExtension ? 0 : format, 80, 0, 0.0, 0)) << format;
            int w = 0, h = 0;
            QString error = QStringLiteral("untouched");
            const img::RgbImage back = CREATERGBFROMFILE(file, w, h, error);
            ASSERT_FALSE(back.isNull()) << format << " " << error.toStdString();
            EXPECT_EQ(w, 33);
            EXPECT_EQ(h, 21);
            EXPECT_EQ(error, QStringLiteral("untouched"));
        }
    }
    // Nothing but the saved files is left in the folder.
    EXPECT_EQ(entries().size(), 18);
}

TEST_F(ImageFiles, JpegQualityAndProgressiveReachTheFile)
{
    const img::RgbImage image = picture(64, 64);
    ASSERT_TRUE(SAVERGB2FILE(image, 64, 64, path(QStringLiteral("q10.jpg")), 3, 10, 0, 0.0, 0));
    ASSERT_TRUE(SAVERGB2FILE(image, 64, 64, path(QStringLiteral("q95.jpg")), 3, 95, 0, 0.0, 0));
    ASSERT_TRUE(SAVERGB2FILE(image, 64, 64, path(QStringLiteral("p.jpg")), 3, 95, 1, 0.0, 0));
    // The two files differ only in the quality they were saved with, 10 against 95, so the
    // difference in size must come from that argument.
    EXPECT_LT(QFileInfo(path(QStringLiteral("q10.jpg"))).size(), QFileInfo(path(QStringLiteral("q95.jpg"))).size());
    // A progressive file carries a SOF2 marker.
    EXPECT_TRUE(testutil::readFile(path(QStringLiteral("p.jpg"))).contains(QByteArray::fromHex("ffc2")));
    // The counter-check for the search above. In JPEG scan data a byte of ff is followed by a zero
    // or a restart marker, so the pair does not turn up there by chance.
    EXPECT_FALSE(testutil::readFile(path(QStringLiteral("q95.jpg"))).contains(QByteArray::fromHex("ffc2")));
}

TEST_F(ImageFiles, RefusedSaveLeavesTheFileAlone)
{
    const img::RgbImage image = picture(10, 10);
    const QByteArray old("the user's precious file");
    // A code other than 0 is not corrected from the extension: keep.bmp is refused with code 10 or
    // -1 although .bmp alone would be accepted.
    const struct { const char *name; int format; int w, h; } cases[] = {
        {"keep.xyz", 0, 10, 10},  // unknown extension
        {"keep.jpeg", 0, 10, 10}, // not one of the nine spellings
        {"keep.bmp", 10, 10, 10}, // unknown code
        {"keep.bmp", -1, 10, 10},
        {"keep.png", 4, 11, 10},  // size not the image's
    };
    for (const auto &c : cases) {
        const QString file = path(QString::fromLatin1(c.name));
        ASSERT_TRUE(testutil::writeFile(file, old));
        EXPECT_FALSE(SAVERGB2FILE(image, c.w, c.h, file, c.format, 80, 0, 0.0, 0)) << c.name;
        EXPECT_EQ(testutil::readFile(file), old) << c.name;
        // The same save is tried on a path that does not exist yet, as a refusal must not create
        // an empty or partial file either.
        const QString absent = path(QStringLiteral("absent_") + QString::fromLatin1(c.name));
        EXPECT_FALSE(SAVERGB2FILE(image, c.w, c.h, absent, c.format, 80, 0, 0.0, 0));
        EXPECT_FALSE(QFile::exists(absent)) << c.name;
    }
    // A writer that fails (a metafile cannot hold 40000 columns) leaves the old file and no
    // temporary file behind.
    const img::RgbImage wide = img::RgbImage::filled(40000, 1, 1, 2, 3);
    const QString file = path(QStringLiteral("wide.wmf"));
    ASSERT_TRUE(testutil::writeFile(file, old));
    // Counted after the old file was written, so an equal count afterwards means that the failed
    // save added nothing to the folder.
    const int before = int(entries().size());
    EXPECT_FALSE(SAVERGB2FILE(wide, 40000, 1, file, 0, 80, 0, 0.0, 0));
    EXPECT_EQ(testutil::readFile(file), old);
    EXPECT_EQ(int(entries().size()), before);
    // A successful save replaces the old file.
    EXPECT_TRUE(SAVERGB2FILE(image, 10, 10, file, 0, 80, 0, 0.0, 0));
    EXPECT_NE(testutil::readFile(file), old);
}

TEST_F(ImageFiles, GifKeepsToTheColourCount)
{
    const img::RgbImage image = picture(60, 40);
    // The picture must have more colours than a GIF palette can hold, or the limits below would be
    // met without any reduction.
    ASSERT_GT(distinctColours(image), 256);
    // A count of 0 or less asks for the full 256 colours. A count of 1 may still give two.
    const struct { int count; int most; } cases[] = {{0, 256}, {-1, 256}, {256, 256}, {16, 16}, {2, 2}, {1, 2}};
    for (const auto &c : cases) {
        const QString file = path(QStringLiteral("c%1.gif").arg(c.count));
        ASSERT_TRUE(SAVERGB2FILE(image, 60, 40, file, 0, 80, 0, 0.0, c.count)) << c.count;
        int w = 0, h = 0;
        QString error;
        const img::RgbImage back = CREATERGBFROMFILE(file, w, h, error);
        ASSERT_FALSE(back.isNull());
        EXPECT_LE(distinctColours(back), c.most) << c.count;
        // The lower bound works out as 2 in each case and catches a reduction that flattens the
        // picture to a single colour.
        EXPECT_GE(distinctColours(back), std::min(c.most, 2)) << c.count;
    }
}

TEST_F(ImageFiles, ReadFailuresTellTheRightText)
{
    int w = 0, h = 0;
    // A known extension decides which reader is tried, whatever the content, so garbage.bmp gives
    // the BMP text. Without one the leading bytes decide: noext holds just the PNG signature,
    // which is enough to pick the reader but not to decode a picture.
    const struct { const char *name; QByteArray content; const char *text; } cases[] = {
        {"garbage.bmp", QByteArray("not a picture at all"), "Bad BMP file"},   // by extension
        {"garbage.xyz", QByteArray("not a picture at all"), "Unrecognized image format"},
        {"garbage.png", QByteArray("not a picture at all"), "Bad PNG file"},
        {"empty.jpg", QByteArray(), "Bad JPG file"},
        {"noext", QByteArray("\x89PNG\r\n\x1a\n", 8), "Bad PNG file"}, // by content
    };
    for (const auto &c : cases) {
        const QString file = path(QString::fromLatin1(c.name));
        ASSERT_TRUE(testutil::writeFile(file, c.content));
        // A stale code from an earlier call must not leak into the text.
        img::ISSetLastError(img::IS_ERR_BADTIFF);
        // A new string for each case, so a text left by the case before cannot satisfy the check.
        QString error;
        EXPECT_TRUE(CREATERGBFROMFILE(file, w, h, error).isNull()) << c.name;
        EXPECT_EQ(error, QString::fromLatin1(c.text)) << c.name;
    }
    QString error;
    // The open failure comes before the format matters, so the text is not the one for a bad BMP
    // although the extension is known.
    EXPECT_TRUE(CREATERGBFROMFILE(path(QStringLiteral("missing.bmp")), w, h, error).isNull());
    EXPECT_EQ(error, QStringLiteral("Error on file open"));
}

TEST_F(ImageFiles, HeaderDimensions)
{
    const img::RgbImage image = picture(41, 19);
    // The depth is that of the stored file: a GIF holds 8-bit palette indexes, while the other
    // five hold the 24 bits of the picture.
    const struct { int format; int bits; } cases[] = {{1, 24}, {2, 8}, {3, 24}, {4, 24}, {5, 24}, {6, 24}};
    for (const auto &c : cases) {
        const QString file = path(QStringLiteral("dims.") + RETURNPROPEREXT(c.format));
        ASSERT_TRUE(SAVERGB2FILE(image, 41, 19, file, 0, 80, 0, 0.0, 0));
        int w = 0, h = 0, bpp = 0;
        QString error = QStringLiteral("untouched");
        EXPECT_NE(GETIMAGEDIMS(file, w, h, bpp, error), 0) << c.format;
        EXPECT_EQ(w, 41) << c.format;
        EXPECT_EQ(h, 19) << c.format;
        EXPECT_EQ(bpp, c.bits) << c.format;
        EXPECT_EQ(error, QStringLiteral("untouched"));
    }
    // Targa and metafiles have no header reader: failure with the cleared code's text, sizes
    // untouched, while the full read works.
    for (int format : {7, 8, 9}) {
        const QString file = path(QStringLiteral("nodims.") + RETURNPROPEREXT(format));
        ASSERT_TRUE(SAVERGB2FILE(image, 41, 19, file, 0, 80, 0, 0.0, 0));
        // If this code were not cleared, the text would be the one for a bad JPG.
        img::ISSetLastError(img::IS_ERR_BADJPG);
        // The -5 marks show whether the call wrote to its results. They must be checked before the
        // full read below, which is given the same w and h.
        int w = -5, h = -5, bpp = -5;
        QString error;
        EXPECT_EQ(GETIMAGEDIMS(file, w, h, bpp, error), 0) << format;
        EXPECT_EQ(error, QStringLiteral("Unrecognized image format")) << format;
        EXPECT_EQ(w, -5);
        EXPECT_EQ(bpp, -5);
        EXPECT_FALSE(CREATERGBFROMFILE(file, w, h, error).isNull()) << format;
    }
    int w = 0, h = 0, bpp = 0;
    QString error;
    EXPECT_EQ(GETIMAGEDIMS(path(QStringLiteral("missing.png")), w, h, bpp, error), 0);
    EXPECT_EQ(error, QStringLiteral("Error on file open"));
}

TEST_F(ImageFiles, StoredThumbnailDecodesInMemory)
{
    const img::RgbImage image = picture(80, 60);
    // The bytes of a saved JPEG and PNG are handed over without a name, so the content alone has
    // to tell the format.
    for (int format : {3, 4}) {
        const QString file = path(QStringLiteral("thumb.") + RETURNPROPEREXT(format));
        ASSERT_TRUE(SAVERGB2FILE(image, 80, 60, file, format, 100, 0, 0.0, 0));
        int w = 0, h = 0;
        QString error = QStringLiteral("untouched");
        const img::RgbImage back = CREATERGBFROMSTRING(testutil::readFile(file), w, h, error);
        ASSERT_FALSE(back.isNull()) << format;
        EXPECT_EQ(w, 80);
        EXPECT_EQ(h, 60);
        EXPECT_EQ(error, QStringLiteral("untouched"));
    }
    int w = 0, h = 0;
    QString error;
    // Empty input must give its own text and not one for this stale TIFF code.
    img::ISSetLastError(img::IS_ERR_BADTIFF);
    EXPECT_TRUE(CREATERGBFROMSTRING(QByteArray(), w, h, error).isNull());
    EXPECT_EQ(error, QStringLiteral("Unrecognized image format"));
    // These bytes open as a JPEG does, so the format is recognised, but they end inside the first
    // header segment and cannot be decoded.
    EXPECT_TRUE(CREATERGBFROMSTRING(QByteArray::fromHex("ffd8ffe000104a46"), w, h, error).isNull());
    EXPECT_EQ(error, QStringLiteral("Bad JPG file"));
    // No temporary file anywhere near the program.
    EXPECT_FALSE(QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("_zovavizar.jpg"))));
}
