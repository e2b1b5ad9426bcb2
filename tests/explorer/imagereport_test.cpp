// Printing one whole image: actual size at the starting offsets, or fitted and centred in the
// print area right of and below them, under the header naming the file.
#include "common/testutil.h"
#include "explorer/imagereport.h"
#include "dialogfixtures.h"
#include "foundation/settings.h"
#include "platform/report/ptrdevice.h"

#include <gtest/gtest.h>

using namespace dialogfixtures;

namespace {

// Prints into a PDF in a temporary folder and measures the rendered page. One file name serves all
// prints of a test, so a new print replaces the last.
class WholeImage : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!havePoppler())
            GTEST_SKIP() << "poppler-utils not installed";
        // The options live in the settings and outlast a test, so each one starts from the
        // defaults and then fixes the orientation.
        resetPrintOptions();
        pdf = folder.path() + "image.pdf";
        setPrintOption("Orientation", 1);
    }
    // Answers the print dialog with yes and expects no message and exactly one page, whatever the
    // image.
    QImage print(const QString &path)
    {
        PdfAnswerer answerer(pdf);
        answerer.printAnswers.push_back(true);
        gui::ScopedAnswerer scope(&answerer);
        IMAGEREPORT(nullptr, path, true);
        EXPECT_TRUE(answerer.messages.empty());
        EXPECT_EQ(pdfPages(pdf), 1);
        return renderPage(pdf, 1);
    }
    // The print area in device units: the page less the kit's own margins.
    QRect printArea()
    {
        // Reads the page size from the PDF, so print must have run first. The size is in points,
        // 72 to the inch: at 144 dots per inch k would be 2, and 612 points would make 1224 units
        // before the margin is taken off both sides.
        const QSizeF pt = pdfPageSize(pdf);
        const int m = report::PtrDevice::DefaultMargin;
        const double k = report::PtrDevice::DotsPerInch / 72.0;
        return QRect(m, m, int(pt.width() * k + 0.5) - 2 * m, int(pt.height() * k + 0.5) - 2 * m);
    }
    ImageFolder folder;
    QString pdf;
};

} // namespace

// The row offset moves the image down and the column offset moves it right, both counted from the
// print area and not from the paper's edge. One image pixel takes one device unit; the small
// tolerances allow for rounding in the rendering.
TEST_F(WholeImage, ActualSizeDrawsUnscaledAtTheStartingOffsets)
{
    setPrintOption("SI Print Type", 1);
    setPrintOption("SI Starting Row", 40);
    setPrintOption("SI Starting Col", 10);
    const QImage page = print(folder.image("photo.png", 300, 200));
    const QRect area = printArea();
    const QRect found = blueBox(page, area);
    EXPECT_LE(std::abs(found.left() - (area.left() + 10)), 1);
    EXPECT_LE(std::abs(found.top() - (area.top() + 40)), 1);
    EXPECT_LE(std::abs(found.width() - 300), 2);
    EXPECT_LE(std::abs(found.height() - 200), 2);
}

TEST_F(WholeImage, FitInPageCentresSmallImagesAndFitsLargeOnes)
{
    setPrintOption("SI Print Type", 2);
    setPrintOption("SI Starting Row", 40);
    setPrintOption("SI Starting Col", 10);
    struct Case { QSize image; bool wide; };
    // One image smaller than the area, one limited by its width and one by its height. The flag
    // wide tells which side must fill the area once the image has to shrink.
    for (const Case c : {Case{{200, 100}, true}, Case{{3000, 300}, true}, Case{{150, 4000}, false}}) {
        SCOPED_TRACE(c.image.width());
        const QImage page = print(folder.image("p.png", c.image.width(), c.image.height()));
        const QRect area = printArea();
        // The offsets are taken off at the left and top only, so the centre aimed at lies about 5
        // units right of and 20 below that of the print area.
        const QRect available(area.left() + 10, area.top() + 40, area.width() - 10, area.height() - 40);
        const QRect found = blueBox(page, area);
        ASSERT_FALSE(found.isEmpty());
        // Centred in the available area both ways.
        EXPECT_LE(std::abs(found.center().x() - available.center().x()), 2);
        EXPECT_LE(std::abs(found.center().y() - available.center().y()), 2);
        if (c.image.width() <= available.width() && c.image.height() <= available.height()) {
            EXPECT_LE(std::abs(found.width() - c.image.width()), 2) << "never enlarged";
        } else if (c.wide) {
            EXPECT_LE(std::abs(found.width() - available.width()), 2);
        } else {
            EXPECT_LE(std::abs(found.height() - available.height()), 2);
        }
        // Keeps the rendered pages for viewing when the variable names a folder; the checks do not
        // depend on it.
        if (!qEnvironmentVariableIsEmpty("LUMETRA_SCREENSHOT_DIR"))
            page.save(qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR") + QString("/IMAGEREPORT-%1.png").arg(c.image.width()));
    }
}

TEST_F(WholeImage, HeaderNamesTheFileAfterTheLogo)
{
    setPrintOption("SI Print Type", 2);
    const QString path = folder.image("named.png", 50, 50);
    // The empty logo comes first and is written to the settings like the other, so the header is
    // tested with and without a text before "File:".
    for (const QString &logo : {QString(), QString("Orvan Studio")}) {
        ORVAN_SETRTREGSTRING("Print Options", "Company Logo", logo);
        print(path);
        QByteArray out;
        testutil::runProgram("pdftotext", {pdf, "-"}, &out);
        const QString text = QString::fromUtf8(out).simplified();
        // Both sides are simplified, since the text taken from a PDF may hold line breaks and
        // extra blanks. With no logo this also removes the blank in front of "File:".
        EXPECT_TRUE(text.contains((logo + " File: " + path).simplified())) << qPrintable(text);
    }
}

// The header is drawn in the top margin, above the print area, so ink is looked for in that strip
// while the area itself must hold no image.
TEST_F(WholeImage, AFileThatIsNoPicturePrintsOnlyTheHeader)
{
    const QImage page = print(folder.file("clip.avi", 100));
    EXPECT_TRUE(blueBox(page, printArea()).isEmpty());
    EXPECT_GT(inkIn(page, QRect(0, 0, page.width(), report::PtrDevice::DefaultMargin)), 0);
}

TEST_F(WholeImage, PreviewIsCaptionedWithThePath)
{
    const QString path = folder.image("p.png", 40, 40);
    PdfPreview preview(pdf);
    report::ScopedPreviewPresenter presenter(&preview);
    gui::RecordingAnswerer answerer;
    gui::ScopedAnswerer scope(&answerer);
    // With false as its last argument the report goes to the preview presenter, which therefore
    // has to be in place before the call. One caption, the full path, means that one preview was
    // opened.
    IMAGEREPORT(nullptr, path, false);
    EXPECT_EQ(preview.captions, QStringList{path});
    EXPECT_EQ(pdfPages(pdf), 1);
}
