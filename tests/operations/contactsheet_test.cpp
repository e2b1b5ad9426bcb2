/*
 * Checks how pictures are laid out in a grid of cells and written as numbered sheet files. The
 * layout is tested as plain arithmetic first, and the later tests then use that same calculation
 * to find the pixels to probe in finished sheets. Those tests write small one-colour pictures into
 * a temporary folder, run CONTACTSHEET with a positional list of options, and read the resulting
 * files back. Sources and sheets lie in separate folders, so listing the sheet folder shows
 * exactly what a run produced. The last tests cover unreadable pictures, options that are refused
 * and a folder that does not exist.
 */
#include "engine/imagefiles.h"
#include "operations/contactsheet.h"
#include "ops3testing.h"
#include "platform/gui/uiseam.h"

#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace ContactSheetOption;

// The dialog's start values, with BMP sheets so that pixels can be compared exactly.
rt::Value startOptions(const QString &folder)
{
    // The options are told apart by place alone, so the order here must match the
    // ContactSheetOption constants with which the tests change single entries. The 1 after the
    // sheet size is the format: it gives .bmp files, while 3 gives .jpg and 4 gives .png in the
    // tests below.
    return rt::Value::array({640, 480, 1, folder, "CSheet", 80, 80, 10, 10, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0});
}

// Equality lets EXPECT_EQ compare two colours, and the stream operator below makes a failure print
// the three numbers. That operator must stay in the namespace of Colour for GoogleTest to find it.
struct Colour {
    int r, g, b;
    bool operator==(const Colour &o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream &operator<<(std::ostream &os, const Colour &c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

Colour at(const img::RgbImage &image, int x, int y)
{
    // The coordinates are passed on unchecked, so callers have to stay inside the picture.
    const uint8_t *p = image.pixel(x, y);
    return {p[0], p[1], p[2]};
}

img::RgbImage load(const QString &path)
{
    // Size and error text are required by the call but dropped here, so a failed load shows only
    // in the returned image.
    int w = 0;
    int h = 0;
    QString error;
    return CREATERGBFROMFILE(path, w, h, error);
}

TEST(ContactSheetLayout, DerivedValues)
{
    struct Case { int sw, sh, tw, th, hs, vs, border; int cw, ch, columns, rows, left, top, pw, ph; };
    // In the first row a cell and its spacing take 90, so 640 / 90 gives 7 columns and 480 / 90
    // gives 5 rows. The columns fill 7 * 80 + 6 * 10 = 620, and half of the remaining 20 is the
    // left margin; at 641 the half of 21 is rounded down to 10. A border of 5 widens the cell to
    // 90 and narrows the picture to 70. Spacing counts for the last column too, so 600 + 50 finds
    // no place in 640.
    const Case cases[] = {
        {640, 480, 80, 80, 10, 10, 0, 80, 80, 7, 5, 10, 20, 80, 80},
        {640, 480, 80, 80, 10, 10, 5, 90, 90, 6, 4, 25, 45, 70, 70},
        {641, 480, 80, 80, 10, 10, 0, 80, 80, 7, 5, 10, 20, 80, 80},
        {640, 480, 600, 80, 50, 10, 0, 600, 80, 0, 5, 0, 20, 600, 80},
        {2000, 1500, 100, 50, 0, 0, 0, 100, 50, 20, 30, 0, 0, 100, 50},
        {640, 480, 80, 80, 10, 10, 40, 160, 160, 3, 2, 70, 75, 0, 0},
    };
    for (const Case &c : cases) {
        const ContactSheetLayout l = contactSheetLayout(c.sw, c.sh, c.tw, c.th, c.hs, c.vs, c.border);
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " thumbs " << c.tw << "x" << c.th << " border " << c.border);
        EXPECT_EQ(l.cellWidth, c.cw);
        EXPECT_EQ(l.cellHeight, c.ch);
        EXPECT_EQ(l.columns, c.columns);
        EXPECT_EQ(l.rows, c.rows);
        // Without a column there is nothing to centre, so the margin is left unchecked.
        if (c.columns > 0) {
            EXPECT_EQ(l.leftMargin, c.left);
        }
        EXPECT_EQ(l.topMargin, c.top);
        EXPECT_EQ(l.pictureWidth, c.pw);
        EXPECT_EQ(l.pictureHeight, c.ph);
        EXPECT_EQ(l.usable(), c.columns > 0 && c.rows > 0 && c.pw > 0);
    }
    const ContactSheetLayout start = contactSheetLayout(640, 480, 80, 80, 10, 10, 0);
    EXPECT_EQ(start.cellsPerSheet(), 35);
    EXPECT_EQ(start.cellOrigin(1, 1), QPoint(10, 20));
    // Columns and rows count from 1, so cell 7,5 lies 6 and 4 steps of 90 from the first one, at
    // 550,380.
    EXPECT_EQ(start.cellOrigin(7, 5), QPoint(10 + 6 * 90, 20 + 4 * 90));
    EXPECT_EQ(start.sheetCount(35), 1);
    // The count is rounded up: 35 files fill one sheet exactly, and the 36th opens a second.
    EXPECT_EQ(start.sheetCount(36), 2);
    EXPECT_EQ(start.sheetCount(70), 2);
    // The folder must already end in a separator, since the name is simply joined to it. The 2 is
    // the number of the sheet and the 3 the format, which gives .jpg.
    EXPECT_EQ(contactSheetFileName("/tmp/", "CSheet", 2, 3), "/tmp/CSheet2.jpg");
}

// Every test gets its own temporary folder, and QTemporaryDir removes it with all its contents
// when the fixture is destroyed.
class ContactSheet : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Paths are built by joining strings, so the separator has to be part of the folder name.
        folder = dir.path() + QDir::separator();
        QDir(dir.path()).mkdir("sheets");
        sheets = folder + "sheets" + QDir::separator();
    }
    // A picture file of one colour.
    QString picture(const QString &name, int width, int height, Colour c)
    {
        const QString path = folder + name;
        // EXPECT is used because the ASSERT macros work only in functions that return void. The
        // path is therefore returned even if saving failed.
        EXPECT_TRUE(SAVERGB2FILE(img::RgbImage::filled(width, height, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b)), width,
                                 height, path, 4, 0, 0, 0.0, 256));
        return path;
    }
    // Names come back sorted, so a test can compare the whole list and notice an extra file as
    // well as a missing one.
    QStringList written() const { return QDir(sheets).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    QString folder;
    QString sheets;
};

