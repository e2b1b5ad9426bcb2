/*
 * Checks how a picture is cut into tiles, first as plain calculation with SPLIT and
 * GETPARTIALNAME, then as the whole operation with SPLITIMAGE, which loads or takes a picture,
 * writes the tiles and may add a table. The expected sizes follow one rule: whole division gives
 * the size of a tile, and the last column or row takes the remainder as well. Tile positions count
 * from 1, the tile set is indexed by column and then row, while file names carry the row first.
 * Pixels are compared with the source through sameAsSource, both straight from SPLIT and after
 * reading tiles back from disk. Messages are recorded rather than shown, so a failure can be
 * checked by its text.
 */
#include "engine/imagefiles.h"
#include "operations/imagesplit.h"
#include "ops3testing.h"
#include "platform/gui/uiseam.h"

#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstring>

namespace {

// The pixels of the rectangle of the source, as a tile must hold them.
bool sameAsSource(const img::RgbImage &source, const img::RgbImage &tile, int x, int y)
{
    for (int line = 0; line < tile.height(); ++line) {
        // Tile positions count from 1 and pixel() from 0, hence the two subtractions: a tile at x
        // 51, y 1 starts at pixel 50 of row 0. The length is that of the tile's row, so the caller
        // must know that the tile lies inside the source.
        if (std::memcmp(tile.row(line), source.pixel(x - 1, y - 1 + line), tile.rowBytes()) != 0)
            return false;
    }
    return true;
}

// Walks the tiles in order while x and y add up the expected sizes, so each position is checked
// against the sum of the tiles before it.
TEST(Split, TileGeometryAndPixels)
{
    struct Case { int width, height, columns, rows; std::vector<int> widths, heights; };
    // The last entry takes what the division leaves: 640 / 3 is 213, so the third column has 640 -
    // 2 * 213 = 214. The remainder can make it much larger than the others: 20 rows in 7 parts
    // give six of 2 and one of 20 - 12 = 8.
    const Case cases[] = {
        {640, 480, 3, 2, {213, 213, 214}, {240, 240}},
        {101, 51, 2, 2, {50, 51}, {25, 26}},
        {10, 3, 4, 1, {2, 2, 2, 4}, {3}},
        {4, 7, 4, 1, {1, 1, 1, 1}, {7}},      // as many columns as pixels across
        {100, 100, 99, 1, std::vector<int>(98, 1), {100}},
        {5, 20, 1, 7, {5}, {2, 2, 2, 2, 2, 2, 8}},
    };
    for (const Case &c : cases) {
        std::vector<int> widths = c.widths;
        // 100 / 99 is 1, so 98 columns are one pixel wide and the last has 100 - 98 = 2. The table
        // holds the 98 ones and the last width is added here.
        if (c.columns == 99)
            widths.push_back(2);
        const img::RgbImage source = ops3::gradient(c.width, c.height);
        const img::RgbImage before = source;
        const TileSet tiles = SPLIT(source, c.width, c.height, c.columns, c.rows);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.columns << "x" << c.rows);
        // An assertion and not an expectation, because the loops below index by these counts.
        ASSERT_EQ(tiles.size(), size_t(c.columns));
        int x = 1;
        for (int col = 0; col < c.columns; ++col) {
            ASSERT_EQ(tiles[col].size(), size_t(c.rows));
            int y = 1;
            for (int row = 0; row < c.rows; ++row) {
                // The column comes first in the tile set, the reverse of the order in file names.
                const SplitTile &t = tiles[col][row];
                EXPECT_EQ(t.x, x);
                EXPECT_EQ(t.y, y);
                EXPECT_EQ(t.width, widths[col]);
                EXPECT_EQ(t.height, c.heights[row]);
                // The size held in the tile and the size of its image are separate values;
                // sameAsSource goes by the image, so both must agree before it runs.
                ASSERT_EQ(t.image.width(), t.width);
                ASSERT_EQ(t.image.height(), t.height);
                EXPECT_TRUE(sameAsSource(source, t.image, t.x, t.y)) << col << "," << row;
                y += t.height;
            }
            // After the last row y stands one past the picture, so y - 1 equals the height only if
            // the rows cover it exactly. The same holds for x and the width below.
            EXPECT_EQ(y - 1, c.height);
            x += widths[col];
        }
        EXPECT_EQ(x - 1, c.width);
        EXPECT_EQ(source, before);
    }
}

