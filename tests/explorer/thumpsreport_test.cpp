// The thumbnail sheet report printed into PDF files: pages for N images, the "Print Options"
// layout, pictures fitted and centred in their cells, captions, orientation and the preview.
#include "common/testutil.h"
#include "engine/imagefiles.h"
#include "explorer/thumpsreport.h"
#include "dialogfixtures.h"
#include "platform/report/ptrdevice.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace dialogfixtures;

namespace {

// The "-" makes pdftotext write to its standard output, which is caught in out; "-layout" keeps
// the text placed roughly as on the page.
QString pdfText(const QString &pdf)
{
    QByteArray out;
    testutil::runProgram("pdftotext", {"-layout", pdf, "-"}, &out);
    return QString::fromUtf8(out);
}

// Every test works on the one path in pdf. print() writes the file and returns its page count, and
// rowsPerPage() then measures that same file, so a print in the wanted orientation must come
// first.
class ThumbSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp() at once and the test body is not run, so pdf may stay
        // unset here.
        if (!havePoppler())
            GTEST_SKIP() << "poppler-utils not installed";
        resetPrintOptions();
        pdf = folder.path() + "sheet.pdf";
    }
    // Prints the files (captions = paths) and returns the PDF's page count.
    int print(const QStringList &files, const QString &title = "Title")
    {
        PdfAnswerer answerer(pdf);
        // One answer is queued for the one print dialog a report opens; true accepts it.
        answerer.printAnswers.push_back(true);
        gui::ScopedAnswerer scope(&answerer);
        THUMPSREPORT(nullptr, files, files, true, title);
        // Copied out now because answerer ends with this call, while the tests look at the
        // messages afterwards.
        messages = answerer.messages;
        return pdfPages(pdf);
    }
    // The rows of cells that fit on one page with the layout in force.
    int rowsPerPage(int cellHeight, int spacing, int topMargin, int bottomMargin)
    {
        const QSizeF page = pdfPageSize(pdf);
        // PDF sizes are in points, 72 to the inch. The height is turned into device dots, rounded
        // to the nearest, before the margins come off.
        const int length = int(page.height() * report::PtrDevice::DotsPerInch / 72.0 + 0.5) - topMargin - bottomMargin;
        int rows = 0;
        // The first row starts 45 below the top margin, and a row takes its cell, the spacing and
        // 15 for the caption. With a length of 1000, cells of 200 and spacing 10, four rows end at
        // 45 + 4 * 225 = 945 and a fifth would need 1170, so the result is 4.
        while (45 + (rows + 1) * (cellHeight + spacing + 15) < length)
            ++rows;
        return rows;
    }
    ImageFolder folder;
    QString pdf;
    std::vector<gui::MessageRequest> messages;
};

} // namespace