TEST_F(ContactSheet, ThirtySixFilesFillOneSheetAndStartAnother)
{
    const QString green = picture("green.png", 80, 80, {0, 200, 0});
    QStringList files;
    // One more than the 35 cells of a sheet. The same path is repeated, and each repetition takes
    // a cell of its own.
    for (int i = 0; i < 36; ++i)
        files << green;
    ASSERT_TRUE(CONTACTSHEET(files, startOptions(sheets)));
    EXPECT_EQ(written(), QStringList({"CSheet1.bmp", "CSheet2.bmp"}));
    for (const QString &name : written()) {
        const ops3::Identified id = ops3::identify(sheets + name);
        EXPECT_EQ(id.width, 640) << qPrintable(name);
        EXPECT_EQ(id.height, 480) << qPrintable(name);
        EXPECT_TRUE(id.format.startsWith("BMP")) << qPrintable(id.format);
    }
    const img::RgbImage first = load(sheets + "CSheet1.bmp");
    const img::RgbImage second = load(sheets + "CSheet2.bmp");
    const ContactSheetLayout l = contactSheetLayout(startOptions(sheets));
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 7; ++c) {
            const QPoint o = l.cellOrigin(c, r);
            // A picture of 80 x 80 fills its cell exactly: offsets 0 and 79 are its opposite
            // corners, and 80 is already beyond it.
            EXPECT_EQ(at(first, o.x(), o.y()), Colour({0, 200, 0})) << c << "," << r;
            EXPECT_EQ(at(first, o.x() + 79, o.y() + 79), Colour({0, 200, 0})) << c << "," << r;
            EXPECT_EQ(at(first, o.x() + 80, o.y()), Colour({0, 0, 0})) << c << "," << r; // the spacing
            // Only the 36th picture is on the second sheet, in its first cell; all other cells
            // there show the background.
            const Colour expected = (r == 1 && c == 1) ? Colour{0, 200, 0} : Colour{0, 0, 0};
            EXPECT_EQ(at(second, o.x() + 40, o.y() + 40), expected) << c << "," << r;
        }
    }
    EXPECT_EQ(at(first, 9, 20), Colour({0, 0, 0}));  // left margin
    EXPECT_EQ(at(first, 10, 19), Colour({0, 0, 0})); // top margin
}

