/*
 * Provides a scripted report that logs each page call and draws shapes at known places, and
 * helpers that read the resulting PDF back. The header takes its page number from the count of
 * finished bodies and the body then raises that count, so for each page the header has to run
 * first. PdfAnswerer sends a confirmed print job to a file, which pdfInfo then reads as text and
 * renderPage turns into pixels for the ink checks.
 */
#include "testreport.h"

#include "platform/imaging/ops/dib.h"
#include "platform/imaging/rgbimage.h"
#include "platform/report/ptrdevice.h"
#include "platform/report/rpprinter.h"
#include "common/testutil.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace reporttest {

int TestReport::PRINTSTART(int value)
{
    calls << QStringLiteral("START %1").arg(value);
    return -1;
}

int TestReport::PRINTSETPAGE(int first, int second)
{
    calls << QStringLiteral("SETPAGE %1 %2").arg(first).arg(second);
    // Handing back the second argument lets the page go ahead; a test's own function can refuse it
    // with another value.
    return setPageAnswer ? setPageAnswer(first, second) : second;
}

int TestReport::PRINTPAGEHEADER(report::RpPrinter &printer)
{
    const int page = bodies + 1;
    calls << QStringLiteral("HEADER %1 row %2").arg(page).arg(printer.PROW());
    printer.setUNITOFMEASURE(report::RpPrinter::DeviceUnits);
    printer.SETFONT("Courier New", 12, true, false, false);
    printer.TEXTOUT(HeaderRow, 0, QStringLiteral("Header of page %1").arg(page));
    return -1;
}

int TestReport::PRINTPAGEBODY(report::RpPrinter &printer)
{
    const int page = ++bodies;
    calls << QStringLiteral("BODY %1").arg(page);
    printer.SETFONT("Arial", 8, false, false, false);
    printer.DRAWTEXT(TextRow, 0, QStringLiteral("Framed text %1").arg(page), TextHeight, TextWidth, 0);
    printer.DRAWRECTANGLE(FrameTop, FrameLeft, FrameBottom, FrameRight);
    const img::RgbImage red = img::RgbImage::filled(PictureW, PictureH, 255, 0, 0);
    // Each body overwrites the flag, so after a run it speaks for the last page only.
    pictureDrawn = img::ISDrawRGB(printer.DEVICECONTEXT(), red, QRect(PictureX, PictureY, PictureW, PictureH));
    // Page 3 gets its marker in columns 60 to 69 and rows 250 to 259. Markers are 10 wide and 20
    // apart, so those of different pages never overlap.
    printer.DRAWRECTANGLE(MarkerRow, MarkerStep * page, MarkerRow + 9, MarkerStep * page + 9);
    // Leaves the row away from 0 on purpose: the next header logs the row it finds, which shows
    // whether it was reset.
    printer.setPROW(45);
    if (bodyAnswer)
        return bodyAnswer(page);
    // For three pages the answers are -1, -1 and -2, where -2 ends the document.
    return page < pages ? -1 : -2;
}

int TestReport::PRINTEND()
{
    calls << QStringLiteral("END");
    return -1;
}

bool PdfAnswerer::print(QWidget *owner, QPrinter *printer)
{
    const bool confirmed = RecordingAnswerer::print(owner, printer);
    // A cancelled dialog leaves the printer as it was, with no output file set.
    if (confirmed) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        if (fromPage > 0) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(fromPage, toPage);
        }
    }
    return confirmed;
}

bool havePoppler()
{
    return testutil::haveProgram("pdfinfo") && testutil::haveProgram("pdftoppm");
}

PdfInfo pdfInfo(const QString &pdf)
{
    PdfInfo info;
    QByteArray out;
    // On failure the defaults go back, so the page count reads 0.
    if (testutil::runProgram("pdfinfo", {pdf}, &out) != 0)
        return info;
    const QString text = QString::fromUtf8(out);
    // The multiline option lets the caret match at the start of each output line, not only at the
    // start of the text.
    const auto pages = QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption).match(text);
    if (pages.hasMatch())
        info.pages = pages.captured(1).toInt();
    const auto size = QRegularExpression("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts", QRegularExpression::MultilineOption).match(text);
    if (size.hasMatch()) {
        info.widthPt = size.captured(1).toDouble();
        info.heightPt = size.captured(2).toDouble();
    }
    const auto title = QRegularExpression("^Title:\\s+(.*)$", QRegularExpression::MultilineOption).match(text);
    if (title.hasMatch())
        info.title = title.captured(1).trimmed();
    return info;
}

QImage renderPage(const QString &pdf, int page)
{
    return testutil::renderPdfPage(pdf, page, report::PtrDevice::DotsPerInch);
}

bool isInk(const QImage &image, int x, int y)
{
    // Points outside the image count as blank, as does every point of an image that failed to
    // load.
    if (!image.valid(x, y))
        return false;
    // Pure red has a grey value of 87, so the picture counts as ink too.
    return qGray(image.pixel(x, y)) < 160;
}

bool anyInk(const QImage &image, const QRect &area)
{
    // QRect's bottom and right are the last row and column inside it, hence the inclusive
    // comparison: top 10 and height 20 scan rows 10 to 29.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isInk(image, x, y))
                return true;
    return false;
}

} // namespace reporttest