// An empty set is the one answer for every case here, so a caller needs no other sign that there
// is nothing to write.
TEST(Split, NoTilesForOneCellOrTooSmallPictures)
{
    struct Case { int width, height, columns, rows; };
    // A single cell would be the picture itself, and a zero on either side gives no grid. A tile
    // needs at least one pixel each way: 3 pixels cannot hold 4 columns, whereas 4 pixels in 4
    // columns pass in the test above.
    const Case cases[] = {
        {10, 10, 1, 1}, {10, 10, 0, 5}, {10, 10, 5, 0}, {10, 10, 0, 0},
        {3, 20, 4, 2},  // fewer pixels across than columns
        {20, 3, 2, 4},  // fewer pixels down than rows
        {1, 1, 2, 1},
    };
    for (const Case &c : cases) {
        const img::RgbImage source = ops3::gradient(c.width, c.height);
        EXPECT_TRUE(SPLIT(source, c.width, c.height, c.columns, c.rows).empty())
            << c.width << "x" << c.height << " in " << c.columns << "x" << c.rows;
    }
    // Sizes that do not match the picture are not trusted.
    EXPECT_TRUE(SPLIT(ops3::gradient(10, 10), 20, 10, 2, 2).empty());
    // A null picture gives no tiles either, although the stated 10 x 10 would be large enough for
    // 2 x 2.
    EXPECT_TRUE(SPLIT(img::RgbImage(), 10, 10, 2, 2).empty());
}

// Row and column are written with two digits each, row first, and go in front of the extension
// after an underscore. A name without an extension gets the digits at its end with no underscore.
TEST(Split, PartialNames)
{
    struct Case { const char *name; int row, column; const char *result; };
    // The last dot decides, so a.b.tif keeps its first one. A dot in a folder name does not count
    // as an extension, with either kind of slash as separator.
    const Case cases[] = {
        {"D:\\out\\photo.jpg", 1, 12, "D:\\out\\photo_0112.jpg"},
        {"D:\\out\\photo", 1, 12, "D:\\out\\photo0112"},
        {"/out/photo.png", 2, 3, "/out/photo_0203.png"},
        {"/out/photo.png", 10, 99, "/out/photo_1099.png"},
        {"/out/a.b.tif", 1, 2, "/out/a.b_0102.tif"},
        {"/out/my.dir/photo", 1, 1, "/out/my.dir/photo0101"},
        {"C:\\my.dir\\photo", 3, 4, "C:\\my.dir\\photo0304"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GETPARTIALNAME(c.name, c.row, c.column), c.result) << c.name;
}

// Each test works in an empty folder of its own, so written() can be compared as a complete list:
// a file too many fails as well as one too few.
class SplitImage : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QDir::separator();
    }
    QStringList written() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    QString folder;
    gui::RecordingAnswerer answers;
    // Must stay below answers, whose address it takes and which has to outlive it.
    gui::ScopedAnswerer scope{&answers};
};

