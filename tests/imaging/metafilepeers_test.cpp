// Metafiles written by another program (inkscape, from tests/data/metafiles/*.svg) look like
// that program's own rendering of the same file: a coarse comparison, since anti-aliasing
// and curve flattening differ.
#include "imagingtest.h"

#include "platform/imaging/codecs.h"
#include "platform/imaging/lasterror.h"
#include "tests/common/testutil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace imagingtest;

namespace {

struct Closeness {
    double mean = 0;    // mean absolute difference per channel
    double farShare = 0; // share of pixels with a channel off by more than 64
};

// Compares over the common area; the two may differ by a pixel in size.
Closeness compare(const img::RgbImage &a, const img::RgbImage &b)
{
    const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
    double sum = 0;
    int64_t far = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t *p = a.pixel(x, y), *q = b.pixel(x, y);
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(int(p[c]) - int(q[c]));
                sum += d;
                worst = std::max(worst, d);
            }
            far += worst > 64;
        }
    return {sum / (double(w) * h * 3), double(far) / (double(w) * h)};
}

img::RgbImage white(int w, int h)
{
    img::RgbImage image = img::RgbImage::create(w, h);
    std::memset(image.data(), 255, image.byteSize());
    return image;
}

} // namespace

TEST(MetafilePeers, InkscapeFilesMatchInkscapesRendering)
{
    const struct { const char *file; int width, height; } files[] = {
        {"inkscape-shapes.emf", 321, 242},
        {"inkscape-shapes.wmf", 320, 240},
    };
    const QString folder = QStringLiteral(LUMETRA_TEST_DATA "/metafiles/");
    for (const auto &f : files) {
        const QString path = folder + QLatin1String(f.file);
        img::Source source = img::ISOpenFileSource(path);
        ASSERT_TRUE(source.isOpen()) << f.file;
        const img::RgbImage ours = img::ISReadMetafileToRGB(source);
        ASSERT_FALSE(ours.isNull()) << f.file << " error " << img::ISGetLastError();
        save(tempPath(QLatin1String(f.file) + QStringLiteral(".ours.ppm")), ppmBytes(ours));
        EXPECT_NEAR(ours.width(), f.width, 1) << f.file;
        EXPECT_NEAR(ours.height(), f.height, 1) << f.file;
        img::Source png = img::ISOpenFileSource(path + QStringLiteral(".png"));
        const img::RgbImage reference = img::readImage(png, img::FileTypePng);
        ASSERT_FALSE(reference.isNull()) << f.file;
        const Closeness close = compare(ours, reference);
        // A blank picture is far off: the bounds below are tight enough to tell a drawing from none.
        const Closeness blank = compare(white(reference.width(), reference.height()), reference);
        ASSERT_GT(blank.farShare, 0.2) << f.file;
        EXPECT_LT(close.mean, 6.0) << f.file;
        EXPECT_LT(close.farShare, 0.04) << f.file << " (blank: " << blank.farShare << ")";
    }
}
