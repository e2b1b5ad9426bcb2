/*
 * Checks that reading a picture into a box gives a reduced picture of the right size and colour,
 * along with the true size of the original. The pictures are encoded in memory, built by hand or
 * written by ImageMagick, opened as a source and read through ISReadThumbnail. The result is
 * compared with a table of sizes, with djpeg's output, or with a full decode averaged over square
 * blocks. The expected block factors are written out by hand, so a change in how the reader picks
 * its factor shows up as a size mismatch. The last tests bound the peak memory and check the error
 * codes.
 */
#include "allocprobe.h"
#include "imagingtest.h"

#include "platform/imaging/codecs.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/quantize.h"
#include "platform/imaging/thumbnail.h"
#include "tests/common/testutil.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>
#include <utility>
#include <vector>

using namespace imagingtest;

// The box sets a minimum rather than the result's size: among the scales 1/8, 1/4, 1/2 and 1, the
// table expects the smallest one that is at least as large as the picture fitted into the box. A
// box larger than the picture gives the full size.
TEST(Thumbnail, JpegDecodesAtTheSmallestScaleCoveringTheBox)
{
    const QByteArray jpeg = encode(3, smooth(800, 600));
    const struct { int boxW, boxH, w, h; } cases[] = {
        {100, 100, 100, 75},   // 1/8 exactly covers the fitted 100 x 75
        {150, 150, 200, 150},  // fitted 150 x 113: 1/8 is too small, 1/4 covers it
        {101, 76, 200, 150},   // one pixel more than 1/8 gives
        {400, 300, 400, 300},  // 1/2
        {500, 500, 800, 600},  // fitted 500 x 375 needs the full size
        {1000, 1000, 800, 600}, // never enlarged
        {0, 0, 800, 600},      // no box: the whole picture
    };
    for (const auto &c : cases) {
        // Each case opens its own source, so no read position carries over from the case before.
        img::Source source = img::ISOpenMemorySource(jpeg);
        int trueW = 0, trueH = 0;
        const img::RgbImage thumb = img::ISReadThumbnail(source, c.boxW, c.boxH, &trueW, &trueH);
        ASSERT_FALSE(thumb.isNull()) << c.boxW;
        EXPECT_EQ(thumb.width(), c.w) << c.boxW << "x" << c.boxH;
        EXPECT_EQ(thumb.height(), c.h) << c.boxW << "x" << c.boxH;
        // The true size is the file's own and must not follow the scale chosen for the decode.
        EXPECT_EQ(trueW, 800);
        EXPECT_EQ(trueH, 600);
    }
    // The reduced picture is the same picture: its mean colour matches the full decode's.
    img::Source source = img::ISOpenMemorySource(jpeg);
    // Null for both true sizes must be accepted by callers that want just the picture.
    const img::RgbImage eighth = img::ISReadThumbnail(source, 100, 100, nullptr, nullptr);
    // Pixel (50, 37) at 1/8 stands for columns 400 to 407 and rows 296 to 303 of the full picture,
    // which include (400, 300). The picture is smooth, so one pixel of the block is within 4
    // levels of its mean, with the JPEG loss included.
    EXPECT_NEAR(eighth.pixel(50, 37)[0], smooth(800, 600).pixel(400, 300)[0], 4);
}

