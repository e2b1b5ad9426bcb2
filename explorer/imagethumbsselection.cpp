// The grid's selection: one flag per row and the selected count, shown by the caption cells of
// the page and reported to the owner after every change.
#include "explorer/imagethumbswin.h"

#include "explorer/wincaption.h"
#include "platform/gui/dispatch.h"

void IMAGETHUMBSWIN::reportSelected()
{
    // An owner without a one-argument REPORTSELECTED is simply not told.
    if (owner_ && gui::hasMethod(owner_, QStringLiteral("REPORTSELECTED"), 1))
        gui::callMethod(owner_, QStringLiteral("REPORTSELECTED"), {selected_});
}

WINCAPTION *IMAGETHUMBSWIN::captionOfRow(int k) const
{
    // Rows and cells both count from 1: with firstRow_ at 21, row 25 is cell 5, stored at index 4.
    // A row outside the current page has no caption cell and gives null, which callers have to
    // test.
    const int i = k - firstRow_ + 1;
    if (i < 1 || i > int(cells_.size()))
        return nullptr;
    return cells_[size_t(i - 1)].caption;
}

void IMAGETHUMBSWIN::SELECTALL()
{
    // The old flags are kept so that only captions whose state really changes are touched.
    std::vector<bool> before;
    before.reserve(rows_.size());
    for (GridRow &row : rows_) {
        before.push_back(row.selected);
        row.selected = true;
    }
    selected_ = rowCount();
    // This may move firstRow_, which captionOfRow uses to find a row's cell, so it has to run
    // before the captions are set.
    applyFirstRowRule();
    for (int k = 1; k <= rowCount(); ++k)
        if (!before[size_t(k - 1)])
            if (WINCAPTION *c = captionOfRow(k))
                c->setSELECTED(true);
    reportSelected();
}

void IMAGETHUMBSWIN::UNSELECTALL(bool silent)
{
    std::vector<bool> before;
    before.reserve(rows_.size());
    for (GridRow &row : rows_) {
        before.push_back(row.selected);
        row.selected = false;
    }
    selected_ = 0;
    applyFirstRowRule();
    for (int k = 1; k <= rowCount(); ++k)
        if (before[size_t(k - 1)])
            if (WINCAPTION *c = captionOfRow(k))
                c->setSELECTED(false);
    // Silent is for a caller that goes on to change the selection, so that the owner gets a single
    // report with the final count.
    if (!silent)
        reportSelected();
}

void IMAGETHUMBSWIN::INVERTSELECTION()
{
    int count = 0;
    for (GridRow &row : rows_) {
        row.selected = !row.selected;
        count += row.selected ? 1 : 0;
    }
    selected_ = count;
    applyFirstRowRule();
    // Every flag has flipped, so each caption on the page is set and no record of the old flags is
    // needed.
    for (int k = 1; k <= rowCount(); ++k)
        if (WINCAPTION *c = captionOfRow(k))
            c->setSELECTED(rows_[size_t(k - 1)].selected);
    reportSelected();
}

void IMAGETHUMBSWIN::MOUSECLICKONCAPTION(const QString &caption)
{
    for (int k = 1; k <= rowCount(); ++k) {
        GridRow &row = rows_[size_t(k - 1)];
        // A caption that matches no row changes nothing and sends no report.
        if (row.caption != caption)
            continue;
        row.selected = !row.selected;
        selected_ += row.selected ? 1 : -1;
        if (WINCAPTION *c = captionOfRow(k))
            c->setSELECTED(row.selected);
        reportSelected();
        return;
    }
}

void IMAGETHUMBSWIN::MOUSECLICKONCAPTIONSINGLE(const QString &caption)
{
    for (int k = 1; k <= rowCount(); ++k) {
        if (rows_[size_t(k - 1)].caption != caption)
            continue;
        // A click on an unselected row drops the rest of the selection first; a click on a
        // selected row takes out that row alone. With rows 2 and 3 selected, clicking 5 leaves
        // only 5 and a count of 1, while clicking 3 leaves row 2 and a count of 2 - 1 = 1.
        if (!rows_[size_t(k - 1)].selected)
            UNSELECTALL(true);
        GridRow &row = rows_[size_t(k - 1)];
        row.selected = !row.selected;
        selected_ = row.selected ? 1 : selected_ - 1;
        if (WINCAPTION *c = captionOfRow(k))
            c->setSELECTED(row.selected);
        reportSelected();
        return;
    }
}

QStringList IMAGETHUMBSWIN::GETSELECTEDFILES() const
{
    QStringList files;
    // The paths come in row order, not in the order they were clicked.
    for (const GridRow &row : rows_)
        if (row.selected)
            files.append(row.key);
    return files;
}
