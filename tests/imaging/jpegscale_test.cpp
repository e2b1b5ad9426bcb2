// Thumbnails decoded at a DCT scale match libjpeg's own djpeg at the same scale exactly, for
// every chroma sampling, baseline or progressive, at coarse, ordinary and fine qualities (a
// progressive file's first DC scan lacks a bit whose weight grows with the quantiser).
#include "imagingtest.h"

#include "platform/imaging/thumbnail.h"
#include "tests/common/testutil.h"

#include <gtest/gtest.h>

using namespace imagingtest;

TEST(JpegScale, ThumbnailsMatchDjpegAtTheSameScale)
{
    if (!testutil::haveProgram(QStringLiteral("cjpeg")) || !testutil::haveProgram(QStringLiteral("djpeg")))
        GTEST_SKIP() << "cjpeg and djpeg are not installed";
    // Strong colour edges make chroma that stops at its DC values show at once.
    const img::RgbImage picture = pattern(320, 240);
    const QString ppm = tempPath(QStringLiteral("scale-source.ppm"));
    ASSERT_TRUE(save(ppm, ppmBytes(picture)));
    const struct { int denominator; int boxW, boxH; } scales[] = {{8, 40, 30}, {4, 80, 60}, {2, 160, 120}};
    for (const int quality : {40, 75, 92}) {
        for (const char *sampling : {"1x1", "2x1", "2x2"}) {
            for (const bool progressive : {false, true}) {
                const QString jpg =
                    tempPath(QStringLiteral("scale-%1-%2.jpg").arg(QLatin1String(sampling)).arg(progressive));
                QStringList args{QStringLiteral("-quality"), QString::number(quality), QStringLiteral("-sample"),
                                 QString::fromLatin1(sampling)};
                if (progressive)
                    args << QStringLiteral("-progressive");
                args << QStringLiteral("-outfile") << jpg << ppm;
                ASSERT_EQ(testutil::runProgram(QStringLiteral("cjpeg"), args), 0);
                for (const auto &s : scales) {
                    const std::string what = "quality " + std::to_string(quality) + " " + sampling
                                             + (progressive ? " progressive" : " baseline") + " 1/"
                                             + std::to_string(s.denominator);
                    QByteArray out;
                    ASSERT_EQ(testutil::runProgram(QStringLiteral("djpeg"),
                                                   {QStringLiteral("-scale"), QStringLiteral("1/%1").arg(s.denominator),
                                                    QStringLiteral("-ppm"), jpg},
                                                   &out),
                              0)
                        << what;
                    const img::RgbImage reference = parsePpm(out);
                    ASSERT_FALSE(reference.isNull()) << what;
                    int w = 0, h = 0;
                    const img::RgbImage thumb = img::ISReadThumbnail(jpg, s.boxW, s.boxH, &w, &h);
                    ASSERT_FALSE(thumb.isNull()) << what;
                    EXPECT_EQ(w, 320) << what;
                    ASSERT_EQ(thumb.width(), reference.width()) << what;
                    ASSERT_EQ(thumb.height(), reference.height()) << what;
                    EXPECT_EQ(maxDifference(thumb, reference), 0) << what;
                }
            }
        }
    }
}
