// Printing the edited picture: always through the preview, captioned with the file's path, one
// page, the picture as edited at its own size or fitted into the page.
#include "editortesting.h"

#include "common/testutil.h"
#include "foundation/pagesetup.h"
#include "foundation/settings.h"
#include "platform/report/previewpresenter.h"
#include "platform/report/ptrdevice.h"

#include <QPrinter>
#include <QRegularExpression>

using namespace editortest;

namespace {

// Renders the preview to a PDF file instead of opening a window.
class PdfPreview : public report::PreviewPresenter {
public:
    explicit PdfPreview(QString pdf) : path(std::move(pdf)) {}
    // Output format and file name are set before paint() runs, because painting on a QPrinter
    // starts the document with the settings it has then. Owner and caption are kept for the test
    // to compare.
    void present(QWidget *owner, const QString &caption, QPrinter &printer, const report::PaintPages &paint) override
    {
        owners << owner;
        captions << caption;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        painted = paint(printer);
    }
    QString path;
    QStringList captions;
    QList<QWidget *> owners;
    bool painted = false;
};

// Fixture that prints into a temporary PDF and measures the result with the poppler tools.
// printArea() and page() both work in device units at DotsPerInch, so a rectangle found by
// blueBox() can be compared with the print area without any scaling.
class Printing : public EditorTest {
protected:
    void SetUp() override
    {
        // The base class goes first, as dir is used below. GTEST_SKIP() returns from here and
        // keeps the test body from running.
        EditorTest::SetUp();
        if (!testutil::haveProgram("pdfinfo") || !testutil::haveProgram("pdftoppm"))
            GTEST_SKIP() << "poppler-utils not installed";
        pdf = dir->filePath("edit.pdf");
        setOption("Orientation", 1);
        // Row and column are offsets from the top left of the print area in device units; the
        // tests below expect the picture 40 down and 10 to the right.
        setOption("SI Starting Row", 40);
        setOption("SI Starting Col", 10);
        ORVAN_SETRTREGSTRING("Print Options", "Company Logo", QString());
    }
    static void setOption(const char *name, int value) { ORVAN_SETRTREGINT("Print Options", name, value); }
    QString info()
    {
        QByteArray out;
        testutil::runProgram("pdfinfo", {pdf}, &out);
        return QString::fromUtf8(out);
    }
    // Gives 0 when pdfinfo reports no page count, so a PDF that was not written fails a comparison
    // with 1.
    int pages()
    {
        const auto m = QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption).match(info());
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    // The print area in device units: the page less the kit's own margins.
    QRect printArea()
    {
        const auto m = QRegularExpression("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts", QRegularExpression::MultilineOption)
                           .match(info());
        // pdfinfo reports points, 72 to the inch, so a length of 72 points becomes exactly
        // DotsPerInch units. The 0.5 added below rounds to the nearest unit, and the margin is
        // taken off both sides.
        const double k = report::PtrDevice::DotsPerInch / 72.0;
        const int margin = report::PtrDevice::DefaultMargin;
        return QRect(margin, margin, int(m.captured(1).toDouble() * k + 0.5) - 2 * margin,
                     int(m.captured(2).toDouble() * k + 0.5) - 2 * margin);
    }
    QImage page()
    {
        const QString stem = dir->filePath("page");
        // Rendering at DotsPerInch makes one pixel one device unit. With -singlefile the tool
        // writes stem.png without a page number, which is the name loaded below.
        testutil::runProgram("pdftoppm", {"-r", QString::number(report::PtrDevice::DotsPerInch), "-f", "1", "-l", "1",
                                          "-singlefile", "-png", pdf, stem});
        return QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
    }
    // Bounding box of the blue pixels, or an empty rectangle when there are none or the image
    // failed to load.
    static QRect blueBox(const QImage &image)
    {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // The limits leave room for slightly blended colours. White fails on red and
                // green, and the yellow of the saved file fails on blue, so a hit shows that the
                // edited picture was printed.
                if (qBlue(p) > 180 && qRed(p) < 80 && qGreen(p) < 80)
                    box |= QRect(x, y, 1, 1);
            }
        return box;
    }
    // An editor on a yellow picture turned blue by an edit that is not saved.
    EDITWIN *editedBlue(int width, int height)
    {
        EDITWIN *e = open(writeImage("yellow.png", img::RgbImage::filled(width, height, 255, 255, 0)));
        e->INVERTCOLORS();
        return e;
    }
    QString pdf;
};

} // namespace