TEST(Thumbnail, ProgressiveFileStopsAfterItsDcScans)
{
    // The reference comes from an external program, so without it the test is skipped rather than
    // failed.
    if (!testutil::haveProgram(QStringLiteral("djpeg")))
        GTEST_SKIP() << "djpeg is not installed";
    img::Dest dest = img::ISOpenMemoryDest();
    ASSERT_TRUE(img::ISWriteRGBToJPG(dest, smooth(640, 480), 85, 1));
    img::Source source = img::ISOpenMemorySource(dest.bytes());
    int trueW = 0, trueH = 0;
    // 640 x 480 at 1/8 is exactly 80 x 60, so the 1/8 scale is enough for this box.
    const img::RgbImage thumb = img::ISReadThumbnail(source, 80, 80, &trueW, &trueH);
    ASSERT_FALSE(thumb.isNull());
    EXPECT_EQ(thumb.width(), 80);
    EXPECT_EQ(thumb.height(), 60);
    EXPECT_EQ(trueW, 640);
    // Within a few levels of the whole file decoded at 1/8 by libjpeg's own tool (a smooth
    // picture: colour detail finer than two result pixels is not in the DC scans).
    const QString path = tempPath(QStringLiteral("progressive.jpg"));
    ASSERT_TRUE(save(path, dest.bytes()));
    QByteArray ppm;
    // With no output file named, djpeg writes the PPM to its standard output, which is collected
    // in ppm; an exit code other than 0 ends the test.
    ASSERT_EQ(testutil::runProgram(QStringLiteral("djpeg"), {QStringLiteral("-scale"), QStringLiteral("1/8"),
                                                            QStringLiteral("-ppm"), path}, &ppm), 0);
    const QString ppmPath = tempPath(QStringLiteral("progressive.ppm"));
    ASSERT_TRUE(save(ppmPath, ppm));
    // Two bounds work together: the maximum lets single pixels be up to 6 levels off, while the
    // mean below 1 rules out a shift of the whole picture that would stay under that maximum.
    EXPECT_LE(maxDifference(thumb, magickDecode(ppmPath)), 6);
    EXPECT_LT(meanDifference(thumb, magickDecode(ppmPath)), 1.0);
}

TEST(Thumbnail, MetafilesDecodeFully)
{
    // For these two formats the box does not shrink the result. 300 x 200 comes back 300 wide
    // although the box is 40 x 40, so a caller must be ready for a picture larger than the box
    // would suggest.
    for (int format : {7, 8}) {
        img::Source source = img::ISOpenMemorySource(encode(format, fewColours(300, 200, 50)));
        int trueW = 0, trueH = 0;
        const img::RgbImage thumb = img::ISReadThumbnail(source, 40, 40, &trueW, &trueH);
        ASSERT_FALSE(thumb.isNull()) << format;
        EXPECT_EQ(thumb.width(), 300) << format;
        EXPECT_EQ(trueW, 300) << format;
        EXPECT_EQ(trueH, 200) << format;
    }
}

namespace {

// Plain box averages over factor x factor blocks (smaller at the right and bottom edges).
img::RgbImage boxAverage(const img::RgbImage &image, int factor)
{
    // Both divisions round up so that a partial block at the edge still gets a result pixel: 300 x
    // 200 with factor 7 gives 306 / 7 = 43 by 206 / 7 = 29.
    const int w = (image.width() + factor - 1) / factor, h = (image.height() + factor - 1) / factor;
    img::RgbImage out = img::RgbImage::create(w, h);
    for (int oy = 0; oy < h; ++oy)
        for (int ox = 0; ox < w; ++ox)
            for (int c = 0; c < 3; ++c) {
                // n counts the pixels really summed, since edge blocks are cut off by the
                // picture's size. With 300 x 200 and factor 7, the last column covers 294 to 299
                // and the last row 196 to 199, so the corner block has 6 x 4 = 24 pixels, not 49.
                int sum = 0, n = 0;
                for (int y = oy * factor; y < std::min(image.height(), (oy + 1) * factor); ++y)
                    for (int x = ox * factor; x < std::min(image.width(), (ox + 1) * factor); ++x, ++n)
                        sum += image.pixel(x, y)[c];
                // Adding n / 2 before dividing rounds to the nearest level. The tests that demand
                // a difference of 0 rely on the reader rounding in the same way.
                out.pixel(ox, oy)[c] = uint8_t((sum + n / 2) / n);
            }
    return out;
}

} // namespace

