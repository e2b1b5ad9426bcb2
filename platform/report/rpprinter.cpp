/*
 * Gives a report its drawing calls and runs it as a print or a preview. Both runs use the same
 * page loop in PtrDevice and differ in the surface: PRINT draws onto the printer, PRINTPREVIEW
 * records the pages and then shows them. During a page, startPage and finishPage bracket the time
 * when drawing calls reach a real painter; outside it they do nothing.
 */
#include "platform/report/rpprinter.h"

#include "platform/gui/uiseam.h"
#include "platform/report/previewpresenter.h"
#include "platform/report/printersurface.h"
#include "platform/report/ptrdevice.h"
#include "platform/report/recordedpages.h"
#include "platform/report/reportowner.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace report {

namespace {

constexpr int PrintRun = 1;
constexpr int PreviewRun = 0;

// Values other than 1 and 2 mean left, as in TEXTOUT.
Qt::Alignment horizontal(int alignment)
{
    switch (alignment) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

QPen defaultPen()
{
    return QPen(Qt::black, 1, Qt::SolidLine);
}

} // namespace

// The idle painter is never begun. It stands in when there is no page, so placed() can return a
// reference and the drawing calls can test isActive().
RpPrinter::RpPrinter(QWidget *owner, ReportOwner *report)
    : owner(owner), report(report), device(std::make_unique<PtrDevice>()), idle(std::make_unique<QPainter>())
{
    font.setPointSize(10);
}

RpPrinter::~RpPrinter() = default;

bool RpPrinter::ISVALID() const
{
    return report && device->isValid();
}

bool RpPrinter::LANDSCAPE() const { return device->landscape(); }
void RpPrinter::setLANDSCAPE(bool landscape) { device->setLandscape(landscape); }

int RpPrinter::UNITOFMEASURE() const { return DeviceUnits; }

// Only DeviceUnits is accepted; another unit is warned about and changes nothing.
void RpPrinter::setUNITOFMEASURE(int unit)
{
    if (unit != DeviceUnits)
        qWarning("RpPrinter: unit of measure %d is not known; device units stay", unit);
}

int RpPrinter::LEFTMARGIN() const { return device->leftMargin(); }
void RpPrinter::setLEFTMARGIN(int units) { device->setLeftMargin(units); }
int RpPrinter::RIGHTMARGIN() const { return device->rightMargin(); }
void RpPrinter::setRIGHTMARGIN(int units) { device->setRightMargin(units); }
int RpPrinter::TOPMARGIN() const { return device->topMargin(); }
void RpPrinter::setTOPMARGIN(int units) { device->setTopMargin(units); }
int RpPrinter::BOTTOMMARGIN() const { return device->bottomMargin(); }
void RpPrinter::setBOTTOMMARGIN(int units) { device->setBottomMargin(units); }

int RpPrinter::PRINTAREAWIDTH() const { return device->printAreaWidth(); }
int RpPrinter::PRINTAREALENGTH() const { return device->printAreaLength(); }

int RpPrinter::PROW() const { return row; }
// The row is only a number kept for the report: the drawing calls take their own row and do not
// move this one.
void RpPrinter::setPROW(int newRow) { row = newRow; }

void RpPrinter::SETFONT(const QString &name, int size, bool bold, bool italic, bool underline)
{
    QFont chosen(name);
    // QFont refuses a point size of 0 or less, so 1 is the smallest.
    chosen.setPointSize(std::max(1, size));
    chosen.setBold(bold);
    chosen.setItalic(italic);
    chosen.setUnderline(underline);
    // Takes effect with the next text drawn and stays for later pages and runs.
    font = chosen;
}

// The column is the left edge, the centre or the right edge of the text. For a text 41 units wide
// at column 100, alignment 1 starts it at 80 and alignment 2 at 59.
void RpPrinter::TEXTOUT(int atRow, int column, const QString &text, int alignment)
{
    QPainter &painter = placed();
    if (!painter.isActive() || text.isEmpty())
        return;
    painter.setFont(font);
    painter.setPen(defaultPen());
    // Measured after setFont and through the painter, so the widths are those of this font at the
    // page's resolution.
    const QFontMetrics metrics = painter.fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    int x = column;
    if (alignment == 1)
        x -= width / 2;
    else if (alignment == 2)
        x -= width;
    // drawText places the baseline; adding the ascent makes atRow the top of the text.
    painter.drawText(QPoint(x, atRow + metrics.ascent()), text);
}

// Unlike TEXTOUT, aligns inside a box and cuts off what does not fit; line breaks in the text do
// not start a new line.
void RpPrinter::DRAWTEXT(int atRow, int column, const QString &text, int height, int width, int alignment)
{
    QPainter &painter = placed();
    if (!painter.isActive() || text.isEmpty() || height <= 0 || width <= 0)
        return;
    painter.setFont(font);
    painter.setPen(defaultPen());
    painter.drawText(QRect(column, atRow, width, height), int(horizontal(alignment) | Qt::AlignTop | Qt::TextSingleLine), text);
}

// Corners may come in either order. Top 10, left 20, bottom 30, right 60 becomes QRect(20, 10, 40,
// 20), whose stroke ends on row 30 and column 60. Equal edges leave no area and are drawn as a
// line.
void RpPrinter::DRAWRECTANGLE(int top, int left, int bottom, int right)
{
    QPainter &painter = placed();
    if (!painter.isActive())
        return;
    if (bottom < top)
        std::swap(top, bottom);
    if (right < left)
        std::swap(left, right);
    painter.setPen(defaultPen());
    painter.setBrush(Qt::NoBrush);
    // A 1-unit pen strokes a rectangle one unit wider and taller than its QRect, so the QRect is
    // one short to end the frame on the right and bottom cells themselves.
    if (top == bottom || left == right)
        painter.drawLine(left, top, right, bottom);
    else
        painter.drawRect(QRect(left, top, right - left, bottom - top));
}

// The painter is good only until the page ends; between pages this is the inactive idle one.
QPainter &RpPrinter::DEVICECONTEXT()
{
    return placed();
}

bool RpPrinter::PRINT(const QString &docName, const QString &fileName, const QString &, const QString &, bool, bool, bool)
{
    // The running flag turns away a report that calls PRINT or PRINTPREVIEW from inside its own
    // page calls.
    if (!ISVALID() || running)
        return false;
    QPrinter &printer = device->printer();
    printer.setDocName(docName);
    if (!gui::printDialog(owner, &printer))
        return false;
    device->restoreDeviceSettings();
    // The caller's file name is used only for PDF output that has no name yet.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        printer.setOutputFileName(fileName);
    // The paper size is read after the dialog, so paper and orientation chosen there apply to the
    // run.
    PrinterSurface surface(printer, device->paperSize(), PtrDevice::DotsPerInch);
    running = true;
    device->run(*report, *this, surface, PrintRun);
    running = false;
    // finish() stands first so that the document is closed whatever the page count. A run whose
    // pages all fell outside the range returns false.
    return surface.finish() && surface.printedPages() > 0;
}

bool RpPrinter::PRINTPREVIEW(const QString &docName, const QString &, const QString &caption, const QString &, bool, bool, bool)
{
    if (!ISVALID() || running)
        return false;
    QPrinter &printer = device->printer();
    printer.setDocName(docName);
    // Has to live until showPreview returns, since the callback replays from it by reference.
    RecordedPages pages(device->paperSize(), PtrDevice::DotsPerInch);
    running = true;
    device->run(*report, *this, pages, PreviewRun);
    // The report is done before the preview is shown; from here on only the recording is used.
    running = false;
    showPreview(owner, caption, printer, [&pages](QPrinter &target) { return pages.replay(target); });
    return true;
}

void RpPrinter::startPage(QPainter *painter)
{
    page = painter;
    // Pages may share one painter, so the row and the painter's state are set afresh and nothing a
    // report changed through DEVICECONTEXT carries over.
    row = 0;
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setPen(defaultPen());
    painter->setBrush(Qt::NoBrush);
    painter->setFont(font);
}

void RpPrinter::finishPage()
{
    page = nullptr;
}

// Every drawing call gets its painter here, with row 0, column 0 at the corner of the print area:
// with margins of 72 that is (72, 72) on the paper.
QPainter &RpPrinter::placed()
{
    if (!page)
        return *idle;
    // Without the reset the margins would add up from call to call. Reading them each time lets a
    // margin changed in mid-page apply to the next drawing.
    page->resetTransform();
    page->translate(device->leftMargin(), device->topMargin());
    return *page;
}

} // namespace report
