// Where the pages of one run are drawn: straight onto the printer, or recorded for a preview.
#pragma once

class QPainter;

namespace report {

class PageSurface {
public:
    virtual ~PageSurface() = default;
    // A painter for page number (1-based), its origin at the paper's top left corner in device
    // units; nullptr when the page cannot be drawn (the run stops).
    virtual QPainter *beginPage(int number) = 0;
    virtual void endPage() = 0;
};

} // namespace report
