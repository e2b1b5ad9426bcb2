// PRINT: through the print dialog into a PDF file, checked with poppler.
#include "testreport.h"

#include "platform/report/ptrdevice.h"
#include "platform/report/rpprinter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace reporttest;
using report::RpPrinter;

namespace {

// Turns device units into PDF points, of which there are 72 to an inch.
constexpr double PointsPerUnit = 72.0 / report::PtrDevice::DotsPerInch;

bool print(RpPrinter &printer)
{
    return printer.PRINT("Print", "PRINT.PRN", "Print", "Printing...", true, false, false);
}

class Printing : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!havePoppler())
            GTEST_SKIP() << "poppler-utils not installed";
        pdf = dir.filePath("out.pdf");
    }
    QTemporaryDir dir;
    QString pdf;
};

} // namespace

TEST_F(Printing, WritesOnePdfPageForEveryPageOfTheDocument)
{
    for (int pages : {1, 3}) {
        SCOPED_TRACE(pages);
        // The PDF of the previous pass is removed, so an old file cannot stand in for a new one.
        QFile::remove(pdf);
        TestReport report(pages);
        RpPrinter printer(nullptr, &report);
        PdfAnswerer answerer(pdf);
        gui::ScopedAnswerer scope(&answerer);
        answerer.printAnswers = {true};
        ASSERT_TRUE(print(printer));
        // The dialog is asked once for each document, not for each page.
        EXPECT_EQ(answerer.prints.size(), 1u);
        const PdfInfo info = pdfInfo(pdf);
        EXPECT_EQ(info.pages, pages);
        EXPECT_EQ(info.title, "Print");
        EXPECT_EQ(report.bodies, pages);
    }
}

TEST_F(Printing, PaperFollowsOrientationAndMatchesMarginsPlusPrintArea)
{
    struct Case { bool landscape; };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.landscape);
        TestReport report(1);
        RpPrinter printer(nullptr, &report);
        printer.setLANDSCAPE(c.landscape);
        printer.setLEFTMARGIN(10);
        printer.setRIGHTMARGIN(10);
        printer.setTOPMARGIN(20);
        printer.setBOTTOMMARGIN(25);
        // Adding the margins back, 10 + 10 across and 20 + 25 down, must give the full sheet in
        // either orientation.
        const int paperWidth = printer.PRINTAREAWIDTH() + 20;
        const int paperLength = printer.PRINTAREALENGTH() + 45;
        PdfAnswerer answerer(pdf);
        gui::ScopedAnswerer scope(&answerer);
        answerer.printAnswers = {true};
        ASSERT_TRUE(print(printer));
        const PdfInfo info = pdfInfo(pdf);
        EXPECT_EQ(c.landscape, info.widthPt > info.heightPt);
        // One point of tolerance absorbs the rounding between whole device units and the size
        // stored in the PDF.
        EXPECT_NEAR(info.widthPt, paperWidth * PointsPerUnit, 1.0);
        EXPECT_NEAR(info.heightPt, paperLength * PointsPerUnit, 1.0);
    }
}

TEST_F(Printing, DrawsTextFramesAndPictureWhereTheReportPutThem)
{
    TestReport report(2);
    RpPrinter printer(nullptr, &report);
    // The top margin has to exceed 50 for the header at row -50 to fit on the paper. With 80 it
    // starts at y 30.
    printer.setLEFTMARGIN(40);
    printer.setTOPMARGIN(80);
    PdfAnswerer answerer(pdf);
    gui::ScopedAnswerer scope(&answerer);
    answerer.printAnswers = {true};
    ASSERT_TRUE(print(printer));
    EXPECT_TRUE(report.pictureDrawn);

    // The second page is checked, so drawing state that fails to carry past the first page would
    // show.
    const QImage page = renderPage(pdf, 2);
    ASSERT_FALSE(page.isNull());
    const int ox = 40, oy = 80; // the print area's origin on the paper

    // Header line in the top margin, above the print area.
    EXPECT_TRUE(anyInk(page, QRect(ox, oy + HeaderRow, 150, 20)));
    // Rows 0 to 27 above the header stay blank, which catches a header drawn too high.
    EXPECT_FALSE(anyInk(page, QRect(ox, 0, 300, oy + HeaderRow - 2)));
    // Framed text inside its box, nothing right of the text's end in the box.
    EXPECT_TRUE(anyInk(page, QRect(ox, oy + TextRow, 120, TextHeight)));
    // The text box is 300 wide but the text ends before 200, so ink here would mean stretched or
    // misplaced text.
    EXPECT_FALSE(anyInk(page, QRect(ox + 200, oy + TextRow, 100, TextHeight)));
    // The frame: its four sides on the given corner cells, white inside and outside.
    EXPECT_TRUE(isInk(page, ox + FrameLeft, oy + 150));
    EXPECT_TRUE(isInk(page, ox + FrameRight, oy + 150));
    EXPECT_TRUE(isInk(page, ox + 150, oy + FrameTop));
    EXPECT_TRUE(isInk(page, ox + 150, oy + FrameBottom));
    EXPECT_FALSE(isInk(page, ox + 150, oy + 150));
    // White one unit past the line shows that the frame is a single unit thick and that right 249
    // and bottom 199 are the last cells drawn on, not the first ones beyond.
    EXPECT_FALSE(isInk(page, ox + FrameLeft + 1, oy + 150));
    EXPECT_FALSE(isInk(page, ox + FrameRight + 1, oy + 150));
    EXPECT_FALSE(isInk(page, ox + 150, oy + FrameBottom + 1));
    // The picture, red across its whole box and not beyond it.
    const QRgb centre = page.pixel(ox + PictureX + PictureW / 2, oy + PictureY + PictureH / 2);
    EXPECT_GT(qRed(centre), 200);
    EXPECT_LT(qGreen(centre), 60);
    EXPECT_LT(qBlue(centre), 60);
    // The next two points are near opposite corners, 2 units inside the first and 2 inside the
    // last column and row, so a shifted or shrunken picture fails.
    EXPECT_GT(qRed(page.pixel(ox + PictureX + 2, oy + PictureY + 2)), 200);
    EXPECT_LT(qGreen(page.pixel(ox + PictureX + PictureW - 3, oy + PictureY + PictureH - 3)), 60);
    // Green tells paper from picture: it is high on white and low on red.
    EXPECT_GT(qGreen(page.pixel(ox + PictureX + PictureW + 3, oy + PictureY + PictureH / 2)), 200);
}