TEST_F(Printing, PreviewShowsTheEditedPictureCaptionedWithThePath)
{
    EDITWIN *e = editedBlue(120, 80);
    PdfPreview preview(pdf);
    // Has to be in place before PRINTIMAGE(). preview is declared first so that it outlives the
    // presenter that points to it.
    report::ScopedPreviewPresenter presenter(&preview);
    e->PRINTIMAGE();
    EXPECT_TRUE(answers.prints.empty()) << "never printed without the preview";
    EXPECT_EQ(preview.captions, QStringList{e->filePath()});
    ASSERT_EQ(preview.owners.size(), 1);
    // The preview belongs to the shell, unlike the page setup dialog, which belongs to the editor.
    EXPECT_EQ(preview.owners[0], shell.get());
    EXPECT_TRUE(preview.painted);
    EXPECT_EQ(pages(), 1);
    EXPECT_FALSE(blueBox(page()).isEmpty()) << "the unsaved edit is printed";
    EXPECT_TRUE(e->modified());
    QByteArray text;
    testutil::runProgram("pdftotext", {pdf, "-"}, &text);
    // simplified() trims and collapses white space on both sides, so the spacing of the extracted
    // text does not matter.
    EXPECT_TRUE(QString::fromUtf8(text).simplified().contains((" File: " + e->filePath()).simplified()));
}

TEST_F(Printing, ActualSizeIgnoresTheZoom)
{
    setOption("SI Print Type", 1);
    EDITWIN *e = editedBlue(300, 200);
    // On screen the picture shrinks to 75 x 50; on paper it still has to measure 300 x 200.
    e->ZOOMOUT_1_4();
    PdfPreview preview(pdf);
    report::ScopedPreviewPresenter presenter(&preview);
    e->PRINTIMAGE();
    ASSERT_EQ(pages(), 1);
    const QRect area = printArea();
    const QRect found = blueBox(page());
    EXPECT_LE(std::abs(found.left() - (area.left() + 10)), 1);
    EXPECT_LE(std::abs(found.top() - (area.top() + 40)), 1);
    EXPECT_LE(std::abs(found.width() - 300), 2);
    EXPECT_LE(std::abs(found.height() - 200), 2);
}

TEST_F(Printing, FitInPageCentresAndFits)
{
    setOption("SI Print Type", 2);
    struct Case {
        QSize size;
        bool fitsWidth; // the fitted picture takes the whole available width
    };
    // The small picture fits as it is and keeps its 200 units of width; the one 3000 wide is
    // shrunk until its width fills the available area.
    for (const Case c : {Case{{200, 100}, false}, Case{{3000, 300}, true}}) {
        SCOPED_TRACE(c.size.width());
        EDITWIN *e = editedBlue(c.size.width(), c.size.height());
        PdfPreview preview(pdf);
        report::ScopedPreviewPresenter presenter(&preview);
        e->PRINTIMAGE();
        ASSERT_EQ(pages(), 1);
        const QRect area = printArea();
        // The offsets are cut from the left and top only, so the centre lies 5 units right of and
        // 20 below that of the whole print area.
        const QRect available(area.left() + 10, area.top() + 40, area.width() - 10, area.height() - 40);
        const QImage picture = page();
        const QRect found = blueBox(picture);
        ASSERT_FALSE(found.isEmpty());
        EXPECT_LE(std::abs(found.center().x() - available.center().x()), 2);
        EXPECT_LE(std::abs(found.center().y() - available.center().y()), 2);
        if (c.fitsWidth) {
            EXPECT_LE(std::abs(found.width() - available.width()), 2);
        } else {
            EXPECT_LE(std::abs(found.width() - c.size.width()), 2) << "never enlarged";
        }
        const QString shots = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            picture.save(shots + QString("/EDITREPORT-%1.png").arg(c.size.width()));
        e->CLOSE();
    }
}

TEST_F(Printing, PageSetupOpensOwnedByTheEditor)
{
    EDITWIN *e = open(writeImage("s.png", img::RgbImage::filled(10, 10, 1, 2, 3)));
    // Registered before PAGESETUP(), since the dialog is answered while that call is running.
    // PBCANCEL closes it.
    const auto seen = answerDialog<OPTIONSWIN>({}, "PBCANCEL");
    e->PAGESETUP();
    EXPECT_TRUE(seen->shown);
    EXPECT_EQ(seen->owner, e);
    EXPECT_EQ(seen->caption, "Page Setup");
}
