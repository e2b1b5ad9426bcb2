// Playing metafile records: shapes, objects, mapping, bitmaps and text land where they should.
#include "platform/imaging/codecs.h"
#include "platform/imaging/lasterror.h"
#include "tests/common/testutil.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

// Builds little-endian data through chained calls; the order of the calls is the order of the
// fields in the file.
class Bytes {
public:
    // Takes an int and keeps the low 16 bits, so negative coordinates and words above 0x7fff both
    // fit: -40 is written as d8 ff.
    Bytes &u16(int v)
    {
        data.append(char(v & 255)).append(char((v >> 8) & 255));
        return *this;
    }
    Bytes &u32(uint32_t v)
    {
        u16(int(v & 0xffff));
        return u16(int(v >> 16));
    }
    Bytes &raw(const QByteArray &bytes)
    {
        data += bytes;
        return *this;
    }
    QByteArray data;
};

// A WMF record: size in words, function, 16-bit parameters.
QByteArray wmfRecord(int function, std::initializer_list<int> params, const QByteArray &tail = {})
{
    Bytes b;
    // Three words are the size itself (two) and the function (one). A record with two parameters
    // is thus 5 words. The tail must have an even number of bytes, as its length is halved to
    // count words.
    b.u32(uint32_t(3 + params.size() + tail.size() / 2)).u16(function);
    for (int p : params)
        b.u16(p);
    return b.raw(tail).data;
}

// Lays out a complete WMF: the 22-byte placeable header, the 18-byte standard header, the given
// records and the closing record of function 0.
QByteArray wmfFile(int width, int height, const QByteArray &records)
{
    Bytes b;
    // The first two words are the placeable key, low word first; the frame is left, top, right,
    // bottom, then the units per inch. At 96 units per inch one unit is one pixel of a 96 dpi
    // picture, so width and height are also the expected size in pixels.
    const int words[10] = {0xcdd7, 0x9ac6, 0, 0, 0, width, height, 96, 0, 0};
    int checksum = 0;
    for (int w : words) {
        // The header's checksum is the exclusive or of its ten words, so it has to be gathered in
        // step with writing them.
        b.u16(w);
        checksum ^= w;
    }
    b.u16(checksum);
    const QByteArray body = records + wmfRecord(0, {});
    // The size field counts words from this header on: its own 9 and the body, without the
    // placeable header before it.
    b.u16(1).u16(9).u16(0x300).u32(uint32_t(9 + body.size() / 2)).u16(4).u32(100).u16(0);
    return b.raw(body).data;
}

// Unlike WMF, an EMF record gives its size in bytes, and the count includes the 8 bytes of type
// and size: two parameters make 16.
QByteArray emfRecord(uint32_t type, std::initializer_list<int32_t> params, const QByteArray &tail = {})
{
    Bytes b;
    b.u32(type).u32(uint32_t(8 + params.size() * 4 + size_t(tail.size())));
    for (int32_t p : params)
        b.u32(uint32_t(p));
    return b.raw(tail).data;
}

// Lays out a complete EMF: an 88-byte header, the given records and the end record. Total size and
// frame are derived here, so callers pass only drawing records.
QByteArray emfFile(int width, int height, const QByteArray &records)
{
    const QByteArray eof = emfRecord(14, {0, 16, 20});
    Bytes b;
    // The bounds are inclusive, hence the - 1: a width of 100 spans 0 to 99.
    b.u32(1).u32(88).u32(0).u32(0).u32(uint32_t(width - 1)).u32(uint32_t(height - 1));
    // The frame is in 0.01 mm, 2540 to the inch: 100 pixels at 96 dpi become 2645.
    b.u32(0).u32(0).u32(uint32_t(width * 2540 / 96)).u32(uint32_t(height * 2540 / 96));
    b.u32(0x464d4520).u32(0x10000).u32(uint32_t(88 + records.size() + eof.size())).u32(3).u16(4).u16(0);
    // The device has 1920 pixels on 508 mm, which is 96 dpi, so one device unit in the records is
    // one pixel of the picture.
    b.u32(0).u32(0).u32(0).u32(1920).u32(1080).u32(508).u32(286);
    return b.raw(records).raw(eof).data;
}

