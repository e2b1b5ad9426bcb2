// Files we write, read by ImageMagick and libvips at the same size and, for the lossless
// formats, with the same pixels.
#include "imagingtest.h"

#include "platform/imaging/codecs.h"
#include "tests/common/testutil.h"

#include <gtest/gtest.h>

using namespace imagingtest;

namespace {

struct Case {
    int format;
    const char *extension;
    int tolerance;
    bool vips;     // libvips has a loader for it here
    bool magick;   // ImageMagick has a decoder for it here
};

// EMF has no reader among the peers installed here; WMF is read by ImageMagick's libwmf
// delegate, at 96 dpi to match the frame we write.
const Case cases[] = {
    {1, "bmp", 0, true, true},  {2, "gif", 0, true, true},   {3, "jpg", 24, true, true},
    {4, "png", 0, true, true},  {5, "pcx", 0, true, true},   {6, "tif", 0, true, true},
    {7, "wmf", 0, false, true}, {9, "tga", 0, true, true},
};

img::RgbImage pictureFor(int format)
{
    if (format == 2)
        return fewColours(41, 27, 180);
    if (format == 3)
        return smooth(41, 27);
    return pattern(41, 27);
}

} // namespace

TEST(Peers, ImageMagickReadsWhatWeWrite)
{
    if (!testutil::haveProgram(QStringLiteral("convert")) || !testutil::haveProgram(QStringLiteral("identify")))
        GTEST_SKIP() << "ImageMagick is not installed";
    for (const Case &c : cases) {
        if (!c.magick)
            continue;
        const img::RgbImage image = pictureFor(c.format);
        const QString path = tempPath(QStringLiteral("ours.") + QLatin1String(c.extension));
        ASSERT_TRUE(save(path, encode(c.format, image))) << c.extension;
        int w = 0, h = 0;
        const QStringList density = c.format == 7 ? QStringList{QStringLiteral("-density"), QStringLiteral("96")}
                                                  : QStringList{};
        if (c.format != 7) {
            ASSERT_TRUE(magickIdentify(path, w, h)) << c.extension;
            EXPECT_EQ(w, image.width()) << c.extension;
            EXPECT_EQ(h, image.height()) << c.extension;
        }
        img::RgbImage theirs;
        if (c.format == 7) {
            // The density has to come before the file for the metafile delegate.
            const QString out = path + QStringLiteral(".ppm");
            ASSERT_TRUE(convert(density + QStringList{path, QStringLiteral("-depth"), QStringLiteral("8"),
                                                      QStringLiteral("ppm:") + out}));
            theirs = magickDecode(out);
        } else {
            theirs = magickDecode(path);
        }
        ASSERT_FALSE(theirs.isNull()) << c.extension;
        EXPECT_EQ(theirs.width(), image.width()) << c.extension;
        EXPECT_EQ(theirs.height(), image.height()) << c.extension;
        EXPECT_LE(maxDifference(theirs, image), c.tolerance) << c.extension;
    }
}

TEST(Peers, VipsReadsWhatWeWrite)
{
    if (!testutil::haveProgram(QStringLiteral("vips")))
        GTEST_SKIP() << "libvips is not installed";
    for (const Case &c : cases) {
        if (!c.vips)
            continue;
        const img::RgbImage image = pictureFor(c.format);
        const QString path = tempPath(QStringLiteral("vips.") + QLatin1String(c.extension));
        ASSERT_TRUE(save(path, encode(c.format, image))) << c.extension;
        const img::RgbImage theirs = vipsDecode(path);
        ASSERT_FALSE(theirs.isNull()) << c.extension;
        EXPECT_EQ(theirs.width(), image.width()) << c.extension;
        EXPECT_EQ(theirs.height(), image.height()) << c.extension;
        EXPECT_LE(maxDifference(theirs, image), c.tolerance) << c.extension;
    }
}

TEST(Peers, JpegDecodesLikeLibjpegsOwnTool)
{
    if (!testutil::haveProgram(QStringLiteral("djpeg")))
        GTEST_SKIP() << "djpeg is not installed";
    for (int progressive : {0, 1}) {
        img::Dest dest = img::ISOpenMemoryDest();
        ASSERT_TRUE(img::ISWriteRGBToJPG(dest, pattern(50, 33), 75, progressive));
        const QString path = tempPath(QStringLiteral("djpeg.jpg"));
        ASSERT_TRUE(save(path, dest.bytes()));
        QByteArray ppm;
        ASSERT_EQ(testutil::runProgram(QStringLiteral("djpeg"), {QStringLiteral("-ppm"), path}, &ppm), 0);
        const QString ppmPath = tempPath(QStringLiteral("djpeg.ppm"));
        ASSERT_TRUE(save(ppmPath, ppm));
        // Both decodings of the same file are the same pixels.
        EXPECT_EQ(maxDifference(decode(dest.bytes()), magickDecode(ppmPath)), 0) << progressive;
    }
}