TEST_F(Printing, CancelledDialogPrintsNothingAndAsksNoPage)
{
    TestReport report(3);
    RpPrinter printer(nullptr, &report);
    PdfAnswerer answerer(pdf);
    gui::ScopedAnswerer scope(&answerer);
    answerer.printAnswers = {false};
    EXPECT_FALSE(print(printer));
    EXPECT_EQ(answerer.prints.size(), 1u);
    EXPECT_FALSE(QFile::exists(pdf));
    // Not even START is recorded, so the dialog is answered before the report is asked for
    // anything.
    EXPECT_TRUE(report.calls.isEmpty());
}

TEST_F(Printing, PageRangeOfTheDialogPrintsOnlyThosePagesButRunsTheWholeDocument)
{
    TestReport report(4);
    RpPrinter printer(nullptr, &report);
    PdfAnswerer answerer(pdf);
    // The range is applied when the dialog is answered, so it has to be set before print is
    // called.
    answerer.fromPage = 2;
    answerer.toPage = 3;
    gui::ScopedAnswerer scope(&answerer);
    answerer.printAnswers = {true};
    ASSERT_TRUE(print(printer));
    EXPECT_EQ(pdfInfo(pdf).pages, 2);
    // All four bodies run because the document is made in full and the range only selects which
    // pages reach the paper.
    EXPECT_EQ(report.bodies, 4);
    // The first sheet is the document's second page, the last its third.
    const int margin = report::PtrDevice::DefaultMargin;
    const QImage first = renderPage(pdf, 1), last = renderPage(pdf, 2);
    // On the first sheet the marker must be at 2 x 20 = 40 units, the place for page 2, and not at
    // 20. The last sheet is checked the same way for page 3 at 60.
    EXPECT_TRUE(isInk(first, margin + 2 * MarkerStep, margin + MarkerRow + 5));
    EXPECT_FALSE(isInk(first, margin + 1 * MarkerStep, margin + MarkerRow + 5));
    EXPECT_TRUE(isInk(last, margin + 3 * MarkerStep, margin + MarkerRow + 5));
    EXPECT_FALSE(isInk(last, margin + 2 * MarkerStep, margin + MarkerRow + 5));
}

TEST_F(Printing, UnwritableOutputIsReportedAsNotPrinted)
{
    TestReport report(1);
    RpPrinter printer(nullptr, &report);
    // The folder in this path is never created, so the PDF cannot be opened for writing.
    PdfAnswerer answerer(dir.filePath("no-such-folder/out.pdf"));
    gui::ScopedAnswerer scope(&answerer);
    answerer.printAnswers = {true};
    EXPECT_FALSE(print(printer));
    // The report still gets its closing call when the output fails; only the return value tells
    // the caller.
    EXPECT_EQ(report.calls.last(), "END");
}

TEST(InvalidPrinter, IsReportedAndNeitherPrintsNorPreviews)
{
    // Without a report owner there is nobody to ask for pages, which is what makes this printer
    // invalid.
    RpPrinter printer(nullptr, nullptr);
    EXPECT_FALSE(printer.ISVALID());
    gui::RecordingAnswerer answerer;
    gui::ScopedAnswerer scope(&answerer);
    // The dialog would be confirmed if it were asked, so the false results below come from the
    // missing owner.
    answerer.printAnswers = {true};
    EXPECT_FALSE(print(printer));
    EXPECT_FALSE(printer.PRINTPREVIEW("Preview", "PRINT.PRN", "Preview", "Printing...", true, false, false));
    EXPECT_TRUE(answerer.prints.empty());
}

TEST(ValidPrinter, WithAReportOwnerIsValid)
{
    TestReport report(1);
    EXPECT_TRUE(RpPrinter(nullptr, &report).ISVALID());
}