// Transform records hold floats in 32-bit fields, so the bits are copied, not the value converted:
// 2.0f gives 0x40000000, where a cast would give 2.
uint32_t floatBits(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

// WMF and EMF take the same call, so the reader has to tell them apart by their bytes.
img::RgbImage play(const QByteArray &bytes)
{
    img::Source source = img::ISOpenMemorySource(bytes);
    return img::ISReadMetafileToRGB(source);
}

void expectColour(const img::RgbImage &image, int x, int y, int r, int g, int b, const char *what)
{
    const uint8_t *p = image.pixel(x, y);
    EXPECT_EQ(p[0], r) << what << " at " << x << "," << y;
    EXPECT_EQ(p[1], g) << what << " at " << x << "," << y;
    EXPECT_EQ(p[2], b) << what << " at " << x << "," << y;
}

// For lines, curves and text whose exact pixels are not fixed by the test. The right and bottom
// limits are excluded, and only the first channel is looked at, so pure blue or green would count
// as dark too.
bool anyDark(const img::RgbImage &image, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (image.pixel(x, y)[0] < 100)
                return true;
    return false;
}

} // namespace

// Draws in a 400 x 200 window on 200 x 100 pixels, so every unit is half a pixel. WMF create
// records carry no index: a new object takes the lowest free slot, and the arrows in the remarks
// below give the slot that later select records rely on. Most parameters come in reverse, y before
// x.
static QByteArray drawingWmf()
{
    QByteArray r;
    r += wmfRecord(0x020b, {0, 0});        // window origin
    r += wmfRecord(0x020c, {200, 400});    // window of 400 x 200 on a 200 x 100 picture
    // The colour is 0x00bbggrr split into low and high word: 0x00ff then 0 is red, 0xff00 then 0
    // is green, 0 then 0x00ff is blue.
    r += wmfRecord(0x02fc, {0, 0x00ff, 0x0000, 0}); // red brush -> 0
    r += wmfRecord(0x02fa, {5, 0, 0, 0, 0});        // null pen -> 1
    r += wmfRecord(0x012d, {0});
    r += wmfRecord(0x012d, {1});
    r += wmfRecord(0x041b, {100, 100, 20, 20});     // rectangle: bottom, right, top, left
    r += wmfRecord(0x02fc, {0, 0x0000, 0x00ff, 0}); // blue brush -> 2
    r += wmfRecord(0x012d, {2});
    r += wmfRecord(0x0418, {180, 380, 100, 220});   // ellipse
    // If the freed slot were not reused, the green brush would become 3, and the select records
    // for it, the black pen and the font would pick the wrong objects.
    r += wmfRecord(0x01f0, {0});                    // the red brush goes; its slot is reused
    r += wmfRecord(0x02fc, {0, 0xff00, 0x0000, 0}); // green brush -> 0
    r += wmfRecord(0x012d, {0});
    // After the count the points are plain x, y pairs, unlike the reversed parameters of the
    // rectangle.
    r += wmfRecord(0x0324, {3, 220, 10, 380, 10, 300, 90}); // polygon
    r += wmfRecord(0x02fa, {0, 2, 0, 0, 0});        // black pen 2 units wide -> 3
    r += wmfRecord(0x012d, {3});
    r += wmfRecord(0x0214, {190, 0});               // move to (0, 190)
    r += wmfRecord(0x0213, {190, 400});             // line to (400, 190)
    r += wmfRecord(0x0325, {2, 10, 120, 10, 180});  // polyline down the left
    r += wmfRecord(0x0102, {1});                    // transparent text background
    r += wmfRecord(0x02fb, {-40, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0}); // 40-unit bold font -> 4
    r += wmfRecord(0x012d, {4});
    // The string lies between its length and the position, which is why both go into the tail; two
    // letters fill one word, so no padding is needed.
    r += wmfRecord(0x0521, {2}, QByteArray("Hi") + Bytes().u16(120).u16(40).data); // text at (40, 120)
    r += wmfRecord(0x9999, {1, 2, 3});              // unknown: skipped
    return wmfFile(200, 100, r);
}

TEST(Metafile, WmfShapesObjectsAndWindowMapping)
{
    const img::RgbImage image = play(drawingWmf());
    ASSERT_FALSE(image.isNull()) << img::ISGetLastError();
    ASSERT_EQ(image.width(), 200);
    ASSERT_EQ(image.height(), 100);
    // The probes are picture pixels, half the units of the records: (30, 30) is (60, 60), inside
    // the rectangle from 20 to 100.
    expectColour(image, 30, 30, 255, 0, 0, "rectangle");
    expectColour(image, 150, 70, 0, 0, 255, "ellipse");
    expectColour(image, 150, 12, 0, 255, 0, "polygon");
    expectColour(image, 100, 95, 0, 0, 0, "line");
    expectColour(image, 5, 75, 0, 0, 0, "polyline");
    expectColour(image, 3, 3, 255, 255, 255, "background");
    expectColour(image, 195, 5, 255, 255, 255, "outside the ellipse and polygon");
    // The text starts at (20, 60) in pixels and is about 20 high. Its glyphs depend on the font
    // found, so any dark pixel in the area will do.
    EXPECT_TRUE(anyDark(image, 20, 60, 60, 85)) << "text";
}

