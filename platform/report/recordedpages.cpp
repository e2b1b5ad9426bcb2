/*
 * Records each page of a run into a PagePicture of its own and plays the wanted ones onto a
 * printer as often as asked. One painter serves all recordings, so endPage has to come before the
 * next beginPage.
 */
#include "platform/report/recordedpages.h"

#include "platform/report/pagerange.h"

#include <QPrinter>

namespace report {

RecordedPages::RecordedPages(QSize pageSize, int dotsPerInch) : pageSize(pageSize), dpi(dotsPerInch) {}

QPainter *RecordedPages::beginPage(int)
{
    pages.push_back(std::make_unique<PagePicture>(pageSize, dpi));
    if (!painter.begin(pages.back().get())) {
        // A page that could not be started is dropped, so pageCount() and the page numbers in
        // replay stay right.
        pages.pop_back();
        return nullptr;
    }
    return &painter;
}

void RecordedPages::endPage()
{
    if (painter.isActive())
        painter.end();
}

bool RecordedPages::replay(QPrinter &target) const
{
    QPainter out;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!pageWanted(target, int(i) + 1))
            continue;
        // begin() supplies the first sheet, newPage() the later ones: for range 2 to 3, page 2
        // begins the document and page 3 asks for a new sheet.
        if (!out.isActive()) {
            if (!out.begin(&target))
                return false;
        } else if (!target.newPage()) {
            return false;
        }
        pages[i]->replay(out);
    }
    // When no page is wanted the target is never begun, and that counts as success.
    return !out.isActive() || out.end();
}

} // namespace report
