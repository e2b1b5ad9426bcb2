// Files in the variants other programs write (made by ImageMagick in the test) read by us with
// the right pixels.
#include "imagingtest.h"

#include "platform/imaging/codecs.h"
#include "platform/imaging/lasterror.h"
#include "tests/common/testutil.h"

#include <gtest/gtest.h>

using namespace imagingtest;

namespace {

// Kinds of source picture, matched to what a variant can store without loss: two colours for 1
// bit, 16 for 4 bits, 200 for 8-bit palettes, grey levels, and full colour.
enum Picture { BlackWhite, Colours16, Colours200, Grey, TrueColour };

img::RgbImage picture(Picture kind)
{
    // The odd sizes exercise row padding and partial tiles. At 1 bit a row of 45 pixels fills 6
    // bytes with 3 bits left over, and at 24 bits its 135 bytes are padded to 136 in a BMP. Tiles
    // of 16 leave 13 columns in the last one.
    const int w = 45, h = 29;
    switch (kind) {
    case BlackWhite: {
        img::RgbImage image = img::RgbImage::filled(w, h, 255, 255, 255);
        // Scatters black pixels without a regular period along the byte boundaries, so a shifted
        // or reversed bit order changes the picture. In row 0, columns 0, 1 and 3 are black (0, 1
        // and 9 % 7 = 2) and column 2 is white (4).
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((x * x + y * 3) % 7 < 3)
                    std::memset(image.pixel(x, y), 0, 3);
        return image;
    }
    case Colours16: return fewColours(w, h, 16);
    case Colours200: return fewColours(w, h, 200);
    case Grey: {
        img::RgbImage image = img::RgbImage::create(w, h);
        // The largest sum is 44 * 5 + 28 * 3 = 304, which wraps to 48, so the picture has a jump
        // from light to dark as well as a gradient.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                std::memset(image.pixel(x, y), (x * 5 + y * 3) & 255, 3);
        return image;
    }
    case TrueColour: return pattern(w, h);
    }
    // Reached just for a value outside the enum, since each case above returns.
    return {};
}

// The bits per pixel that the format's own header reader reports, or -1 when the type has no case
// below or its header cannot be read. No variant expects -1, so either failure shows up as a
// mismatch.
int headerBits(const QByteArray &bytes)
{
    img::Source source = img::ISOpenMemorySource(bytes);
    int w = 0, h = 0, bpp = 0;
    bool ok = false;
    // Targa has no case here, which is why the Targa variants give 0 for their bits and skip this
    // check.
    switch (img::ISGuessFileType(source)) {
    case img::FileTypeBmp: ok = img::ISGetBMPDims(source, w, h, bpp); break;
    case img::FileTypeGif: ok = img::ISGetGIFDims(source, w, h, bpp); break;
    case img::FileTypeJpeg: ok = img::ISGetJPGDims(source, w, h, bpp); break;
    case img::FileTypePng: ok = img::ISGetPNGDims(source, w, h, bpp); break;
    case img::FileTypePcx: ok = img::ISGetPCXDims(source, w, h, bpp); break;
    case img::FileTypeTiff: ok = img::ISGetTIFFDims(source, w, h, bpp); break;
    default: break;
    }
    return ok ? bpp : -1;
}

// One row of the table: how to make the file, what its header must say and what its pixels are
// compared with. The rows are filled in by position, so the order of the fields matters.
struct Variant {
    const char *name;
    Picture source;
    QStringList options; // between the source and the output
    const char *output;  // may carry a coder prefix
    // Counts the whole pixel and not one channel: 16-bit RGB is 48, and 8-bit grey with alpha is
    // 16.
    int bits;            // bits per pixel the header must say, 0: not checked
    // The largest difference allowed in any channel of any pixel. It is 0 where the file keeps the
    // pixels exactly, and small where lossy coding, blending or colour conversion may round
    // differently.
    int tolerance;
    // Same: the source picture's pixels (the variant keeps them exactly); Magick: ImageMagick's
    // own decoding of the file with the options (alpha on white, colour space conversion),
    // for variants that change the pixels (fewer levels, lossy, transparency).
    enum { Same, Magick } compare;
    // Extra options for ImageMagick's decoding, used when compare is Magick and ignored for Same.
    QStringList magick;
};

QStringList opts(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *s : list)
        out << QString::fromLatin1(s);
    return out;
}

// Our decoder puts transparent pixels on white, so ImageMagick has to flatten the file the same
// way before the two can be compared.
const QStringList onWhite = opts({"-background", "white", "-flatten"});