static QByteArray drawingEmf()
{
    QByteArray r;
    r += emfRecord(39, {1, 0, 0x0000ff, 0});                 // red brush in slot 1
    r += emfRecord(37, {1});
    // The high bit marks a stock object instead of a slot. Without this the default black pen
    // would outline the shapes.
    r += emfRecord(37, {int32_t(0x80000008)});               // stock null pen
    r += emfRecord(43, {10, 10, 30, 30});                    // rectangle
    // The matrix is m11, m12, m21, m22, dx, dy; only the two scale entries are set.
    r += emfRecord(35, {int32_t(floatBits(2)), 0, 0, int32_t(floatBits(2)), 0, 0}); // world scale 2
    r += emfRecord(43, {20, 5, 30, 10});                     // lands on 40..60 x 10..20
    // Mode 1 resets the transform, so the six matrix values before it are ignored.
    r += emfRecord(36, {0, 0, 0, 0, 0, 0, 1});               // back to identity
    // A 2 x 2 bottom-up DIB: bottom row blue, green; top row yellow, cyan.
    Bytes dib;
    dib.u32(40).u32(2).u32(2).u16(1).u16(24).u32(0).u32(16).u32(0).u32(0).u32(0).u32(0);
    // Each pixel is stored blue, green, red, and each row of 6 bytes is padded to 8, a multiple of
    // four. ff0000 is therefore blue, and the two rows make the 16 bytes announced in the header.
    const QByteArray bits = QByteArray::fromHex("ff0000" "00ff00" "0000" "00ffff" "ffff00" "0000");
    Bytes stretch;
    stretch.u32(70).u32(0).u32(89).u32(19);                  // bounds
    stretch.u32(70).u32(0).u32(0).u32(0).u32(2).u32(2);      // dest x, y; src x, y, w, h
    // Offsets count from the start of the record: 8 bytes of type and size and 72 of fields put
    // the bitmap header at 80, and its 40 bytes put the pixels at 120. The target is 20 x 20, so
    // each source pixel covers a 10 x 10 block, which the probes hit in the middle.
    stretch.u32(80).u32(40).u32(120).u32(uint32_t(bits.size())).u32(0).u32(0x00cc0020).u32(20).u32(20);
    r += Bytes().u32(81).u32(uint32_t(8 + stretch.data.size() + 40 + bits.size())).raw(stretch.data).raw(dib.data).raw(bits).data;
    r += emfRecord(39, {2, 0, 0x00ff00, 0});                 // green brush in slot 2
    r += emfRecord(37, {2});
    // The size is 8 for type and size, 16 of bounds, 4 of count and 12 for three points of two
    // 16-bit values.
    r += Bytes().u32(86).u32(8 + 16 + 4 + 12).u32(0).u32(0).u32(20).u32(49).u32(3).u16(0).u16(40).u16(20).u16(40).u16(10).u16(49).data;
    r += emfRecord(999, {1, 2});                             // unknown: skipped
    return emfFile(100, 50, r);
}

TEST(Metafile, EmfShapesTransformsAndBitmaps)
{
    const img::RgbImage image = play(drawingEmf());
    ASSERT_FALSE(image.isNull()) << img::ISGetLastError();
    ASSERT_EQ(image.width(), 100);
    ASSERT_EQ(image.height(), 50);
    expectColour(image, 20, 20, 255, 0, 0, "rectangle");
    expectColour(image, 50, 15, 255, 0, 0, "scaled rectangle");
    expectColour(image, 35, 15, 255, 255, 255, "between the rectangles");
    expectColour(image, 75, 5, 255, 255, 0, "bitmap top left");
    expectColour(image, 85, 5, 0, 255, 255, "bitmap top right");
    expectColour(image, 75, 15, 0, 0, 255, "bitmap bottom left");
    expectColour(image, 85, 15, 0, 255, 0, "bitmap bottom right");
    expectColour(image, 10, 44, 0, 255, 0, "polygon");
    expectColour(image, 95, 45, 255, 255, 255, "background");
}