TEST(Thumbnail, RowByRowFormatsAreShrunkWhileDecoded)
{
    // 300 x 200 in a 40 x 40 box fits as 40 x 27: a factor of 7 gives 43 x 29, which covers it;
    // 8 would give 38 x 25, which does not.
    const img::RgbImage picture = pattern(300, 200);
    for (int format : {1, 2, 4, 5, 6, 9}) {
        // The bytes are kept because they are used twice: once for the thumbnail and once for the
        // full decode it is compared with. Whatever the format itself changes in the pixels is
        // then present on both sides.
        const QByteArray bytes = encode(format, picture);
        img::Source source = img::ISOpenMemorySource(bytes);
        int trueW = 0, trueH = 0;
        const img::RgbImage thumb = img::ISReadThumbnail(source, 40, 40, &trueW, &trueH);
        ASSERT_FALSE(thumb.isNull()) << format;
        EXPECT_EQ(trueW, 300) << format;
        EXPECT_EQ(trueH, 200) << format;
        // The sizes are asserted, not just expected, so that the pixel comparison below is never
        // run on pictures of different sizes.
        ASSERT_EQ(thumb.width(), 43) << format;
        ASSERT_EQ(thumb.height(), 29) << format;
        EXPECT_LE(maxDifference(thumb, boxAverage(decode(bytes), 7)), 1) << format;
    }
    // A box larger than the picture keeps it whole.
    img::Source whole = img::ISOpenMemorySource(encode(4, picture));
    const img::RgbImage same = img::ISReadThumbnail(whole, 400, 400, nullptr, nullptr);
    // With no reduction and a format that keeps pixels exactly, the result must equal the picture
    // that was encoded, not merely its decode.
    EXPECT_EQ(maxDifference(same, picture), 0);
}

namespace {

// A file that cannot be opened gives an empty array, which the callers turn into a test failure by
// asserting that the bytes are not empty.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The thumbnail of the bytes in the box must be the whole decode averaged over factor x factor
// blocks, with the true size reported.
void expectShrunkLikeWhole(const QByteArray &bytes, int boxW, int boxH, int factor, const std::string &name)
{
    // Adds the case's name to failures reported from here. An ASSERT in this helper returns from
    // the helper alone, so a loop calling it goes on to its next case, and the name tells which
    // one failed.
    SCOPED_TRACE(name);
    ASSERT_FALSE(bytes.isEmpty());
    // The reference is our own full decode, so this helper proves that the two reading paths
    // agree, not that the decode is right. Callers that need the latter check it separately.
    const img::RgbImage whole = decode(bytes);
    ASSERT_FALSE(whole.isNull());
    img::Source source = img::ISOpenMemorySource(bytes);
    int trueW = 0, trueH = 0;
    const img::RgbImage thumb = img::ISReadThumbnail(source, boxW, boxH, &trueW, &trueH);
    ASSERT_FALSE(thumb.isNull());
    EXPECT_EQ(trueW, whole.width());
    EXPECT_EQ(trueH, whole.height());
    ASSERT_EQ(thumb.width(), (whole.width() + factor - 1) / factor);
    ASSERT_EQ(thumb.height(), (whole.height() + factor - 1) / factor);
    // No tolerance: the reader has to average the same blocks, divide edge blocks by their own
    // pixel count and round as boxAverage does.
    EXPECT_EQ(maxDifference(thumb, boxAverage(whole, factor)), 0);
}

// ImageMagick writes the file from our PNG of the picture; empty when it cannot.
QByteArray magickWritten(const img::RgbImage &picture, const QStringList &options, const QString &target)
{
    const QString from = tempPath(QStringLiteral("magick-source.png"));
    if (!save(from, encode(4, picture)))
        return {};
    // A target may carry a format prefix that must stay in front of the full path. "PNG24:rgb.png"
    // splits into "PNG24:" and "rgb.png", and convert is given "PNG24:" followed by the temporary
    // path. Without a colon the prefix is empty and the last section is the whole name.
    const QString colon = target.contains(QLatin1Char(':')) ? target.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':') : QString();
    const QString path = tempPath(target.section(QLatin1Char(':'), -1));
    // Cases share file names, so an older result is removed first; otherwise a convert that wrote
    // nothing could pass with the previous case's file.
    QFile::remove(path);
    // ImageMagick applies its arguments in order, so the options stand after the source they act
    // on and before the output.
    if (!convert(QStringList{from} + options + QStringList{colon + path}))
        return {};
    return readBytes(path);
}

