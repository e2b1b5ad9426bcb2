// CMYK JPEG in both conventions: Adobe's inverted values (with its marker) and plain ink values.
#include "imagingtest.h"

#include "platform/imaging/codecs.h"
#include "platform/imaging/lasterror.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>

#include <gtest/gtest.h>

using namespace imagingtest;

namespace {

// Writes a flat width x height JPEG at quality 100 whose every pixel holds the components bytes of
// pixel, with or without the Adobe marker.
QByteArray flatJpeg(int width, int height, J_COLOR_SPACE space, int components, const uint8_t *pixel,
                    bool adobeMarker)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    // The error manager must be in place before the compressor is created, since creation can
    // already report errors. The standard one ends the process on a fatal error, so a bad argument
    // stops the whole test program instead of failing one test.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    // A null buffer and a zero size make jpeg_mem_dest allocate the memory itself, growing it as
    // needed; freeing it is then left to this function.
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // The defaults depend on in_color_space, so that must be set first. They also overwrite other
    // settings, so quality and marker have to follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    // For CMYK the defaults turn the Adobe marker on. Assigning it earlier would be undone, and
    // the plain case would carry a marker after all.
    cinfo.write_Adobe_marker = adobeMarker ? TRUE : FALSE;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(width) * size_t(components));
    for (int x = 0; x < width; ++x)
        std::memcpy(&row[size_t(x) * size_t(components)], pixel, size_t(components));
    // jpeg_write_scanlines advances next_scanline, which ends the loop. The same row is passed for
    // each line, as the picture is flat.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Buffer and size are final only after jpeg_finish_compress. The array copies the bytes, so
    // the buffer can be freed afterwards but not before.
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    free(buffer);
    return bytes;
}

// A flat 16 x 16 CMYK JPEG of the given stored values.
QByteArray cmykJpeg(const uint8_t stored[4], bool adobeMarker)
{
    return flatJpeg(16, 16, JCS_CMYK, 4, stored, adobeMarker);
}

} // namespace

TEST(Jpeg, CmykAdobeInvertedAndPlainReadAlike)
{
    // Expected colours follow (255 - ink) * (255 - K) / 255. For half cyan, red is (255 - 128) *
    // 255 / 255 = 127; with K at 255 all three channels drop to 0.
    const struct { const char *name; uint8_t ink[4]; uint8_t rgb[3]; } cases[] = {
        {"red", {0, 255, 255, 0}, {255, 0, 0}},
        {"half cyan", {128, 0, 0, 0}, {127, 255, 255}},
        {"black by K", {0, 0, 0, 255}, {0, 0, 0}},
        {"paper", {0, 0, 0, 0}, {255, 255, 255}},
    };
    for (const auto &c : cases) {
        // The same ink is stored in two ways: cyan 128 is written as 127 with the marker and as
        // 128 without it, and both must decode to the same colour.
        const uint8_t inverted[4] = {uint8_t(255 - c.ink[0]), uint8_t(255 - c.ink[1]), uint8_t(255 - c.ink[2]),
                                     uint8_t(255 - c.ink[3])};
        for (bool adobe : {true, false}) {
            const img::RgbImage image = decode(cmykJpeg(adobe ? inverted : c.ink, adobe));
            ASSERT_FALSE(image.isNull()) << c.name;
            // JPEG rounds even flat colours, hence a tolerance of 2 rather than equality.
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(image.pixel(8, 8)[i], c.rgb[i], 2) << c.name << (adobe ? " adobe" : " plain");
        }
    }
}

TEST(Jpeg, GreyFileBitsAndPixels)
{
    const uint8_t grey = 77;
    // At 9 x 5 neither side is a multiple of the 8-pixel block, so the reader must also drop the
    // padding.
    const QByteArray bytes = flatJpeg(9, 5, JCS_GRAYSCALE, 1, &grey, false);
    img::Source source = img::ISOpenMemorySource(bytes);
    int w = 0, h = 0, bpp = 0;
    ASSERT_TRUE(img::ISGetJPGDims(source, w, h, bpp));
    EXPECT_EQ(bpp, 8);
    const img::RgbImage image = decode(bytes);
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(image.pixel(4, 2)[0], 77, 1);
    EXPECT_EQ(image.pixel(4, 2)[0], image.pixel(4, 2)[2]);
}

TEST(Jpeg, WriterRefusesWhatJpegCannotHold)
{
    img::Dest dest = img::ISOpenMemoryDest();
    img::ISClearLastError();
    // JPEG stores each side in 16 bits, so a width of 70000 cannot be written. The error was
    // cleared just before, so the code checked next comes from this call.
    EXPECT_FALSE(img::ISWriteRGBToJPG(dest, img::RgbImage::filled(70000, 1, 0, 0, 0), 80, 0));
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
    // Qualities outside 1..100 are kept to it rather than refused.
    for (int quality : {-5, 0, 101, 1000})
        EXPECT_TRUE(img::ISWriteRGBToJPG(dest, smooth(8, 8), quality, 0)) << quality;
}
