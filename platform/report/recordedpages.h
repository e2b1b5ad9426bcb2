// The pages of one preview run, recorded once. The preview window asks for its pages again
// whenever it repaints or prints; replaying the recording gives the same pages every time,
// without running the report a second time (a report's state moves on as it prints).
#pragma once

#include "platform/report/pagepicture.h"
#include "platform/report/pagesurface.h"

#include <QPainter>

#include <memory>
#include <vector>

class QPrinter;

namespace report {

class RecordedPages : public PageSurface {
public:
    RecordedPages(QSize pageSize, int dotsPerInch);

    QPainter *beginPage(int number) override;
    void endPage() override;

    int pageCount() const { return int(pages.size()); }
    // Draws the recorded pages onto target, one sheet each, within its chosen page range;
    // false when target cannot be painted.
    bool replay(QPrinter &target) const;

private:
    QSize pageSize;
    int dpi;
    std::vector<std::unique_ptr<PagePicture>> pages;
    QPainter painter;
};

} // namespace report