// A hand-made Targa of the picture: 24 or 32 bits (alpha from alphaAt), raw or run-length
// (packets running on across rows), rows stored from the top or the bottom, columns from the
// left or the right.
QByteArray targa(const img::RgbImage &picture, bool withAlpha, bool rle, bool topDown, bool rightToLeft)
{
    const int w = picture.width(), h = picture.height(), bytes = withAlpha ? 4 : 3;
    // The 18-byte header starts as zeros, which leaves the fields not set below at 0: no
    // identification text, no colour map and an origin of 0, 0.
    QByteArray out(18, '\0');
    out[2] = char(rle ? 10 : 2);
    // Sizes are stored low byte first in two bytes: 300 becomes 44 and 1, since 1 * 256 + 44 =
    // 300.
    out[12] = char(w & 255);
    out[13] = char(w >> 8);
    out[14] = char(h & 255);
    out[15] = char(h >> 8);
    out[16] = char(bytes * 8);
    // The low four bits give the number of alpha bits, 0x20 marks rows stored from the top and
    // 0x10 columns stored from the right.
    out[17] = char((withAlpha ? 8 : 0) | (topDown ? 0x20 : 0) | (rightToLeft ? 0x10 : 0));
    // The pixels are first put in file order, one array per pixel, so that the packing below need
    // not know about rows or direction. This is also what lets a packet run on from one row into
    // the next.
    std::vector<QByteArray> stream;
    for (int sy = 0; sy < h; ++sy)
        for (int sx = 0; sx < w; ++sx) {
            // sx and sy count in file order, x and y are the place in the picture. Stored
            // bottom-up, the first row of a 200-row file is picture row 199.
            const int x = rightToLeft ? w - 1 - sx : sx, y = topDown ? sy : h - 1 - sy;
            const uint8_t *p = picture.pixel(x, y);
            QByteArray pixel;
            // Targa stores blue, green, red, and then alpha where there is one.
            pixel.append(char(p[2])).append(char(p[1])).append(char(p[0]));
            if (withAlpha)
                pixel.append(char((x * 5 + y * 11) & 255));
            stream.push_back(pixel);
        }
    if (!rle) {
        for (const QByteArray &pixel : stream)
            out += pixel;
        return out;
    }
    for (size_t i = 0; i < stream.size();) {
        size_t run = 1;
        // A packet's length is kept in 7 bits as length minus 1, so a run stops at 128 pixels and
        // a longer one goes on in a new packet.
        while (i + run < stream.size() && run < 128 && stream[i + run] == stream[i])
            ++run;
        if (run >= 2) {
            // The top bit marks a run: 5 equal pixels give 0x84 followed by the pixel once.
            out += char(0x80 | (run - 1));
            out += stream[i];
            i += run;
            continue;
        }
        size_t raw = 1;
        // A raw packet ends before a pixel equal to the one just before it. For A B C C C it takes
        // A B C, and the two remaining C then form a run, so the first pixel of a run may sit in
        // the raw packet.
        while (i + raw < stream.size() && raw < 128 && stream[i + raw] != stream[i + raw - 1])
            ++raw;
        out += char(raw - 1);
        for (size_t k = 0; k < raw; ++k)
            out += stream[i + k];
        i += raw;
    }
    return out;
}

} // namespace