TEST(Metafile, PlainWmfTakesItsSizeFromTheWindow)
{
    // Window extents also come y first: 30 high, 60 wide.
    QByteArray r = wmfRecord(0x020b, {0, 0}) + wmfRecord(0x020c, {30, 60}) + wmfRecord(0x02fc, {0, 0, 0, 0})
                   + wmfRecord(0x012d, {0}) + wmfRecord(0x041b, {30, 60, 0, 0});
    // The header dropped is ten words and their checksum, 22 bytes. Only the window records are
    // left to give the size.
    QByteArray file = wmfFile(60, 30, r).mid(22); // drop the placeable header
    const img::RgbImage image = play(file);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 60);
    EXPECT_EQ(image.height(), 30);
    expectColour(image, 30, 15, 0, 0, 0, "filled");
    // Without a window there is no size to play at.
    EXPECT_TRUE(play(wmfFile(60, 30, wmfRecord(0x041b, {30, 60, 0, 0})).mid(22)).isNull());
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADWMF);
}

TEST(Metafile, ReadByPathAsTheEngineCallsIt)
{
    QTemporaryDir dir;
    const img::RgbImage image = img::RgbImage::filled(12, 8, 10, 200, 30);
    for (int kind : {7, 8}) {
        img::Dest dest = img::ISOpenMemoryDest();
        ASSERT_TRUE(kind == 7 ? img::ISWriteRGBToWMF(dest, image, 1) : img::ISWriteRGBToEMF(dest, image));
        const QString path = QDir(dir.path()).filePath(kind == 7 ? QStringLiteral("a.wmf") : QStringLiteral("a.emf"));
        ASSERT_TRUE(testutil::writeFile(path, dest.bytes()));
        EXPECT_TRUE(img::ISReadMetafileToRGB(path) == image) << kind;
    }
    // A file that cannot be opened has its own code, distinct from the one for damaged content.
    EXPECT_TRUE(img::ISReadMetafileToRGB(QStringLiteral("/no/such.wmf")).isNull());
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_FILEOPEN);
}

TEST(Metafile, DamagedRecordsAreSurvived)
{
    std::mt19937 random(77);
    for (const QByteArray &original : {drawingWmf(), drawingEmf()}) {
        // The odd step makes cuts fall both between and inside 16-bit words, starting with an
        // empty file.
        for (int cut = 0; cut < original.size(); cut += 7) {
            img::ISClearLastError();
            // A picture made from the records before the damage is accepted; only a null one has
            // to explain itself with a code.
            if (play(original.left(cut)).isNull()) {
                EXPECT_NE(img::ISGetLastError(), 0) << cut;
            }
        }
        for (int round = 0; round < 400; ++round) {
            QByteArray bytes = original;
            // The limit is drawn again before each pass, so a round writes at least one byte and
            // at most four.
            for (int c = 0; c < 1 + int(random() % 4); ++c)
                bytes[qsizetype(random() % uint32_t(bytes.size()))] = char(random() % 256);
            img::ISClearLastError();
            if (play(bytes).isNull()) {
                EXPECT_NE(img::ISGetLastError(), 0) << round;
            }
        }
    }
}

namespace {

// An EMF as a drawing program at 1200 dpi writes it: bounds and records in device pixels of
// the reference device, frame in 0.01 mm.
QByteArray emfAt1200Dpi(int frameW, int frameH, const QByteArray &records)
{
    const QByteArray eof = emfRecord(14, {0, 16, 20});
    const double pxPerMm = 1200 / 25.4;
    // Converts the frame to device pixels: 8500 is 85 mm, and at 47.24 pixels per millimetre that
    // is 4015 after truncation.
    const int devW = int(frameW / 100.0 * pxPerMm), devH = int(frameH / 100.0 * pxPerMm);
    Bytes b;
    b.u32(1).u32(88).u32(0).u32(0).u32(uint32_t(devW - 1)).u32(uint32_t(devH - 1));
    b.u32(0).u32(0).u32(uint32_t(frameW - 1)).u32(uint32_t(frameH - 1));
    b.u32(0x464d4520).u32(0x10000).u32(uint32_t(88 + records.size() + eof.size())).u32(3).u16(4).u16(0);
    // Reference device: 10000 x 8000 pixels on 211.67 x 169.33 mm (1200 dpi).
    b.u32(0).u32(0).u32(0).u32(10000).u32(8000).u32(212).u32(169);
    return b.raw(records).raw(eof).data;
}

} // namespace