std::vector<Variant> variants()
{
    // Options that reduce the picture, such as 2 or 4 bits of grey for a source with many more
    // levels, need Magick, because the source is no longer what the file holds. In the alpha
    // variants, i/w makes the opacity grow from 0 at the left to 44/45 at the right, and j/h does
    // the same from top to bottom, so nearly all levels of blending occur.
    return {
        {"bmp 1-bit", BlackWhite, opts({"-type", "bilevel"}), "BMP3:v.bmp", 1, 0, Variant::Same, {}},
        {"bmp 4-bit", Colours16, opts({"-type", "palette"}), "BMP3:v.bmp", 4, 0, Variant::Same, {}},
        {"bmp 8-bit", Colours200, opts({"-type", "palette", "-compress", "none"}), "BMP3:v.bmp", 8, 0, Variant::Same, {}},
        {"bmp rle8", Colours200, opts({"-type", "palette", "-compress", "rle"}), "BMP3:v.bmp", 8, 0, Variant::Same, {}},
        {"bmp 16-bit 565", TrueColour, opts({"-define", "bmp:subtype=RGB565"}), "v.bmp", 16, 1, Variant::Magick, {}},
        {"bmp 16-bit 555", TrueColour, opts({"-define", "bmp:subtype=RGB555"}), "v.bmp", 16, 1, Variant::Magick, {}},
        {"bmp 24-bit", TrueColour, opts({"-type", "truecolor"}), "BMP3:v.bmp", 24, 0, Variant::Same, {}},
        {"bmp 32-bit", TrueColour, opts({"-alpha", "on"}), "v.bmp", 32, 0, Variant::Same, {}},
        {"bmp os/2", Colours200, opts({"-type", "palette"}), "BMP2:v.bmp", 8, 0, Variant::Same, {}},
        {"pcx 8-bit", Colours200, opts({"-type", "palette"}), "v.pcx", 8, 0, Variant::Same, {}},
        {"pcx 24-bit", TrueColour, opts({"-type", "truecolor"}), "v.pcx", 24, 0, Variant::Same, {}},
        {"tga type 1", Colours200, opts({"-type", "palette"}), "v.tga", 0, 0, Variant::Same, {}},
        {"tga type 2", TrueColour, opts({"-type", "truecolor"}), "v.tga", 0, 0, Variant::Same, {}},
        {"tga type 3", Grey, opts({"-type", "grayscale"}), "v.tga", 0, 0, Variant::Same, {}},
        {"tga type 9", Colours200, opts({"-type", "palette", "-compress", "rle"}), "v.tga", 0, 0, Variant::Same, {}},
        {"tga type 10", TrueColour, opts({"-type", "truecolor", "-compress", "rle"}), "v.tga", 0, 0, Variant::Same, {}},
        {"tga type 11", Grey, opts({"-type", "grayscale", "-compress", "rle"}), "v.tga", 0, 0, Variant::Same, {}},
        {"png 1-bit grey", BlackWhite, opts({"-define", "png:bit-depth=1", "-define", "png:color-type=0"}), "v.png", 1, 0, Variant::Same, {}},
        {"png 2-bit grey", Grey, opts({"-define", "png:bit-depth=2", "-define", "png:color-type=0"}), "v.png", 2, 0, Variant::Magick, {}},
        {"png 4-bit grey", Grey, opts({"-define", "png:bit-depth=4", "-define", "png:color-type=0"}), "v.png", 4, 0, Variant::Magick, {}},
        {"png 8-bit grey", Grey, opts({"-define", "png:bit-depth=8", "-define", "png:color-type=0"}), "v.png", 8, 0, Variant::Same, {}},
        {"png 16-bit grey", Grey, opts({"-define", "png:bit-depth=16", "-define", "png:color-type=0"}), "v.png", 16, 0, Variant::Same, {}},
        {"png 1-bit palette", BlackWhite, opts({"-define", "png:bit-depth=1", "-define", "png:color-type=3"}), "v.png", 1, 0, Variant::Same, {}},
        {"png 4-bit palette", Colours16, opts({"-define", "png:format=png8", "-define", "png:bit-depth=4"}), "v.png", 4, 0, Variant::Same, {}},
        {"png 8-bit palette", Colours200, opts({"-define", "png:color-type=3"}), "v.png", 8, 0, Variant::Same, {}},
        {"png 16-bit rgb", TrueColour, opts({"-define", "png:bit-depth=16", "-define", "png:color-type=2"}), "v.png", 48, 0, Variant::Same, {}},
        {"png rgba", TrueColour, opts({"-alpha", "on", "-channel", "A", "-fx", "i/w", "+channel", "-define", "png:color-type=6"}), "v.png", 32, 1, Variant::Magick, onWhite},
        {"png grey alpha", Grey, opts({"-alpha", "on", "-channel", "A", "-fx", "j/h", "+channel", "-define", "png:color-type=4"}), "v.png", 16, 1, Variant::Magick, onWhite},
        {"png palette transparent", Colours16, opts({"-transparent", "#35289b", "-define", "png:color-type=3"}), "v.png", 0, 0, Variant::Magick, onWhite},
        {"png 16-bit rgba", TrueColour, opts({"-alpha", "on", "-channel", "A", "-fx", "i/w", "+channel", "-define", "png:bit-depth=16", "-define", "png:color-type=6"}), "v.png", 64, 1, Variant::Magick, onWhite},
        {"jpeg colour", TrueColour, opts({"-quality", "95"}), "v.jpg", 24, 1, Variant::Magick, {}},
        {"jpeg progressive", TrueColour, opts({"-interlace", "plane"}), "v.jpg", 24, 1, Variant::Magick, {}},
        {"jpeg grey", Grey, opts({"-colorspace", "gray"}), "v.jpg", 8, 1, Variant::Magick, {}},
        {"jpeg cmyk", TrueColour, opts({"-colorspace", "cmyk"}), "v.jpg", 32, 2, Variant::Magick, opts({"-colorspace", "sRGB"})},
        {"tiff none", TrueColour, opts({"-compress", "none"}), "v.tif", 24, 0, Variant::Same, {}},
        {"tiff lzw", TrueColour, opts({"-compress", "lzw"}), "v.tif", 24, 0, Variant::Same, {}},
        {"tiff zip", TrueColour, opts({"-compress", "zip"}), "v.tif", 24, 0, Variant::Same, {}},
        {"tiff packbits", TrueColour, opts({"-compress", "rle"}), "v.tif", 24, 0, Variant::Same, {}},
        {"tiff jpeg", TrueColour, opts({"-compress", "jpeg", "-quality", "95"}), "v.tif", 24, 4, Variant::Magick, {}},
        {"tiff palette", Colours200, opts({"-type", "palette"}), "v.tif", 8, 0, Variant::Same, {}},
        {"tiff grey", Grey, opts({"-type", "grayscale"}), "v.tif", 8, 0, Variant::Same, {}},
        {"tiff bilevel g4", BlackWhite, opts({"-type", "bilevel", "-compress", "group4"}), "v.tif", 1, 0, Variant::Same, {}},
        {"tiff 16-bit", TrueColour, opts({"-depth", "16"}), "v.tif", 48, 0, Variant::Same, {}},
        {"tiff tiled", TrueColour, opts({"-define", "tiff:tile-geometry=16x16"}), "v.tif", 24, 0, Variant::Same, {}},
        {"tiff cmyk", TrueColour, opts({"-colorspace", "cmyk"}), "v.tif", 32, 2, Variant::Magick, opts({"-colorspace", "sRGB"})},
        {"tiff alpha", TrueColour, opts({"-alpha", "on", "-channel", "A", "-fx", "i/w", "+channel"}), "v.tif", 32, 1, Variant::Magick, onWhite},
        {"gif", Colours200, opts({}), "v.gif", 8, 0, Variant::Same, {}},
        {"gif interlaced", Colours16, opts({"-interlace", "gif"}), "v.gif", 0, 0, Variant::Same, {}},
        {"gif transparent", Colours16, opts({"-transparent", "#35289b"}), "v.gif", 0, 0, Variant::Magick, onWhite},
    };
}

} // namespace

