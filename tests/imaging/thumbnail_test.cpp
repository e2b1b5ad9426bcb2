#include "allocprobe.h"
#include "imagingtest.h"

#include "platform/imaging/codecs.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/thumbnail.h"
#include "tests/common/testutil.h"

#include <gtest/gtest.h>

using namespace imagingtest;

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
        img::Source source = img::ISOpenMemorySource(jpeg);
        int trueW = 0, trueH = 0;
        const img::RgbImage thumb = img::ISReadThumbnail(source, c.boxW, c.boxH, &trueW, &trueH);
        ASSERT_FALSE(thumb.isNull()) << c.boxW;
        EXPECT_EQ(thumb.width(), c.w) << c.boxW << "x" << c.boxH;
        EXPECT_EQ(thumb.height(), c.h) << c.boxW << "x" << c.boxH;
        EXPECT_EQ(trueW, 800);
        EXPECT_EQ(trueH, 600);
    }
    // The reduced picture is the same picture: its mean colour matches the full decode's.
    img::Source source = img::ISOpenMemorySource(jpeg);
    const img::RgbImage eighth = img::ISReadThumbnail(source, 100, 100, nullptr, nullptr);
    EXPECT_NEAR(eighth.pixel(50, 37)[0], smooth(800, 600).pixel(400, 300)[0], 4);
}

TEST(Thumbnail, ProgressiveFileStopsAfterItsDcScans)
{
    if (!testutil::haveProgram(QStringLiteral("djpeg")))
        GTEST_SKIP() << "djpeg is not installed";
    img::Dest dest = img::ISOpenMemoryDest();
    ASSERT_TRUE(img::ISWriteRGBToJPG(dest, smooth(640, 480), 85, 1));
    img::Source source = img::ISOpenMemorySource(dest.bytes());
    int trueW = 0, trueH = 0;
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
    ASSERT_EQ(testutil::runProgram(QStringLiteral("djpeg"), {QStringLiteral("-scale"), QStringLiteral("1/8"),
                                                            QStringLiteral("-ppm"), path}, &ppm), 0);
    const QString ppmPath = tempPath(QStringLiteral("progressive.ppm"));
    ASSERT_TRUE(save(ppmPath, ppm));
    EXPECT_LE(maxDifference(thumb, magickDecode(ppmPath)), 6);
    EXPECT_LT(meanDifference(thumb, magickDecode(ppmPath)), 1.0);
}

TEST(Thumbnail, OtherFormatsDecodeFully)
{
    for (int format : {2, 7, 8, 9}) {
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
    const int w = (image.width() + factor - 1) / factor, h = (image.height() + factor - 1) / factor;
    img::RgbImage out = img::RgbImage::create(w, h);
    for (int oy = 0; oy < h; ++oy)
        for (int ox = 0; ox < w; ++ox)
            for (int c = 0; c < 3; ++c) {
                int sum = 0, n = 0;
                for (int y = oy * factor; y < std::min(image.height(), (oy + 1) * factor); ++y)
                    for (int x = ox * factor; x < std::min(image.width(), (ox + 1) * factor); ++x, ++n)
                        sum += image.pixel(x, y)[c];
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
    for (int format : {1, 4, 5, 6}) {
        const QByteArray bytes = encode(format, picture);
        img::Source source = img::ISOpenMemorySource(bytes);
        int trueW = 0, trueH = 0;
        const img::RgbImage thumb = img::ISReadThumbnail(source, 40, 40, &trueW, &trueH);
        ASSERT_FALSE(thumb.isNull()) << format;
        EXPECT_EQ(trueW, 300) << format;
        EXPECT_EQ(trueH, 200) << format;
        ASSERT_EQ(thumb.width(), 43) << format;
        ASSERT_EQ(thumb.height(), 29) << format;
        EXPECT_LE(maxDifference(thumb, boxAverage(decode(bytes), 7)), 1) << format;
    }
    // A box larger than the picture keeps it whole.
    img::Source whole = img::ISOpenMemorySource(encode(4, picture));
    const img::RgbImage same = img::ISReadThumbnail(whole, 400, 400, nullptr, nullptr);
    EXPECT_EQ(maxDifference(same, picture), 0);
}

TEST(Thumbnail, ARowByRowThumbnailHoldsAboutTheBox)
{
    if (!imagingtest::AllocationProbe::available())
        GTEST_SKIP() << "no allocation hooks without the sanitizers";
    const img::RgbImage picture = smooth(2400, 1800);
    for (int format : {1, 4, 5, 6}) {
        const QByteArray bytes = encode(format, picture);
        img::Source source = img::ISOpenMemorySource(bytes);
        size_t peak = 0;
        img::RgbImage thumb;
        {
            imagingtest::AllocationProbe probe;
            thumb = img::ISReadThumbnail(source, 160, 120, nullptr, nullptr);
            peak = probe.peakBytes();
        }
        ASSERT_FALSE(thumb.isNull()) << format;
        // The full picture is 13 MB; the thumbnail, a few rows and the codec's own buffers
        // stay far below.
        EXPECT_LT(peak, picture.byteSize() / 8) << format;
    }
}

TEST(Thumbnail, FailuresSetTheError)
{
    img::ISSetLastError(img::IS_ERR_BADTIFF);
    img::Source garbage = img::ISOpenMemorySource(QByteArray("nothing recognisable here"));
    EXPECT_TRUE(img::ISReadThumbnail(garbage, 80, 80, nullptr, nullptr).isNull());
    EXPECT_EQ(img::ISGetLastError(), 0);
    EXPECT_TRUE(img::ISReadThumbnail(QStringLiteral("/no/such/file.jpg"), 80, 80, nullptr, nullptr).isNull());
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_FILEOPEN);
    img::Source broken = img::ISOpenMemorySource(encode(3, smooth(64, 64)).left(300));
    EXPECT_TRUE(img::ISReadThumbnail(broken, 8, 8, nullptr, nullptr).isNull());
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADJPG);
}