TEST_F(SplitImage, EditorPictureIsSplitIntoReadableTiles)
{
    const img::RgbImage picture = ops3::gradient(101, 51);
    const img::RgbImage before = picture;
    // The picture is passed in memory, so the source path need not exist. The table switch is
    // false, and the listing below confirms that no table file appears beside the tiles.
    ASSERT_TRUE(SPLITIMAGE("/nowhere/photo.bmp", 2, 2, folder + "photo.png", 4, false, 1, "", "", folder, &picture, 101,
                           51, 0, 0));
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_EQ(picture, before);
    EXPECT_EQ(written(), QStringList({"photo_0101.png", "photo_0102.png", "photo_0201.png", "photo_0202.png"}));

    struct Tile { const char *name; int x, y, width, height; };
    // 101 / 2 is 50 and 51 / 2 is 25, so the second column is 51 wide from x 51 and the second row
    // 26 high from y 26. photo_0102 is row 1, column 2.
    const Tile tiles[] = {{"photo_0101.png", 1, 1, 50, 25}, {"photo_0102.png", 51, 1, 51, 25},
                          {"photo_0201.png", 1, 26, 50, 26}, {"photo_0202.png", 51, 26, 51, 26}};
    for (const Tile &t : tiles) {
        const ops3::Identified id = ops3::identify(folder + t.name);
        EXPECT_EQ(id.format, "PNG") << t.name;
        EXPECT_EQ(id.width, t.width) << t.name;
        EXPECT_EQ(id.height, t.height) << t.name;
        int w = 0;
        int h = 0;
        QString error;
        const img::RgbImage back = CREATERGBFROMFILE(folder + t.name, w, h, error);
        ASSERT_FALSE(back.isNull()) << t.name;
        // PNG keeps pixels exactly, so the tile read back can be compared byte by byte.
        EXPECT_TRUE(sameAsSource(picture, back, t.x, t.y)) << t.name;
    }
}

TEST_F(SplitImage, FileIsLoadedAndJpegOptionsApply)
{
    const QString source = dir.path() + "/source.bmp";
    ASSERT_TRUE(SAVERGB2FILE(ops3::gradient(64, 48), 64, 48, source, 1, 0, 0, 0.0, 256));
    // The tiles get a folder of their own, so that source.bmp does not turn up in the listing.
    QDir(dir.path()).mkdir("out");
    const QString out = dir.path() + "/out/";
    // With a null picture and zero sizes the source file is loaded. The last two arguments are the
    // JPEG quality and the progressive switch, as the check on each tile shows.
    ASSERT_TRUE(SPLITIMAGE(source, 3, 2, out + "source.jpg", 3, false, 1, "", "", out, nullptr, 0, 0, 55, 1));
    EXPECT_TRUE(answers.messages.empty());
    const QStringList names = QDir(out).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(names, QStringList({"source_0101.jpg", "source_0102.jpg", "source_0103.jpg", "source_0201.jpg",
                                  "source_0202.jpg", "source_0203.jpg"}));
    for (const QString &name : names) {
        const ops3::Identified id = ops3::identify(out + name);
        EXPECT_EQ(id.format, "JPEG") << qPrintable(name);
        // 64 / 3 is 21, so the third column has 64 - 42 = 22 pixels. JPEG loses detail, so sizes
        // are compared here and not pixels.
        EXPECT_EQ(id.width, name.endsWith("3.jpg") ? 22 : 21) << qPrintable(name);
        EXPECT_EQ(id.height, 24) << qPrintable(name);
        QByteArray detail;
        // Needs ImageMagick's identify program, which reports the quality and the interlacing
        // found in the file itself.
        ASSERT_EQ(testutil::runProgram("identify", {"-format", "%Q %[interlace]", out + name}, &detail), 0);
        EXPECT_EQ(detail, "55 JPEG") << qPrintable(name); // quality 55, progressive
    }
}

