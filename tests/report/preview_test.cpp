// PRINTPREVIEW: the pages are made once and the preview may paint them any number of times.
#include "testreport.h"

#include "platform/report/previewpresenter.h"
#include "platform/report/ptrdevice.h"
#include "platform/report/rpprinter.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>

using namespace reporttest;
using report::RpPrinter;

namespace {

// Stands in for the preview window: paints the preview's pages into one PDF file per request,
// as the window repaints and prints.
class PdfPreview : public report::PreviewPresenter {
public:
    // Paints the whole document once for each entry in files, switching the output name in
    // between, and keeps each result in painted. The files have to be set before PRINTPREVIEW is
    // called.
    void present(QWidget *, const QString &caption, QPrinter &printer, const report::PaintPages &paintPages) override
    {
        captions << caption;
        docName = printer.docName();
        for (const QString &file : files) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            painted.push_back(paintPages(printer));
        }
    }
    QStringList files;
    QStringList captions;
    QString docName;
    std::vector<bool> painted;
};

class Preview : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the tests need no check of
        // their own.
        if (!havePoppler())
            GTEST_SKIP() << "poppler-utils not installed";
        preview.files = {dir.filePath("first.pdf"), dir.filePath("second.pdf")};
    }
    QTemporaryDir dir;
    PdfPreview preview;
};

} // namespace

TEST_F(Preview, RunsTheReportOnceAndPaintsTheSamePagesOnEveryRequest)
{
    TestReport report(3);
    RpPrinter printer(nullptr, &report);
    report::ScopedPreviewPresenter scope(&preview);
    // Would record a print dialog if one were asked for, which is what the check on its empty list
    // relies on.
    gui::RecordingAnswerer answerer;
    gui::ScopedAnswerer answers(&answerer);
    ASSERT_TRUE(printer.PRINTPREVIEW("/pics/a.jpg", "PRINT.PRN", "/pics/a.jpg", "Preveiw", true, false, false));
    EXPECT_TRUE(answerer.prints.empty()); // a preview asks no print dialog
    // Two files of three pages make six painted pages, yet the body ran only three times: painting
    // replays pages already made.
    EXPECT_EQ(report.bodies, 3);
    EXPECT_EQ(preview.captions, QStringList{"/pics/a.jpg"});
    EXPECT_EQ(preview.docName, "/pics/a.jpg");
    EXPECT_EQ(preview.painted, (std::vector<bool>{true, true}));
    for (const QString &file : preview.files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(pdfInfo(file).pages, 3);
        const QImage last = renderPage(file, 3);
        const int margin = report::PtrDevice::DefaultMargin;
        // The marker of page 3 has its left side at 3 x 20 = 60 units from the margin, and the
        // extra 5 rows land halfway down its 10-unit height. The second check looks where page 1
        // would have its marker.
        EXPECT_TRUE(isInk(last, margin + 3 * MarkerStep, margin + MarkerRow + 5));
        EXPECT_FALSE(isInk(last, margin + 1 * MarkerStep, margin + MarkerRow + 5));
    }
}

TEST_F(Preview, ShowsWhatAPrintWouldPrint)
{
    TestReport report(1);
    RpPrinter printer(nullptr, &report);
    printer.setLANDSCAPE(true);
    printer.setLEFTMARGIN(30);
    printer.setTOPMARGIN(60);
    report::ScopedPreviewPresenter scope(&preview);
    ASSERT_TRUE(printer.PRINTPREVIEW("Preview", "PRINT.PRN", "Preview", "Printing...", true, false, false));
    const PdfInfo info = pdfInfo(preview.files.first());
    EXPECT_GT(info.widthPt, info.heightPt);

    const QImage page = renderPage(preview.files.first(), 1);
    ASSERT_FALSE(page.isNull());
    // These repeat the margins set above, because report coordinates start at the corner of the
    // print area.
    const int ox = 30, oy = 60;
    // HeaderRow is -50, so with a top margin of 60 the header starts 10 units below the paper's
    // edge.
    EXPECT_TRUE(anyInk(page, QRect(ox, oy + HeaderRow, 150, 20))); // above the print area
    EXPECT_TRUE(isInk(page, ox + FrameLeft, oy + 150));
    EXPECT_TRUE(isInk(page, ox + FrameRight, oy + 150));
    // The point (150, 150) is in the middle of the frame, which is drawn as an outline and not
    // filled.
    EXPECT_FALSE(isInk(page, ox + 150, oy + 150));
    const QRgb picture = page.pixel(ox + PictureX + PictureW / 2, oy + PictureY + PictureH / 2);
    EXPECT_GT(qRed(picture), 200);
    EXPECT_LT(qGreen(picture), 60);
}

TEST_F(Preview, PrintingFromThePreviewKeepsItsPageRange)
{
    TestReport report(4);
    RpPrinter printer(nullptr, &report);
    preview.files = {dir.filePath("range.pdf")};
    // Chooses a page range on the printer before the pages are painted, as a print from the
    // preview window would, and leaves the rest to PdfPreview.
    class RangePreview : public PdfPreview {
    public:
        void present(QWidget *owner, const QString &caption, QPrinter &printer, const report::PaintPages &paint) override
        {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(3, 4);
            PdfPreview::present(owner, caption, printer, paint);
        }
    } ranged;
    // The fixture's own presenter is not installed in this test; it only lends its file list.
    ranged.files = preview.files;
    report::ScopedPreviewPresenter scope(&ranged);
    ASSERT_TRUE(printer.PRINTPREVIEW("Preview", "PRINT.PRN", "Preview", "Printing...", true, false, false));
    EXPECT_EQ(pdfInfo(ranged.files.first()).pages, 2);
    const int margin = report::PtrDevice::DefaultMargin;
    // The first sheet has to carry the marker of page 3, which shows that the range picks the
    // right pages and not merely two of them.
    EXPECT_TRUE(isInk(renderPage(ranged.files.first(), 1), margin + 3 * MarkerStep, margin + MarkerRow + 5));
}
