// Metafiles written by other programs (inkscape from tests/data/metafiles/*.svg, fig2dev from
// *.fig) look like a peer's rendering of the same drawing: a coarse comparison, since
// anti-aliasing, curve flattening and glyphs differ.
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
    double mean = 0;     // mean absolute difference per channel
    double farShare = 0; // share of pixels (or blocks) with a channel off by more than 64
};

// Compares over the common area; the two may differ by a pixel in size. With block above 1 the
// averages of block x block squares are compared instead of single pixels.
Closeness compare(const img::RgbImage &a, const img::RgbImage &b, int block = 1)
{
    const int w = std::min(a.width(), b.width()) / block, h = std::min(a.height(), b.height()) / block;
    const double area = double(block) * block;
    double sum = 0;
    int64_t far = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double p[3] = {0, 0, 0}, q[3] = {0, 0, 0};
            for (int dy = 0; dy < block; ++dy)
                for (int dx = 0; dx < block; ++dx)
                    for (int c = 0; c < 3; ++c) {
                        p[c] += a.pixel(x * block + dx, y * block + dy)[c];
                        q[c] += b.pixel(x * block + dx, y * block + dy)[c];
                    }
            double worst = 0;
            for (int c = 0; c < 3; ++c) {
                const double d = std::abs(p[c] - q[c]) / area;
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

struct PeerFile {
    const char *file;
    int width, height; // as the writer's frame gives it at 96 dpi
    // Text is compared in blocks of 8 x 8 pixels: the reference's glyphs come from another
    // rasteriser, so single pixels seldom agree while the place and size of the words do.
    int block = 1;
};

// Our rendering of the file in tests/data/metafiles is close to the reference PNG beside it.
void expectLikeReference(const PeerFile &f)
{
    const QString path = QStringLiteral(LUMETRA_TEST_DATA "/metafiles/") + QLatin1String(f.file);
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
    const Closeness close = compare(ours, reference, f.block);
    // A blank picture is far off: the bounds below are tight enough to tell a drawing from none.
    const Closeness blank = compare(white(reference.width(), reference.height()), reference, f.block);
    ASSERT_GT(blank.farShare, 0.2) << f.file;
    EXPECT_LT(close.mean, 6.0) << f.file;
    EXPECT_LT(close.farShare, 0.04) << f.file << " (blank: " << blank.farShare << ")";
}

} // namespace

TEST(MetafilePeers, InkscapeFilesMatchInkscapesRendering)
{
    const PeerFile files[] = {
        {"inkscape-shapes.emf", 321, 242},
        {"inkscape-shapes.wmf", 320, 240},
    };
    for (const PeerFile &f : files)
        expectLikeReference(f);
}

// fig2dev writes GDI records where inkscape writes paths: geometric pens with caps, joins and
// dashes, brushes, arcs, pies, round rectangles, polygons, flattened splines, and fonts with
// aligned and rotated text. The references are inkscape's renderings of the EMF, but for the
// text, which inkscape sets wrongly (one line's baseline 20 pixels low): there it is fig2dev's
// own rendering of the drawing.
TEST(MetafilePeers, Fig2devFilesMatchTheirReference)
{
    const PeerFile files[] = {
        {"fig2dev-shapes.emf", 382, 286},
        {"fig2dev-curves.emf", 382, 286},
        {"fig2dev-text.emf", 382, 286, 8},
    };
    for (const PeerFile &f : files)
        expectLikeReference(f);
}
