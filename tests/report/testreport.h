// A report owner for the kit's tests: a document of a given number of pages, each with a header
// line in the top margin, a framed text, a rectangle and a red picture, and a record of every
// page call it answered. Plus helpers that read the PDF it was printed to.
#pragma once

#include "platform/gui/uiseam.h"
#include "platform/report/reportowner.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace reporttest {

// Where the test report draws, in print-area units.
constexpr int HeaderRow = -50;
constexpr int TextRow = 10, TextHeight = 20, TextWidth = 300;
constexpr int FrameTop = 100, FrameLeft = 50, FrameBottom = 199, FrameRight = 249;
constexpr int PictureX = 300, PictureY = 100, PictureW = 80, PictureH = 40;
// A 10 x 10 frame at row MarkerRow, column MarkerStep x page number, telling the pages apart.
constexpr int MarkerRow = 250, MarkerStep = 20;

class TestReport : public report::ReportOwner {
public:
    explicit TestReport(int pages) : pages(pages) {}

    int PRINTSTART(int value) override;
    int PRINTSETPAGE(int first, int second) override;
    int PRINTPAGEHEADER(report::RpPrinter &printer) override;
    int PRINTPAGEBODY(report::RpPrinter &printer) override;
    int PRINTEND() override;

    int pages;
    // The answer of PRINTSETPAGE for a page; default: its second argument.
    std::function<int(int page, int second)> setPageAnswer;
    // The answer of PRINTPAGEBODY for a page; default: -1 before the last page, -2 on it.
    std::function<int(int page)> bodyAnswer;
    // "START 1", "SETPAGE 1 1", "HEADER 1 row 0", "BODY 1", "END".
    QStringList calls;
    int bodies = 0;
    bool pictureDrawn = false;
};

// Answers the print dialog as a user choosing a PDF file would, after recording it.
class PdfAnswerer : public gui::RecordingAnswerer {
public:
    explicit PdfAnswerer(QString pdfPath) : path(std::move(pdfPath)) {}
    bool print(QWidget *owner, QPrinter *printer) override;

    QString path;
    int fromPage = 0, toPage = 0; // a page range chosen in the dialog; 0 = all pages
};

struct PdfInfo {
    int pages = 0;
    double widthPt = 0, heightPt = 0;
    QString title;
};

bool havePoppler();
PdfInfo pdfInfo(const QString &pdf);
// Page (1-based) rendered at the device's resolution, so a pixel is one device unit.
QImage renderPage(const QString &pdf, int page);
// True when the pixel is clearly darker than paper.
bool isInk(const QImage &image, int x, int y);
// True when any pixel of the rectangle is ink.
bool anyInk(const QImage &image, const QRect &area);

} // namespace reporttest