TEST(Metafile, EmfTakesItsSizeFromTheFrameAt96Dpi)
{
    // 85 x 64 mm: 321 x 242 at 96 dpi, however many device pixels its bounds span.
    QByteArray r;
    r += emfRecord(39, {1, 0, 0xff0000, 0}); // blue brush
    r += emfRecord(37, {1});
    r += emfRecord(37, {int32_t(0x80000008)});
    // The right half of the frame in device pixels (1200 dpi: 47.24 a millimetre).
    r += emfRecord(43, {2008, 0, 4016, 3024});
    const img::RgbImage image = play(emfAt1200Dpi(8500, 6400, r));
    ASSERT_FALSE(image.isNull()) << img::ISGetLastError();
    // 85 mm is about 321.2 pixels and 64 mm about 241.9, so the size is rounded and not cut off.
    EXPECT_EQ(image.width(), 321);
    EXPECT_EQ(image.height(), 242);
    // Device pixels are scaled onto the picture by the device's own resolution.
    const double scale = 212.0 / 10000 * 96 / 25.4;
    expectColour(image, int(2008 * scale) + 3, 120, 0, 0, 255, "right half");
    expectColour(image, int(2008 * scale) - 3, 120, 255, 255, 255, "left half");
}

TEST(Metafile, ExtendedPenTakesStyleWidthAndColourFromTheirFields)
{
    // EXTCREATEPEN: index, bitmap offset and size, bits offset and size, then the pen:
    // style, width, brush style, colour, hatch, entries.
    const int32_t geometricFlat = 0x00010000 | 0x0200; // PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_SOLID
    const struct { const char *name; int32_t style; int32_t width; int32_t brushStyle; bool drawn; } pens[] = {
        {"geometric 2 mm", geometricFlat, 94, 0, true},
        {"cosmetic", 0, 94, 0, true},         // always one pixel: the width field is ignored
        {"null brush", geometricFlat, 94, 1, false},
        {"null style", geometricFlat | 5, 94, 0, false},
    };
    for (const auto &pen : pens) {
        QByteArray r;
        r += emfRecord(95, {1, 0, 0, 0, 0, pen.style, pen.width, pen.brushStyle, 0x0000ff, 0, 0});
        r += emfRecord(37, {1});
        // The size is 8 for type and size, 16 of bounds, 4 of count and 8 for two 16-bit points.
        r += Bytes().u32(87).u32(8 + 16 + 4 + 8).u32(0).u32(0).u32(4016).u32(3024).u32(2)
                 .u16(0).u16(1512).u16(4000).u16(1512).data; // POLYLINE16 across the middle
        const img::RgbImage image = play(emfAt1200Dpi(8500, 6400, r));
        ASSERT_FALSE(image.isNull()) << pen.name;
        // Nothing but the line: the picture's corners stay white.
        expectColour(image, 5, 5, 255, 255, 255, pen.name);
        expectColour(image, 300, 230, 255, 255, 255, pen.name);
        // The vertical scale comes from the device's height, 169 mm for 8000 pixels, and differs
        // slightly from the horizontal one. 1512 lands at about 120.7.
        const int mid = int(1512 * (169.0 / 8000 * 96 / 25.4));
        const uint8_t *onLine = image.pixel(150, mid);
        if (pen.drawn) {
            EXPECT_EQ(onLine[0], 255) << pen.name;
            EXPECT_EQ(onLine[1], 0) << pen.name;
        } else {
            // Red is 255 both on the red line and on white, so green is the channel that tells
            // them apart.
            EXPECT_EQ(onLine[1], 255) << pen.name;
        }
        // 94 device pixels are 2 mm, about 7.5 pixels of the picture; a cosmetic pen is one.
        const uint8_t *below = image.pixel(150, mid + 3);
        // Half of 7.5 pixels is 3.75, so a wide line centred at 120.7 reaches about 124.5 and
        // covers the row three below. A one-pixel line does not, and neither does a pen that draws
        // nothing.
        const bool wide = below[1] == 0;
        EXPECT_EQ(wide, pen.drawn && pen.style != 0) << pen.name;
    }
}

