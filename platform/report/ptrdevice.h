// The kit's printer device: the QPrinter of a job with its paper, orientation and margins in
// device units, and the page loop that asks the report owner for each page.
//
// Device units are dots of DotsPerInch on the paper, the units of every row, column, margin
// and picture a report gives. Rows grow downwards, columns to the right; row 0, column 0 is the
// top left corner of the print area (the paper inside the margins). Drawing is not clipped to
// the print area, so a report may write into the margins (negative rows are above the area).
#pragma once

#include <QPrinter>
#include <QSize>

namespace report {

class PageSurface;
class ReportOwner;
class RpPrinter;

class PtrDevice {
public:
    static constexpr int DotsPerInch = 96;
    // Each margin until a report sets its own: three quarters of an inch.
    static constexpr int DefaultMargin = 72;
    // A report that never answers that its document ends is stopped after this many pages.
    static constexpr int MaxPages = 1000;

    PtrDevice();
    PtrDevice(const PtrDevice &) = delete;
    PtrDevice &operator=(const PtrDevice &) = delete;

    QPrinter &printer() { return printer_; }
    bool isValid() const;

    bool landscape() const;
    void setLandscape(bool landscape);

    int leftMargin() const { return left; }
    int rightMargin() const { return right; }
    int topMargin() const { return top; }
    int bottomMargin() const { return bottom; }
    // Negative margins count as 0.
    void setLeftMargin(int units);
    void setRightMargin(int units);
    void setTopMargin(int units);
    void setBottomMargin(int units);

    // The whole paper, and the print area inside the margins (never negative).
    QSize paperSize() const;
    int printAreaWidth() const;
    int printAreaLength() const;

    // Puts back what the kit relies on after a print dialog had the printer: its resolution,
    // and the whole sheet as the painter's area (the kit keeps the margins itself).
    void restoreDeviceSettings();

    // One document: PRINTSTART(startValue), then per page PRINTSETPAGE, PRINTPAGEHEADER and
    // PRINTPAGEBODY until the document ends, then PRINTEND. Returns the number of pages made.
    int run(ReportOwner &owner, RpPrinter &printer, PageSurface &surface, int startValue);

private:
    QPrinter printer_;
    int left = DefaultMargin;
    int right = DefaultMargin;
    int top = DefaultMargin;
    int bottom = DefaultMargin;
};

} // namespace report