TEST(Thumbnail, TargaIsShrunkRowByRowInEveryLayout)
{
    // Runs of equal pixels (across row ends too) and a busy picture with few runs.
    const img::RgbImage runs = fewColours(300, 200, 6), busy = pattern(300, 200);
    // The picture is held by reference, so runs and busy must outlive the table, as they do here.
    const struct { const char *name; const img::RgbImage &picture; bool alpha, rle, topDown, rightToLeft; } cases[] = {
        {"raw bottom-up", busy, false, false, false, false},
        {"raw top-down right-to-left", busy, false, false, true, true},
        {"run-length bottom-up", runs, false, true, false, false},
        {"run-length top-down", runs, false, true, true, false},
        {"run-length busy bottom-up right-to-left", busy, false, true, false, true},
        {"alpha raw bottom-up", busy, true, false, false, false},
        {"alpha run-length top-down", runs, true, true, true, false},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = targa(c.picture, c.alpha, c.rle, c.topDown, c.rightToLeft);
        // The whole decode is the picture itself (on white where there is alpha).
        img::RgbImage expected = c.picture;
        if (c.alpha)
            for (int y = 0; y < expected.height(); ++y)
                for (int x = 0; x < expected.width(); ++x) {
                    // The same formula as in targa(), taken at the picture's position and not the
                    // file's, so it holds for every row and column order.
                    const int a = (x * 5 + y * 11) & 255;
                    for (int ch = 0; ch < 3; ++ch) {
                        uint8_t &v = expected.pixel(x, y)[ch];
                        // Blends the pixel onto white with rounding: a black channel with alpha 51
                        // gives (0 + 255 * 204 + 127) / 255 = 204.
                        v = uint8_t((v * a + 255 * (255 - a) + 127) / 255);
                    }
                }
        // Checks the full decode against the known picture first, because the next call uses that
        // decode as its reference.
        EXPECT_EQ(maxDifference(decode(bytes), expected), 0) << c.name;
        expectShrunkLikeWhole(bytes, 40, 40, 7, c.name);
    }
    // Run-length data cut short: the missing rows come out as in the whole decode.
    const QByteArray cut = targa(busy, true, true, false, false);
    expectShrunkLikeWhole(cut.left(cut.size() * 2 / 3), 40, 40, 7, "truncated");
}

TEST(Thumbnail, GifIsShrunkRowByRowInterlacedOrNot)
{
    const img::RgbImage picture = pattern(300, 200);
    std::vector<uint8_t> indices;
    // 256 entries of 4 bytes each.
    uint8_t palette[1024];
    ASSERT_TRUE(img::ISQuantizeRGBTo8Bit(picture, indices, 256, palette));
    // Both row orders are tried with no transparent colour (-1) and with palette index 3
    // transparent.
    for (int interlace : {0, 1})
        for (int transparent : {-1, 3}) {
            img::Dest dest = img::ISOpenMemoryDest();
            ASSERT_TRUE(img::ISWrite8BitToGIF(dest, indices.data(), 300, 200, interlace, 0, transparent, 8, palette));
            ASSERT_TRUE(dest.commit());
            expectShrunkLikeWhole(dest.bytes(), 40, 40, 7,
                                  "interlace " + std::to_string(interlace) + " transparent " + std::to_string(transparent));
        }
    if (!testutil::haveProgram(QStringLiteral("convert")))
        GTEST_SKIP() << "ImageMagick is not installed";
    // A frame smaller than the screen, placed inside it, with transparent parts: the screen
    // around it and the transparent pixels are white in both.
    const QString frame = tempPath(QStringLiteral("frame.png"));
    // The frame is 121 rows high, one more than a multiple of 8. In an interlaced GIF its last
    // row, 120, therefore comes in the first pass, while rows 117 to 119 beside it come in later
    // ones.
    ASSERT_TRUE(convert({QStringLiteral("-size"), QStringLiteral("200x121"), QStringLiteral("xc:none"), QStringLiteral("-fill"),
                         QStringLiteral("red"), QStringLiteral("-draw"), QStringLiteral("circle 100,60 100,9"),
                         QStringLiteral("-fill"), QStringLiteral("#2040c0"), QStringLiteral("-draw"),
                         QStringLiteral("rectangle 0,0 61,40"), QStringLiteral("-fill"), QStringLiteral("#10a010"),
                         QStringLiteral("-draw"), QStringLiteral("rectangle 0,117 199,120"), frame}));
    for (const char *interlace : {"none", "GIF"}) {
        const QString gif = tempPath(QStringLiteral("placed.gif"));
        QFile::remove(gif);
        // Placed at 37, 21, the frame covers columns 37 to 236 and rows 21 to 141 of the screen.
        // Its left, right and bottom edges fall inside blocks of 7, so those blocks average frame
        // and surrounding white together.
        ASSERT_TRUE(convert({frame, QStringLiteral("-repage"), QStringLiteral("300x200+37+21"), QStringLiteral("-interlace"),
                             QLatin1String(interlace), gif}));
        const QByteArray bytes = readBytes(gif);
        const img::RgbImage whole = decode(bytes);
        ASSERT_EQ(whole.width(), 300);
        EXPECT_EQ(whole.pixel(10, 10)[2], 255); // outside the frame
        // Green is 0 in the red circle but would be 255 on white, so this tells the two apart.
        EXPECT_EQ(whole.pixel(37 + 100, 21 + 60)[1], 0); // inside the circle
        EXPECT_EQ(whole.pixel(37 + 100, 21 + 119)[0], 0x10); // the frame's last rows
        EXPECT_EQ(whole.pixel(37 + 100, 21 + 130)[0], 255); // below the frame
        expectShrunkLikeWhole(bytes, 40, 40, 7, std::string("placed, interlace ") + interlace);
    }
}