namespace {

constexpr int32_t nullPen = int32_t(0x80000008), blackPen = int32_t(0x80000007);
// The red component is the lowest byte, so these read backwards compared with the usual RGB
// notation.
constexpr int32_t red = 0x0000ff, blue = 0xff0000;

// Makes the brush in slot 1 and selects it together with the null pen, so that no outline touches
// the probes. A second brush in the same drawing needs another slot, as the region case shows with
// 2.
QByteArray solidBrush(int32_t colour)
{
    return emfRecord(39, {1, 0, colour, 0}) + emfRecord(37, {1}) + emfRecord(37, {nullPen});
}

// Covers the whole 100 x 50 picture, so that what stays white is the work of the clip, path or
// drawing mode under test.
QByteArray wholeRect()
{
    return emfRecord(43, {0, 0, 100, 50});
}

// Moves, draws three sides and closes the figure as the fourth. Between the begin and end path
// records (59 and 60) this adds to the path and draws nothing yet.
QByteArray square(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    return emfRecord(27, {x0, y0}) + emfRecord(54, {x1, y0}) + emfRecord(54, {x1, y1}) + emfRecord(54, {x0, y1})
           + emfRecord(61, {});
}

// The region data takes 48 bytes: a 32-byte header with one rectangle of 16 bytes and its bounds,
// then the rectangle itself. Mode 5 replaces the clip and mode 4 subtracts from it; mode 5 with no
// data, as used further down, removes the clip.
QByteArray region(int32_t mode, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    return emfRecord(75, {48, mode, 32, 1, 1, 16, x0, y0, x1, y1, x0, y0, x1, y1});
}

// Tells without failing a test, since the fill check below counts pixels of several colours.
bool isColour(const img::RgbImage &image, int x, int y, int r, int g, int b)
{
    const uint8_t *p = image.pixel(x, y);
    return p[0] == r && p[1] == g && p[2] == b;
}

} // namespace