TEST_F(ThumbSheet, TakesAsManyPagesAsTheListNeedsAndNoEmptyOne)
{
    setPrintOption("Orientation", 1);
    const QString image = folder.image("a.png", 30, 20);
    // Printed first so that rowsPerPage() has a page to measure.
    ASSERT_EQ(print({image}), 1);
    // Three columns, cells 200 high, spacing 10 and margins 20 and 25 are the layout in force
    // after resetPrintOptions(). If those defaults change, these numbers must follow.
    const int perPage = 3 * rowsPerPage(200, 10, 20, 25);
    ASSERT_GT(perPage, 0);
    for (int n : {0, perPage, perPage + 1, 2 * perPage}) {
        SCOPED_TRACE(n);
        // Rounds up: with 12 to a page, 12 images give 23 / 12 = 1 page and 13 give 24 / 12 = 2.
        // The formula would give 0 for an empty list, which still prints one page.
        const int expected = n == 0 ? 1 : (n + perPage - 1) / perPage;
        EXPECT_EQ(print(QStringList(n, image)), expected);
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(ThumbSheet, LandscapeUnlessOrientationIsOne)
{
    const QString image = folder.image("a.png", 30, 20);
    for (int orientation : {1, 2, 3}) {
        setPrintOption("Orientation", orientation);
        ASSERT_EQ(print({image}), 1);
        const QSizeF size = pdfPageSize(pdf);
        // Only 1 gives an upright page; 2 and 3 must both come out wider than high.
        EXPECT_EQ(size.width() > size.height(), orientation != 1) << orientation;
    }
}

TEST_F(ThumbSheet, PlacesCellsAsThePrintOptionsSay)
{
    setPrintOption("Orientation", 1);
    setPrintOption("Starting Col", 30);
    setPrintOption("Image Width", 150);
    setPrintOption("Image Height", 100);
    setPrintOption("Images Per Column", 2);
    setPrintOption("Horizontal Spacing", 20);
    setPrintOption("Vertical Spacing", 40);
    setPrintOption("Left Margin", 50);
    setPrintOption("Top Margin", 60);
    const QStringList files{folder.image("small.png", 50, 40), folder.image("wide.png", 300, 100),
                            folder.image("tall.png", 100, 400)};
    ASSERT_EQ(print(files, "  /pictures/holiday  "), 1);
    const QImage page = renderPage(pdf, 1);
    ASSERT_FALSE(page.isNull());
    const QPoint origin(50, 60); // the print area's corner
    // Cell n of a row starts at 30 + (n-1) * 170; rows at 45 + (r-1) * 155.
    struct Cell { QRect cell; QRect picture; };
    // The steps are 150 + 20 = 170 across and 100 + 40 + 15 = 155 down. The small picture is inset
    // by (150 - 50) / 2 = 50 and (100 - 40) / 2 = 30. The wide one is halved to 150 x 50, leaving
    // 25 above it. The tall one is quartered to 25 x 100, leaving 62.5 at the side, taken as 63.
    const Cell cells[] = {
        {{30, 45, 150, 100}, {30 + 50, 45 + 30, 50, 40}},   // smaller than the cell: own size, centred
        {{200, 45, 150, 100}, {200, 45 + 25, 150, 50}},     // wide: fitted to the width
        {{30, 200, 150, 100}, {30 + 63, 200, 25, 100}},     // tall, on the second row
    };
    for (const Cell &c : cells) {
        SCOPED_TRACE(c.cell.x() * 1000 + c.cell.y());
        const QRect expected = c.picture.translated(origin);
        // The search area is drawn in by 2 on each side to keep the cell's frame out of it. A
        // picture that fills the cell is therefore cut: the wide one shows at most 146 of its 150,
        // which is why the sizes below may differ by 5 and the positions by 2.
        const QRect found = blueBox(page, c.cell.translated(origin).adjusted(2, 2, -2, -2));
        EXPECT_LE(std::abs(found.left() - expected.left()), 2);
        EXPECT_LE(std::abs(found.top() - expected.top()), 2);
        EXPECT_LE(std::abs(found.width() - expected.width()), 5);
        EXPECT_LE(std::abs(found.height() - expected.height()), 5);
        // The cell's frame and the caption box below it.
        const QRect frame = c.cell.translated(origin);
        EXPECT_GT(inkIn(page, QRect(frame.left() + 10, frame.top() - 1, 20, 3)), 0);
        // QRect::bottom() is top + height - 1, so 16 below it is the lower edge of the caption
        // box, 15 under the cell's own lower edge.
        EXPECT_GT(inkIn(page, QRect(frame.left() + 10, frame.bottom() + 16, 20, 3)), 0);
    }
    // No fourth cell.
    EXPECT_TRUE(blueBox(page, QRect(origin + QPoint(200, 200), QSize(150, 100))).isEmpty());
    // The title at row 20 from the starting column, trimmed; captions are the file names.
    EXPECT_GT(inkIn(page, QRect(origin + QPoint(30, 20), QSize(150, 15))), 0);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("/pictures/holiday"));
    for (const char *name : {"small.png", "wide.png", "tall.png"})
        EXPECT_TRUE(text.contains(name)) << name;
    EXPECT_FALSE(text.contains(folder.path())) << "captions show no folder";
    // Keeps the page as a picture for viewing when the variable is set; the test's result does not
    // depend on it.
    if (!qEnvironmentVariableIsEmpty("LUMETRA_SCREENSHOT_DIR"))
        page.save(qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR") + "/THUMPSREPORT-page.png");
}

TEST_F(ThumbSheet, UnreadableImagesKeepFrameAndCaption)
{
    setPrintOption("Orientation", 1);
    const QString clip = folder.file("clip.avi", 200);
    ASSERT_EQ(print({clip}), 1);
    EXPECT_TRUE(messages.empty());
    const QImage page = renderPage(pdf, 1);
    // The default left and top margins. The first cell then covers x 10 to 210 and y 45 to 245 of
    // the print area, so the first strip crosses its top edge and the 150 x 150 square lies wholly
    // inside it.
    const QPoint origin(10, 20);
    EXPECT_GT(inkIn(page, QRect(origin + QPoint(20, 44), QSize(20, 3))), 0);
    EXPECT_EQ(inkIn(page, QRect(origin + QPoint(20, 60), QSize(150, 150))), 0);
    EXPECT_TRUE(pdfText(pdf).contains("clip.avi"));
}

TEST_F(ThumbSheet, CellsTallerThanThePageStillEndTheJob)
{
    setPrintOption("Orientation", 1);
    setPrintOption("Image Height", 999);
    setPrintOption("Vertical Spacing", 999);
    const QString image = folder.image("a.png", 30, 20);
    // A row needs 999 + 999 + 15 = 2013, more than the page has, so rowsPerPage() would say 0. The
    // report must still put one row on each page to get through the list: three images, then one.
    EXPECT_EQ(print(QStringList(4, image)), 2); // one row of three per page
}

TEST_F(ThumbSheet, StoredThumbnailsAreDrawnAtTheirOwnSize)
{
    setPrintOption("Orientation", 1);
    const QString file = folder.image("thumb.png", 80, 60);
    const QByteArray bytes = testutil::readFile(file);
    PdfAnswerer answerer(pdf);
    answerer.printAnswers.push_back(true);
    gui::ScopedAnswerer scope(&answerer);
    // Here the second list holds the image bytes themselves and the first only the captions.
    THUMPSREPORT(nullptr, {"Vol 1 thumb"}, QList<QByteArray>{bytes}, true, "Archive", true);
    ASSERT_EQ(pdfPages(pdf), 1);
    // The first cell is at (20, 65) on the page and is 200 x 200. An 80 x 60 picture kept at its
    // own size is inset by 60 and 70; enlarged to fit, it would be 200 wide.
    const QRect found = blueBox(renderPage(pdf, 1), QRect(20, 65, 200, 200).adjusted(2, 2, -2, -2));
    EXPECT_LE(std::abs(found.width() - 80), 2);
    EXPECT_LE(std::abs(found.left() - (20 + 60)), 2);
    EXPECT_LE(std::abs(found.top() - (65 + 70)), 2);
}

TEST_F(ThumbSheet, PreviewShowsTheSamePagesCaptionedPreview)
{
    setPrintOption("Orientation", 1);
    const QString image = folder.image("a.png", 30, 20);
    PdfPreview preview(pdf);
    report::ScopedPreviewPresenter presenter(&preview);
    gui::RecordingAnswerer answerer;
    gui::ScopedAnswerer scope(&answerer);
    THUMPSREPORT(nullptr, {image, image}, {image, image}, false, "Title");
    // With false as the fourth argument the report goes to the presenter, so no print dialog may
    // be asked for.
    EXPECT_TRUE(answerer.prints.empty());
    EXPECT_EQ(preview.captions, QStringList{"Preview"});
    EXPECT_TRUE(preview.painted);
    EXPECT_EQ(pdfPages(pdf), 1);
    // The area spans two cells of 200 and the gap of 10. One picture is only 30 wide, but the box
    // around both is 210 + 30 = 240, so more than 200 proves that both were drawn.
    EXPECT_EQ(blueBox(renderPage(pdf, 1), QRect(20, 65, 410, 200)).width() > 200, true) << "two pictures side by side";
}

TEST_F(ThumbSheet, CancelledPrintDialogPrintsNothing)
{
    const QString image = folder.image("a.png", 30, 20);
    PdfAnswerer answerer(pdf);
    answerer.printAnswers.push_back(false);
    gui::ScopedAnswerer scope(&answerer);
    THUMPSREPORT(nullptr, {image}, {image}, true, "Title");
    // The dialog must have been asked for once; otherwise a report that never got that far would
    // pass as well.
    EXPECT_EQ(answerer.prints.size(), 1u);
    EXPECT_FALSE(QFile::exists(pdf));
}
