// What a report gives the kit: the five page calls. The kit's device makes them during PRINT and
// PRINTPREVIEW; each answer is a whole number.
#pragma once

namespace report {

class RpPrinter;

class ReportOwner {
public:
    virtual ~ReportOwner() = default;

    // Once at the start of a run. value: 1 when the run goes to the printer, 0 for a preview.
    virtual int PRINTSTART(int value) = 0;
    // Before each page. first: the 1-based page number; second: 1, the kit's proposal to make
    // the page. An answer of 1 makes it; any other answer ends the document before it.
    virtual int PRINTSETPAGE(int first, int second) = 0;
    // At the top of each page, before the body.
    virtual int PRINTPAGEHEADER(RpPrinter &printer) = 0;
    // The page's content: -2 when the document ends on this page, -1 when another page follows.
    // Any other answer ends the document too.
    virtual int PRINTPAGEBODY(RpPrinter &printer) = 0;
    // Once at the end of a run that started.
    virtual int PRINTEND() = 0;
};

} // namespace report
