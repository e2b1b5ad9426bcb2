// Draws a run straight onto a QPrinter. Pages outside the chosen page range still go through the
// report (its state moves on page by page) but are drawn into a scratch page that is dropped.
#pragma once

#include "platform/report/pagepicture.h"
#include "platform/report/pagesurface.h"

#include <QPainter>

#include <memory>

class QPrinter;

namespace report {

class PrinterSurface : public PageSurface {
public:
    PrinterSurface(QPrinter &printer, QSize pageSize, int dotsPerInch);
    ~PrinterSurface() override;

    QPainter *beginPage(int number) override;
    void endPage() override;

    // Pages that reached the printer.
    int printedPages() const { return printed; }
    // Ends the document on the printer; false when it could not be written.
    bool finish();

private:
    QPrinter &printer;
    QSize pageSize;
    int dpi;
    QPainter painter;
    std::unique_ptr<PagePicture> scratch;
    QPainter scratchPainter;
    int printed = 0;
    bool failed = false;
};

} // namespace report