TEST(Thumbnail, AnInterlacedFileShrunkByAVeryLargeFactorKeepsItsColour)
{
    // 4200 x 4200 in a 1 x 1 box would be one block of 4200 x 4200 pixels, whose sums pass
    // 32 bits; the factor is held at 4096, which gives 2 x 2 of the same colour.
    const int side = 4200;
    std::vector<uint8_t> indices(size_t(side) * side, 1);
    uint8_t palette[1024] = {};
    // Entry 1 of the palette, which every pixel uses, starts at byte 4. Its three channels differ
    // so that swapped channels would be noticed.
    palette[4] = 250;
    palette[5] = 251;
    palette[6] = 252;
    img::Dest dest = img::ISOpenMemoryDest();
    ASSERT_TRUE(img::ISWrite8BitToGIF(dest, indices.data(), side, side, 1, 0, -1, 1, palette) && dest.commit());
    img::Source source = img::ISOpenMemorySource(dest.bytes());
    int trueW = 0, trueH = 0;
    const img::RgbImage thumb = img::ISReadThumbnail(source, 1, 1, &trueW, &trueH);
    ASSERT_FALSE(thumb.isNull());
    EXPECT_EQ(trueW, side);
    EXPECT_EQ(trueH, side);
    // (4200 + 4095) / 4096 = 2: the second column and row cover the remaining 104 pixels, so
    // dividing by a full block's count would make them far too dark.
    ASSERT_EQ(thumb.width(), 2);
    ASSERT_EQ(thumb.height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(thumb.pixel(x, y)[0], 250);
            EXPECT_EQ(thumb.pixel(x, y)[1], 251);
            EXPECT_EQ(thumb.pixel(x, y)[2], 252);
        }
}