// Each variant goes through the same steps: build the source, save it as PNG, let convert write
// the variant, check the header's bits, then compare our decode with the expected pixels. An
// ASSERT that fails ends the whole test, so later variants are not tried, while a failed EXPECT
// lets the loop go on.
TEST(Variants, OtherProgramsFilesReadWithTheRightPixels)
{
    if (!testutil::haveProgram(QStringLiteral("convert")))
        GTEST_SKIP() << "ImageMagick is not installed";
    for (const Variant &v : variants()) {
        SCOPED_TRACE(v.name);
        const img::RgbImage source = picture(v.source);
        const QString sourcePath = tempPath(QStringLiteral("source.png"));
        ASSERT_TRUE(save(sourcePath, encode(4, source)));
        QString output = QString::fromLatin1(v.output);
        // A coder prefix has to stay in front of the full path: "BMP3:v.bmp" gives the file v.bmp
        // in the temporary directory and a target of "BMP3:" plus that path. The plain path is
        // kept for reading the file back.
        const qsizetype colon = output.indexOf(QLatin1Char(':'));
        const QString file = tempPath(colon >= 0 ? output.mid(colon + 1) : output);
        const QString target = colon >= 0 ? output.left(colon + 1) + file : file;
        ASSERT_TRUE(convert(QStringList{sourcePath} + v.options + QStringList{target}));
        // Read into memory, so the change to the Targa header below does not reach the file on
        // disk. That is enough because the Targa variants compare with the source and never have
        // ImageMagick read the file again.
        QByteArray bytes = testutil::readFile(file);
        // The ImageMagick here stores a Targa's top row first while its header says the
        // origin is bottom-left (it reads its own files the same way); say what it stored.
        if (file.endsWith(QLatin1String(".tga")) && bytes.size() > 18)
            bytes[17] = char(bytes[17] | 0x20);
        // 0 means the header is not checked, either because headerBits cannot read the type or
        // because the table leaves the depth open.
        if (v.bits) {
            EXPECT_EQ(headerBits(bytes), v.bits);
        }
        // A null picture ends the test with the last error in the message, which tells why the
        // decoder refused the file.
        const img::RgbImage ours = decode(bytes);
        ASSERT_FALSE(ours.isNull()) << img::ISGetLastError();
        // For Same the source is the reference, which is independent of ImageMagick's decoder; for
        // Magick it is the file on disk, decoded with the variant's extra options.
        const img::RgbImage expected = v.compare == Variant::Same ? source : magickDecode(file, v.magick);
        ASSERT_FALSE(expected.isNull());
        EXPECT_LE(maxDifference(ours, expected), v.tolerance);
    }
}