TEST(Metafile, EmfPathsArcsClippingAndBrushes)
{
    // 2x2 bottom-up DIB pattern: red and blue checks.
    Bytes dib;
    dib.u32(40).u32(2).u32(2).u16(1).u16(24).u32(0).u32(16).u32(0).u32(0).u32(0).u32(0);
    const QByteArray checks = QByteArray::fromHex("0000ff" "ff0000" "0000" "ff0000" "0000ff" "0000");
    // Offsets from the record's start: 8 + 24 bytes of fields put the bitmap header at 32 and the
    // pixels at 72.
    const QByteArray patternBrush = Bytes().u32(94).u32(8 + 24 + 40 + 16).u32(1).u32(0).u32(32).u32(40).u32(72).u32(16)
                                        .raw(dib.data).raw(checks).data;
    struct Probe {
        int x, y, r, g, b;
    };
    // Pies and chord share a circle of radius 15 around (25, 25), from (40, 25) to (25, 10).
    // Counter-clockwise this is the upper right quarter with (32, 18); clockwise it is the other
    // three. The chord's straight edge is where x - y = 15: (35, 15) gives 20 and is filled, (27,
    // 23) gives 4 and stays white although a pie would cover it.
    const struct {
        const char *name;
        QByteArray records;
        std::vector<Probe> probes;
    } cases[] = {
        {"path filled at its end, not before", solidBrush(red) + emfRecord(59, {}) + square(10, 10, 40, 40) + emfRecord(60, {})
             + emfRecord(62, {0, 0, 100, 50}),
         {{25, 25, 255, 0, 0}, {45, 25, 255, 255, 255}}},
        {"aborted path draws nothing", solidBrush(red) + emfRecord(59, {}) + wholeRect() + emfRecord(60, {}) + emfRecord(68, {}),
         {{50, 25, 255, 255, 255}}},
        {"stroked path is an outline", emfRecord(37, {blackPen}) + emfRecord(59, {}) + square(10, 10, 40, 40) + emfRecord(60, {})
             + emfRecord(64, {0, 0, 100, 50}),
         {{25, 10, 0, 0, 0}, {25, 25, 255, 255, 255}}},
        {"path as the clip", emfRecord(59, {}) + square(0, 0, 30, 50) + emfRecord(60, {}) + emfRecord(67, {5}) + solidBrush(red)
             + wholeRect(),
         {{15, 25, 255, 0, 0}, {60, 25, 255, 255, 255}}},
        {"pie counter-clockwise from 3 to 12 o'clock", solidBrush(red) + emfRecord(47, {10, 10, 40, 40, 40, 25, 25, 10}),
         {{32, 18, 255, 0, 0}, {18, 32, 255, 255, 255}, {18, 18, 255, 255, 255}}},
        {"pie clockwise", solidBrush(red) + emfRecord(57, {2}) + emfRecord(47, {10, 10, 40, 40, 40, 25, 25, 10}),
         {{32, 18, 255, 255, 255}, {18, 32, 255, 0, 0}, {18, 18, 255, 0, 0}}},
        {"chord is the segment", solidBrush(red) + emfRecord(46, {10, 10, 40, 40, 40, 25, 25, 10}),
         {{35, 15, 255, 0, 0}, {27, 23, 255, 255, 255}}},
        {"intersect clip", emfRecord(30, {0, 0, 50, 50}) + solidBrush(red) + wholeRect(),
         {{25, 25, 255, 0, 0}, {75, 25, 255, 255, 255}}},
        {"exclude clip", emfRecord(29, {40, 0, 60, 50}) + solidBrush(red) + wholeRect(),
         {{50, 25, 255, 255, 255}, {20, 25, 255, 0, 0}, {80, 25, 255, 0, 0}}},
        {"restored state drops the clip", emfRecord(33, {}) + emfRecord(30, {0, 0, 10, 10}) + emfRecord(34, {-1})
             + solidBrush(red) + wholeRect(),
         {{50, 25, 255, 0, 0}}},
        {"region clip, then none", region(5, 0, 0, 30, 50) + solidBrush(red) + wholeRect() + emfRecord(75, {0, 5})
             + emfRecord(39, {2, 0, blue, 0}) + emfRecord(37, {2}) + emfRecord(43, {50, 0, 100, 50}),
         {{15, 25, 255, 0, 0}, {40, 25, 255, 255, 255}, {75, 25, 0, 0, 255}}},
        {"region difference", region(5, 0, 0, 60, 50) + region(4, 20, 0, 40, 50) + solidBrush(red) + wholeRect(),
         {{10, 25, 255, 0, 0}, {30, 25, 255, 255, 255}, {50, 25, 255, 0, 0}, {80, 25, 255, 255, 255}}},
        {"no-operation mode draws nothing", emfRecord(20, {11}) + solidBrush(red) + wholeRect(), {{50, 25, 255, 255, 255}}},
        {"black mode draws black", emfRecord(20, {1}) + solidBrush(red) + wholeRect(), {{50, 25, 0, 0, 0}}},
        {"Bézier is a curve, not its control polygon",
         emfRecord(37, {blackPen}) + Bytes().u32(85).u32(8 + 16 + 4 + 16).u32(0).u32(0).u32(100).u32(50).u32(4)
                                         .u16(10).u16(40).u16(10).u16(0).u16(90).u16(0).u16(90).u16(40).data,
         {{50, 0, 255, 255, 255}, {50, 20, 255, 255, 255}}},
    };
    for (const auto &c : cases) {
        const img::RgbImage image = play(emfFile(100, 50, c.records));
        ASSERT_FALSE(image.isNull()) << c.name;
        for (const Probe &p : c.probes)
            expectColour(image, p.x, p.y, p.r, p.g, p.b, c.name);
    }

    // The curve's top (t = 1/2) is at y = 10: something dark near it.
    const img::RgbImage curve = play(emfFile(100, 50, cases[14].records));
    // Index 14 is the Bézier case, the last of the table, so a case inserted before it moves the
    // number. At t = 1/2 the end points weigh 1/8 each and the inner ones 3/8: y is 40/8 + 40/8 =
    // 10, x is 50.
    EXPECT_TRUE(anyDark(curve, 48, 8, 53, 13));

    // Hatches: lines in the brush colour on the background colour when opaque, on the picture
    // when transparent. Patterns tile the bitmap.
    const struct { const char *name; QByteArray records; bool blueGaps; bool whiteGaps; } fills[] = {
        {"opaque hatch", emfRecord(25, {blue}) + emfRecord(18, {2}) + emfRecord(39, {1, 2, red, 4}) + emfRecord(37, {1})
             + emfRecord(37, {nullPen}) + wholeRect(), true, false},
        {"transparent hatch", emfRecord(25, {blue}) + emfRecord(18, {1}) + emfRecord(39, {1, 2, red, 4}) + emfRecord(37, {1})
             + emfRecord(37, {nullPen}) + wholeRect(), false, true},
        {"pattern brush", patternBrush + emfRecord(37, {1}) + emfRecord(37, {nullPen}) + wholeRect(), true, false},
    };
    for (const auto &f : fills) {
        const img::RgbImage image = play(emfFile(100, 50, f.records));
        ASSERT_FALSE(image.isNull()) << f.name;
        // Pixels are counted because the phase of the hatch or tile is not fixed here. The 5-pixel
        // margin leaves 90 x 40 = 3600 of them.
        int reds = 0, blues = 0, whites = 0, others = 0;
        for (int y = 5; y < 45; ++y)
            for (int x = 5; x < 95; ++x) {
                if (isColour(image, x, y, 255, 0, 0))
                    ++reds;
                else if (isColour(image, x, y, 0, 0, 255))
                    ++blues;
                else if (isColour(image, x, y, 255, 255, 255))
                    ++whites;
                else
                    ++others;
            }
        EXPECT_GT(reds, 100) << f.name;
        EXPECT_EQ(blues > 100, f.blueGaps) << f.name;
        EXPECT_EQ(whites > 100, f.whiteGaps) << f.name;
        // No blended colours at all: hatch lines and tiles must be drawn without smoothing.
        EXPECT_EQ(others, 0) << f.name;
    }
}