TEST(Thumbnail, InterlacedPngIsShrunkPassByPass)
{
    if (!testutil::haveProgram(QStringLiteral("convert")))
        GTEST_SKIP() << "ImageMagick is not installed";
    const img::RgbImage picture = pattern(300, 200);
    const QStringList interlaced{QStringLiteral("-interlace"), QStringLiteral("PNG")};
    // Alpha from a gradient, so that it changes from row to row and column to column.
    const QStringList alpha{QStringLiteral("("), QStringLiteral("+clone"), QStringLiteral("-colorspace"), QStringLiteral("gray"),
                            QStringLiteral(")"), QStringLiteral("-alpha"), QStringLiteral("off"), QStringLiteral("-compose"),
                            QStringLiteral("CopyOpacity"), QStringLiteral("-composite")};
    // The two small pictures expect the factor set by the shorter side. 5 x 3 fits the 1 x 1 box
    // as 1 x 1, the height allows 3 / 1 = 3, and the result is 2 x 1. With 3 rows the third pass,
    // which starts at row 4, is empty, and the second pass holds a single pixel.
    const struct { const char *name; QStringList options; QString target; int boxW, boxH, factor; } cases[] = {
        {"rgb", interlaced, QStringLiteral("PNG24:rgb.png"), 40, 40, 7},
        {"rgba", alpha + interlaced, QStringLiteral("PNG32:rgba.png"), 40, 40, 7},
        {"palette", QStringList{QStringLiteral("-colors"), QStringLiteral("60")} + interlaced, QStringLiteral("PNG8:palette.png"), 40, 40, 7},
        {"16-bit", QStringList{QStringLiteral("-depth"), QStringLiteral("16")} + interlaced, QStringLiteral("PNG48:deep.png"), 40, 40, 7},
        {"grey", QStringList{QStringLiteral("-colorspace"), QStringLiteral("gray")} + interlaced, QStringLiteral("grey.png"), 40, 40, 7},
        // Sizes where some passes are empty or one column wide.
        {"5 x 3", QStringList{QStringLiteral("-crop"), QStringLiteral("5x3+7+7"), QStringLiteral("+repage")} + interlaced,
         QStringLiteral("PNG24:tiny.png"), 1, 1, 3},
        {"13 x 11", QStringList{QStringLiteral("-crop"), QStringLiteral("13x11+0+0"), QStringLiteral("+repage")} + interlaced,
         QStringLiteral("PNG24:small.png"), 3, 3, 3},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = magickWritten(picture, c.options, c.target);
        // Byte 28 of the header is the interlace method.
        ASSERT_GT(bytes.size(), 29) << c.name;
        // Makes sure ImageMagick really wrote an interlaced file; otherwise the case would pass
        // without touching the passes.
        EXPECT_EQ(bytes[28], 1) << c.name;
        expectShrunkLikeWhole(bytes, c.boxW, c.boxH, c.factor, c.name);
    }
}

TEST(Thumbnail, TiffThroughTheRgbaReaderIsShrunkStripByStrip)
{
    if (!testutil::haveProgram(QStringLiteral("convert")))
        GTEST_SKIP() << "ImageMagick is not installed";
    const img::RgbImage picture = pattern(300, 200);
    auto opts = [](std::initializer_list<const char *> list) {
        QStringList out;
        for (const char *item : list)
            out << QLatin1String(item);
        return out;
    };
    // Strips of 5 or 9 rows and tiles 48 or 16 rows high do not line up with blocks of 7 rows, so
    // a block's sums must carry over from one strip or row of tiles to the next.
    const struct { const char *name; QStringList options; } cases[] = {
        {"jpeg", opts({"-compress", "JPEG"})},
        {"jpeg ycbcr strips of 5", opts({"-compress", "JPEG", "-define", "tiff:photometric=ycbcr", "-define", "tiff:rows-per-strip=5"})},
        {"bottom-up strips of 5", opts({"-orient", "bottom-left", "-define", "tiff:rows-per-strip=5"})},
        {"separate planes", opts({"-interlace", "plane", "-define", "tiff:rows-per-strip=9"})},
        {"tiles", opts({"-define", "tiff:tile-geometry=64x48"})},
        {"bottom-up tiles", opts({"-orient", "bottom-left", "-define", "tiff:tile-geometry=32x16"})},
        {"alpha in planes", opts({"(", "+clone", "-colorspace", "gray", ")", "-alpha", "off", "-compose", "CopyOpacity",
                                  "-composite", "-interlace", "plane"})},
    };
    for (const auto &c : cases)
        expectShrunkLikeWhole(magickWritten(picture, c.options, QStringLiteral("TIFF:rgba.tif")), 40, 40, 7, c.name);
}