TEST_F(ContactSheet, PicturesAreFittedCentredAndFramed)
{
    const QString wide = picture("wide.png", 140, 70, {250, 250, 0}); // reduced to 70 x 35
    const QString small = picture("small.png", 20, 10, {0, 0, 250});  // kept at 20 x 10
    testutil::writeFile(folder + "broken.png", "not a picture");
    const QString tall = picture("tall.png", 10, 300, {0, 250, 250}); // reduced to 2 x 70
    rt::Value options = startOptions(sheets);
    // With a border of 5 the cells are 90 wide and the picture area is 70 x 70, which gives the
    // reduced sizes noted above: 140 x 70 is halved, and 10 x 300 shrinks by 70 / 300 to a width
    // of 2.33, cut to 2.
    options.set(Border, 5);
    options.set(BorderRed, 255);
    options.set(ThumbRed, 100);
    options.set(ThumbGreen, 100);
    options.set(ThumbBlue, 100);
    options.set(BackBlue, 60);
    // PNG keeps pixels exactly, so the probes can compare colours without tolerance.
    options.set(Format, 4);
    // The broken file stands third, between good ones, to show that it neither stops the run nor
    // makes it fail.
    ASSERT_TRUE(CONTACTSHEET(QStringList({wide, small, folder + "broken.png", tall}), options));
    EXPECT_EQ(written(), QStringList({"CSheet1.png"}));
    const img::RgbImage sheet = load(sheets + "CSheet1.png");
    ASSERT_EQ(sheet.width(), 640);
    // The sheet is copied out for viewing only if the variable is set; the result of the test does
    // not depend on it.
    if (const QString shots = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR"); !shots.isEmpty())
        QFile::copy(sheets + "CSheet1.png", shots + "/contactsheet.png");

    const Colour back{0, 0, 60}, frame{255, 0, 0}, thumb{100, 100, 100};
    const ContactSheetLayout l = contactSheetLayout(options);
    // The probes reach cell 5 of the first row, so fewer columns would make their positions
    // meaningless.
    ASSERT_EQ(l.columns, 6);
    // The cell is a column of the first row, counted from 1, and x and y are measured from the
    // corner of that cell. Picture positions include the 5 pixels of border: the 2 wide picture
    // starts at 5 + (70 - 2) / 2 = 39.
    struct Probe { int cell; int x, y; Colour colour; };
    const Probe probes[] = {
        // The frame: 5 pixels around a 70 x 70 picture area, then 10 pixels of sheet.
        {1, 0, 0, frame}, {1, 4, 4, frame}, {1, 79, 79, frame}, {1, 80, 40, back}, {1, 89, 89, back},
        // 70 x 35 centred: rows 17..51 of the area, that is 22..56 of the cell.
        {1, 5, 21, thumb}, {1, 5, 22, {250, 250, 0}}, {1, 74, 56, {250, 250, 0}}, {1, 40, 57, thumb},
        // 20 x 10 stays small: columns 25..44, rows 30..39 of the area.
        {2, 29, 34, thumb}, {2, 30, 35, {0, 0, 250}}, {2, 49, 44, {0, 0, 250}}, {2, 50, 44, thumb}, {2, 4, 4, frame},
        // The unreadable file leaves its cell in the sheet background.
        {3, 0, 0, back}, {3, 40, 40, back},
        // The next file keeps its own place: 2 x 70, centred across.
        {4, 38, 5, thumb}, {4, 39, 5, {0, 250, 250}}, {4, 40, 74, {0, 250, 250}}, {4, 41, 40, thumb},
        // Cells past the last file stay empty.
        {5, 40, 40, back},
    };
    for (const Probe &p : probes) {
        const QPoint o = l.cellOrigin(p.cell, 1);
        EXPECT_EQ(at(sheet, o.x() + p.x, o.y() + p.y), p.colour) << "cell " << p.cell << " at " << p.x << "," << p.y;
    }
}

TEST_F(ContactSheet, JpegSheetsHaveFullQualityAndAreNotProgressive)
{
    const QString red = picture("red.png", 50, 50, {200, 0, 0});
    rt::Value options = startOptions(sheets);
    options.set(Format, 3);
    options.set(SheetWidth, 300);
    options.set(SheetHeight, 200);
    // The files are given as an rt::Value array here and as a QStringList elsewhere, so both forms
    // are covered. The smaller sheet still has three columns, 300 / 90, and needs only one file.
    ASSERT_TRUE(CONTACTSHEET(rt::Value::array({red, red}), options));
    EXPECT_EQ(written(), QStringList({"CSheet1.jpg"}));
    QByteArray detail;
    // The ImageMagick program identify must be installed. It reports format, width, height,
    // quality and interlacing in this order, and None means not progressive.
    ASSERT_EQ(testutil::runProgram("identify", {"-format", "%m %w %h %Q %[interlace]", sheets + "CSheet1.jpg"}, &detail), 0);
    EXPECT_EQ(detail, "JPEG 300 200 100 None");
}

TEST_F(ContactSheet, NothingPlaced)
{
    testutil::writeFile(folder + "a.png", "junk");
    // Sheets are still written, in the background colour alone.
    EXPECT_FALSE(CONTACTSHEET(QStringList({folder + "a.png", folder + "missing.jpg"}), startOptions(sheets)));
    EXPECT_EQ(written(), QStringList({"CSheet1.bmp"}));
    EXPECT_EQ(load(sheets + "CSheet1.bmp"), img::RgbImage::filled(640, 480, 0, 0, 0));
}

TEST_F(ContactSheet, RefusedWithoutWritingAnything)
{
    const QString red = picture("red.png", 50, 50, {200, 0, 0});
    struct Case { const char *what; int position; rt::Value value; };
    // Each row breaks one rule: a cell too wide for the sheet, a row step of 580 in a height of
    // 480, a border that leaves 80 - 2 * 40 = 0 for the picture, or a prefix that contains a path
    // separator.
    const Case cases[] = {
        {"no column fits", ThumbWidth, 600},
        {"no row fits", VerSpacing, 500},
        {"border leaves no picture", Border, 40},
        {"prefix holding a folder", Prefix, "../CSheet"},
        {"prefix holding a backslash", Prefix, "..\\CSheet"},
    };
    for (const Case &c : cases) {
        rt::Value options = startOptions(sheets);
        // The width case needs the wider spacing: 640 / (600 + 50) gives no column, while with a
        // spacing of 10 one column would fit. The other cases go back to 10 below, so that only
        // their own value is at fault.
        options.set(HorSpacing, 50);
        options.set(c.position, c.value);
        if (c.position != ThumbWidth)
            options.set(HorSpacing, 10);
        EXPECT_FALSE(CONTACTSHEET(QStringList({red, red}), options)) << c.what;
        EXPECT_TRUE(written().isEmpty()) << c.what;
        // A prefix starting with "../" would lead out of the sheet folder into its parent, so that
        // folder is searched as well.
        EXPECT_TRUE(QDir(dir.path()).entryList({"CSheet*"}, QDir::Files).isEmpty()) << c.what;
    }
}

TEST_F(ContactSheet, MissingFolderIsReportedOnce)
{
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    const QString red = picture("red.png", 50, 50, {200, 0, 0});
    const QString missing = folder + "missing" + QDir::separator();
    // 36 pictures need two sheets: the run stops at the first that cannot be written.
    QStringList files;
    for (int i = 0; i < 36; ++i)
        files << red;
    EXPECT_FALSE(CONTACTSHEET(files, startOptions(missing)));
    // A run that went on to the second sheet would add a second message, so the count of one shows
    // that it stopped at the first.
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text,
              "Unable to write file " + missing + "CSheet1.bmp\r\nError: No such file or directory");
    // The missing folder is not created along the way.
    EXPECT_FALSE(QDir(missing).exists());
}

} // namespace
