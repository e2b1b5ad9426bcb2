// TIFF layouts that libtiff itself writes, read against what libtiff's own RGBA reader makes of
// them; and strips that fail, which are refused instead of read as blank rows.
#include "imagingtest.h"

#include "platform/imaging/codecs.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/thumbnail.h"
#include "tests/common/testutil.h"

#include <QFile>

#include <tiffio.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace imagingtest;

namespace {

struct TiffFields {
    uint32_t width = 0, height = 0;
    uint16_t bits = 8, samples = 1, photometric = PHOTOMETRIC_MINISBLACK;
    uint16_t planar = PLANARCONFIG_CONTIG, compression = COMPRESSION_NONE;
    uint32_t rowsPerStrip = 0; // 0: the whole picture in one strip
};

// Writes a file through libtiff; write() fills the strips. Empty when libtiff refuses.
QByteArray writeTiff(const QString &name, const TiffFields &f, const std::function<bool(TIFF *)> &write)
{
    const QString path = tempPath(name);
    TIFF *tif = TIFFOpen(path.toLocal8Bit().constData(), "w");
    if (!tif)
        return {};
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, f.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, f.height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, f.bits);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, f.samples);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, f.photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, f.planar);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, f.compression);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, f.rowsPerStrip ? f.rowsPerStrip : f.height);
    const bool ok = write(tif) && TIFFWriteDirectory(tif);
    TIFFClose(tif);
    const QByteArray bytes = ok ? testutil::readFile(path) : QByteArray();
    QFile::remove(path);
    return bytes;
}

// What libtiff's RGBA reader makes of the file, as an RGB picture (the files here are opaque).
img::RgbImage libtiffRgba(const QByteArray &bytes)
{
    const QString path = tempPath(QStringLiteral("rgba-peer.tif"));
    if (!save(path, bytes))
        return {};
    img::RgbImage out;
    if (TIFF *tif = TIFFOpen(path.toLocal8Bit().constData(), "r")) {
        uint32_t w = 0, h = 0;
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
        std::vector<uint32_t> raster(size_t(w) * h);
        if (TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 1)) {
            out = img::RgbImage::create(int(w), int(h));
            for (uint32_t y = 0; y < h; ++y)
                for (uint32_t x = 0; x < w; ++x) {
                    const uint32_t p = raster[size_t(y) * w + x];
                    uint8_t *o = out.pixel(int(x), int(y));
                    o[0] = uint8_t(TIFFGetR(p));
                    o[1] = uint8_t(TIFFGetG(p));
                    o[2] = uint8_t(TIFFGetB(p));
                }
        }
        TIFFClose(tif);
    }
    QFile::remove(path);
    return out;
}

img::RgbImage readTiff(const QByteArray &bytes, int &error)
{
    img::ISClearLastError();
    img::Source source = img::ISOpenMemorySource(bytes);
    img::RgbImage image = img::ISReadTIFFToRGB(source);
    error = img::ISGetLastError();
    return image;
}

img::RgbImage thumbnailOf(const QByteArray &bytes, int box, int &error)
{
    img::ISClearLastError();
    img::Source source = img::ISOpenMemorySource(bytes);
    int w = 0, h = 0;
    img::RgbImage image = img::ISReadThumbnail(source, box, box, &w, &h);
    error = img::ISGetLastError();
    return image;
}

} // namespace