TEST_F(SplitImage, NoPictureOrTooSmallWritesNothing)
{
    struct Case { const char *what; QString path; const img::RgbImage *image; int width, height, columns, rows; const char *message; };
    const img::RgbImage tiny = ops3::gradient(3, 20);
    // A file that cannot be loaded and sizes that disagree with the picture share the same
    // message; the grid being too fine has its own. That text names rows before columns, while the
    // call takes columns first.
    const Case cases[] = {
        {"missing file", dir.path() + "/missing.bmp", nullptr, 0, 0, 2, 2,
         "Unsufficient system memory to complete the operation"},
        {"sizes not the picture's", "x.bmp", &tiny, 30, 20, 2, 2, "Unsufficient system memory to complete the operation"},
        {"too narrow", "x.bmp", &tiny, 3, 20, 4, 2,
         "The image (3 x 20 pixels) is too small to be split in 2 rows and 4 columns"},
    };
    for (const Case &c : cases) {
        answers.clear();
        // A table is asked for each time, so the empty folder below also shows that none is
        // written after a failure.
        EXPECT_FALSE(SPLITIMAGE(c.path, c.columns, c.rows, folder + "x.png", 4, true, 2, "table", "", folder, c.image,
                                c.width, c.height, 0, 0))
            << c.what;
        ASSERT_EQ(answers.messages.size(), 1u) << c.what;
        EXPECT_EQ(answers.messages[0].caption, "Error");
        EXPECT_EQ(answers.messages[0].text, c.message) << c.what;
        // SPLITIMAGE shows its own errors without an owner window, which sets them apart from the
        // boxes of the split dialog.
        EXPECT_EQ(answers.messages[0].owner, nullptr);
        EXPECT_TRUE(written().isEmpty()) << c.what;
    }
}

TEST(SplitImageCursor, BusyWhileWorkingButNotOverAMessage)
{
    // Looks at the cursor at the moment the box would be open, which cannot be seen after the call
    // has returned. Starting with busy as true makes the check fail if no box ever comes.
    struct Answers : gui::RecordingAnswerer {
        bool busy = true;
        int message(const gui::MessageRequest &request) override
        {
            busy = QApplication::overrideCursor() != nullptr;
            // Passing the request on keeps the recording, on which the message count below
            // depends.
            return RecordingAnswerer::message(request);
        }
    } answers;
    gui::ScopedAnswerer scope(&answers);
    QTemporaryDir dir;
    EXPECT_FALSE(SPLITIMAGE(dir.path() + "/missing.bmp", 2, 2, dir.path() + "/x.png", 4, false, 1, "", "",
                            dir.path() + "/", nullptr, 0, 0, 0, 0));
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_FALSE(answers.busy);
    // Override cursors form a stack in Qt, so null means that each one set was also taken back on
    // this failing path.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The image names in the table carry no folder, so the table works when it lies beside the tiles.
// They follow the output name map.bmp, not the source name map.tga.
TEST_F(SplitImage, TableListsTheTilesWritten)
{
    const img::RgbImage picture = ops3::gradient(30, 20);
    ASSERT_TRUE(SPLITIMAGE("/img/map.tga", 3, 1, folder + "map.bmp", 1, true, 2, "table", "Map", folder, &picture, 30,
                           20, 0, 0));
    const QByteArray text = testutil::readFile(folder + "table.txt");
    // The whole text is compared, down to the CR LF line ends. Three columns of 30 / 3 = 10 pixels
    // get 33, 33 and 34 per cent: the last takes the rest so that the sum is 100.
    EXPECT_EQ(text, "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"20%\">\r\n"
                    "<tr>\r\n"
                    "<td width=\"33%\"><img src=\"map_0101.bmp\" width=\"10\" height=\"20\" alt=\"Map\"></td>\r\n"
                    "<td width=\"33%\"><img src=\"map_0102.bmp\" width=\"10\" height=\"20\" alt=\"Map\"></td>\r\n"
                    "<td width=\"34%\"><img src=\"map_0103.bmp\" width=\"10\" height=\"20\" alt=\"Map\"></td>\r\n"
                    "</tr>\r\n"
                    "</table>\r\n");
    for (const char *name : {"map_0101.bmp", "map_0102.bmp", "map_0103.bmp"})
        EXPECT_EQ(ops3::identify(folder + name).format, "BMP3") << name;
}

} // namespace
