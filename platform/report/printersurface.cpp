#include "platform/report/printersurface.h"

#include "platform/report/pagerange.h"

#include <QPrinter>

namespace report {

PrinterSurface::PrinterSurface(QPrinter &printer, QSize pageSize, int dotsPerInch)
    : printer(printer), pageSize(pageSize), dpi(dotsPerInch)
{
}

PrinterSurface::~PrinterSurface()
{
    finish();
}

QPainter *PrinterSurface::beginPage(int number)
{
    if (failed)
        return nullptr;
    if (!pageWanted(printer, number)) {
        scratch = std::make_unique<PagePicture>(pageSize, dpi);
        scratchPainter.begin(scratch.get());
        return &scratchPainter;
    }
    // The printer is opened on the first page it gets, so a range that skips the first pages
    // leaves no blank page in front.
    if (!painter.isActive()) {
        if (!painter.begin(&printer)) {
            failed = true;
            return nullptr;
        }
    } else if (!printer.newPage()) {
        failed = true;
        return nullptr;
    }
    ++printed;
    return &painter;
}

void PrinterSurface::endPage()
{
    if (scratchPainter.isActive())
        scratchPainter.end();
    scratch.reset();
}

bool PrinterSurface::finish()
{
    if (painter.isActive() && !painter.end())
        failed = true;
    return !failed;
}

} // namespace report