TEST(CodecTiff, JbigStripsAreReadThroughTheWholeStripDecoder)
{
    if (!TIFFIsCODECConfigured(COMPRESSION_JBIG))
        GTEST_SKIP() << "libtiff is built without JBIG";
    // A bilevel picture with diagonal stripes; JBIG codes a strip as a whole, never row by row.
    TiffFields f;
    f.width = 203;
    f.height = 61;
    f.bits = 1;
    f.photometric = PHOTOMETRIC_MINISWHITE;
    f.compression = COMPRESSION_JBIG;
    const size_t rowBytes = (f.width + 7) / 8;
    std::vector<uint8_t> bits(rowBytes * f.height);
    for (uint32_t y = 0; y < f.height; ++y)
        for (uint32_t x = 0; x < f.width; ++x)
            if ((x + 2 * y) % 11 < 4)
                bits[y * rowBytes + x / 8] |= uint8_t(0x80 >> (x % 8));
    const QByteArray bytes = writeTiff(QStringLiteral("jbig.tif"), f, [&](TIFF *tif) {
        return TIFFWriteEncodedStrip(tif, 0, bits.data(), tmsize_t(bits.size())) >= 0;
    });
    ASSERT_FALSE(bytes.isEmpty());
    const img::RgbImage peer = libtiffRgba(bytes);
    ASSERT_FALSE(peer.isNull());
    int error = 0;
    const img::RgbImage image = readTiff(bytes, error);
    ASSERT_FALSE(image.isNull()) << "error " << error;
    EXPECT_EQ(maxDifference(image, peer), 0);
    // Set bits are black in a min-is-white file.
    EXPECT_EQ(image.pixel(0, 0)[0], 0);
    EXPECT_EQ(image.pixel(5, 0)[0], 255);
    // The thumbnail road takes the same reader, shrinking as the strips come.
    const img::RgbImage small = thumbnailOf(bytes, 50, error);
    ASSERT_FALSE(small.isNull()) << "error " << error;
    EXPECT_LT(small.width(), image.width());
}

TEST(CodecTiff, StripsThatFailToDecodeRefuseThePicture)
{
    // Deflate strips of bytes that are no deflate stream, in a layout read row by row (one
    // grey plane) and in one read through the RGBA reader (separate colour planes).
    struct Case {
        const char *name;
        uint16_t samples, photometric, planar;
    };
    const Case cases[] = {
        {"grey, row by row", 1, PHOTOMETRIC_MINISBLACK, PLANARCONFIG_CONTIG},
        {"separate planes, RGBA reader", 3, PHOTOMETRIC_RGB, PLANARCONFIG_SEPARATE},
    };
    for (const Case &c : cases) {
        TiffFields f;
        f.width = 64;
        f.height = 64;
        f.samples = c.samples;
        f.photometric = c.photometric;
        f.planar = c.planar;
        f.compression = COMPRESSION_ADOBE_DEFLATE;
        f.rowsPerStrip = 16;
        // The first strip of each plane is sound, the others not.
        std::vector<uint8_t> garbage(600);
        for (size_t i = 0; i < garbage.size(); ++i)
            garbage[i] = uint8_t(i * 37 + 11);
        const QByteArray bytes = writeTiff(QStringLiteral("badstrips.tif"), f, [&](TIFF *tif) {
            const uint32_t strips = TIFFNumberOfStrips(tif);
            const uint32_t perPlane = strips / c.samples;
            std::vector<uint8_t> rows(size_t(f.width) * f.rowsPerStrip, 90);
            for (uint32_t s = 0; s < strips; ++s) {
                const bool sound = s % perPlane == 0;
                const bool ok = sound ? TIFFWriteEncodedStrip(tif, s, rows.data(), tmsize_t(rows.size())) >= 0
                                      : TIFFWriteRawStrip(tif, s, garbage.data(), tmsize_t(garbage.size())) >= 0;
                if (!ok)
                    return false;
            }
            return true;
        });
        ASSERT_FALSE(bytes.isEmpty()) << c.name;
        int error = 0;
        EXPECT_TRUE(readTiff(bytes, error).isNull()) << c.name;
        EXPECT_EQ(error, img::IS_ERR_BADTIFF) << c.name;
        EXPECT_TRUE(thumbnailOf(bytes, 16, error).isNull()) << c.name << " as a thumbnail";
        EXPECT_EQ(error, img::IS_ERR_BADTIFF) << c.name << " as a thumbnail";
    }
}