TEST(Thumbnail, ARowByRowThumbnailHoldsAboutTheBox)
{
    if (!imagingtest::AllocationProbe::available())
        GTEST_SKIP() << "no allocation hooks without the sanitizers";
    // 2400 x 1800 into 160 x 120 is exactly a factor of 15, so the result has just the size of the
    // box.
    const img::RgbImage picture = smooth(2400, 1800);
    std::vector<std::pair<std::string, QByteArray>> files;
    for (int format : {1, 2, 4, 5, 6, 9})
        files.emplace_back("format " + std::to_string(format), encode(format, picture));
    files.emplace_back("run-length targa", targa(picture, true, true, false, false));
    {
        std::vector<uint8_t> indices;
        uint8_t palette[1024];
        img::Dest dest = img::ISOpenMemoryDest();
        ASSERT_TRUE(img::ISQuantizeRGBTo8Bit(picture, indices, 256, palette));
        ASSERT_TRUE(img::ISWrite8BitToGIF(dest, indices.data(), 2400, 1800, 1, 0, -1, 8, palette) && dest.commit());
        files.emplace_back("interlaced gif", dest.bytes());
    }
    // Without ImageMagick the test still runs on the files made above and leaves out these three.
    if (testutil::haveProgram(QStringLiteral("convert"))) {
        files.emplace_back("interlaced png", magickWritten(picture, {QStringLiteral("-interlace"), QStringLiteral("PNG")},
                                                           QStringLiteral("PNG24:big.png")));
        files.emplace_back("jpeg tiff", magickWritten(picture, {QStringLiteral("-compress"), QStringLiteral("JPEG"),
                                                                QStringLiteral("-define"), QStringLiteral("tiff:rows-per-strip=16")},
                                                      QStringLiteral("TIFF:big.tif")));
        files.emplace_back("tiled tiff", magickWritten(picture, {QStringLiteral("-define"), QStringLiteral("tiff:tile-geometry=128x128")},
                                                       QStringLiteral("TIFF:tiled.tif")));
    }
    for (const auto &[name, bytes] : files) {
        ASSERT_FALSE(bytes.isEmpty()) << name;
        img::Source source = img::ISOpenMemorySource(bytes);
        size_t peak = 0;
        img::RgbImage thumb;
        {
            // The probe lives around the read alone, so the encoded files and the source picture
            // made earlier are not counted. thumb is declared outside the block because it is
            // checked after the probe is gone.
            imagingtest::AllocationProbe probe;
            thumb = img::ISReadThumbnail(source, 160, 120, nullptr, nullptr);
            peak = probe.peakBytes();
        }
        ASSERT_FALSE(thumb.isNull()) << name;
        EXPECT_EQ(thumb.width(), 160) << name;
        // The full picture is 13 MB; the thumbnail, a few rows and the codec's own buffers
        // stay far below.
        EXPECT_LT(peak, picture.byteSize() / 8) << name;
    }
}

TEST(Thumbnail, FailuresSetTheError)
{
    // An old error is set on purpose: the read below must clear it. Data of no known type gives a
    // null picture with error 0, so callers have to test the picture and not the error alone.
    img::ISSetLastError(img::IS_ERR_BADTIFF);
    img::Source garbage = img::ISOpenMemorySource(QByteArray("nothing recognisable here"));
    EXPECT_TRUE(img::ISReadThumbnail(garbage, 80, 80, nullptr, nullptr).isNull());
    EXPECT_EQ(img::ISGetLastError(), 0);
    EXPECT_TRUE(img::ISReadThumbnail(QStringLiteral("/no/such/file.jpg"), 80, 80, nullptr, nullptr).isNull());
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_FILEOPEN);
    // The first 300 bytes still identify the data as a JPEG, so the failure is reported as a bad
    // JPEG and not, as above, with error 0.
    img::Source broken = img::ISOpenMemorySource(encode(3, smooth(64, 64)).left(300));
    EXPECT_TRUE(img::ISReadThumbnail(broken, 8, 8, nullptr, nullptr).isNull());
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADJPG);
}