TEST(Metafile, WmfArcsAndClipRectangles)
{
    const QByteArray brush = wmfRecord(0x02fc, {0, 0x00ff, 0x0000, 0}) + wmfRecord(0x012d, {0}); // red brush, object 0
    const QByteArray noPen = wmfRecord(0x02fa, {5, 0, 0, 0, 0}) + wmfRecord(0x012d, {1});       // null pen, object 1
    // PIE: end y, x; start y, x; bottom, right, top, left.
    const img::RgbImage pie = play(wmfFile(100, 50, brush + noPen + wmfRecord(0x081a, {10, 25, 25, 40, 40, 40, 10, 10})));
    ASSERT_FALSE(pie.isNull());
    // The same arc as the EMF pie, so the same two probes tell the upper right quarter from the
    // rest.
    expectColour(pie, 32, 18, 255, 0, 0, "wmf pie");
    expectColour(pie, 18, 32, 255, 255, 255, "wmf pie");
    // INTERSECTCLIPRECT, EXCLUDECLIPRECT: bottom, right, top, left.
    const QByteArray clipped = brush + noPen + wmfRecord(0x0416, {50, 60, 0, 0}) + wmfRecord(0x0415, {50, 30, 0, 20})
                               + wmfRecord(0x041b, {50, 100, 0, 0});
    const img::RgbImage image = play(wmfFile(100, 50, clipped));
    ASSERT_FALSE(image.isNull());
    // The clip keeps 0 to 60 without 20 to 30, while the rectangle spans the full 100, so each
    // probe lies in a differently treated part.
    expectColour(image, 10, 25, 255, 0, 0, "inside the clip");
    expectColour(image, 25, 25, 255, 255, 255, "excluded");
    expectColour(image, 80, 25, 255, 255, 255, "outside the clip");
}

// Records are found by their whole number: one that shares the low byte (WMF) or the remainder
// (EMF) of a played record is skipped, not taken for it.
TEST(Metafile, RecordsAreKnownByTheirWholeNumber)
{
    // Each pair differs only in the number of the last record. The drawn one proves that pen,
    // start and end point are right, so an empty picture from its twin can only be due to the
    // number.
    const struct {
        const char *what;
        QByteArray file;
        bool drawn;
    } cases[] = {
        {"WMF line",
         wmfFile(100, 100, wmfRecord(0x02fa, {0, 9, 0, 0, 0}) + wmfRecord(0x012d, {0}) + wmfRecord(0x0214, {50, 0})
                               + wmfRecord(0x0213, {50, 100})),
         true},
        {"WMF 0x0313", // LINETO is 0x0213
         wmfFile(100, 100, wmfRecord(0x02fa, {0, 9, 0, 0, 0}) + wmfRecord(0x012d, {0}) + wmfRecord(0x0214, {50, 0})
                               + wmfRecord(0x0313, {50, 100})),
         false},
        {"EMF line",
         emfFile(100, 100, emfRecord(38, {1, 0, 9, 0, 0}) + emfRecord(37, {1}) + emfRecord(27, {0, 50})
                               + emfRecord(54, {100, 50})),
         true},
        {"EMF 182", // LINETO is 54 = 182 - 128
         emfFile(100, 100, emfRecord(38, {1, 0, 9, 0, 0}) + emfRecord(37, {1}) + emfRecord(27, {0, 50})
                               + emfRecord(182, {100, 50})),
         false},
    };
    for (const auto &c : cases) {
        const img::RgbImage image = play(c.file);
        ASSERT_FALSE(image.isNull()) << c.what;
        // The line runs at y = 50 and is 9 units wide, so the middle of it crosses this area.
        EXPECT_EQ(anyDark(image, 40, 45, 60, 55), c.drawn) << c.what;
    }
}
