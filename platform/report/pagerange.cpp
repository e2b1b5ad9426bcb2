/*
 * Tests one page number against the range set on the printer, both ends included.
 */
#include "platform/report/pagerange.h"

#include <QPrinter>

namespace report {

bool pageWanted(const QPrinter &printer, int number)
{
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() <= 0)
        return true;
    // A range without an end is one page: from 3, to 0 wants page 3 only.
    const int last = printer.toPage() > 0 ? printer.toPage() : printer.fromPage();
    return number >= printer.fromPage() && number <= last;
}

} // namespace report
