/*
 * Shows the undo memory figures and the list of snapshots, and reports the user's choice as the
 * dialog's result. It changes nothing in the stack: EDITWIN::UNDOHISTORY reads the result after
 * the dialog closes and then undoes or clears.
 */
#include "editor/undowin.h"

#include "platform/gui/listview.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

UNDOWIN::UNDOWIN(QWidget *owner, int64_t limit, int64_t used, const std::deque<UndoEntry> &entries)
    : gui::Dialog(QStringLiteral("UNDOWIN"), owner, gui::DialogStyle{true, true, true, true})
{
    setCaption(QStringLiteral("Undo History"));
    POSTINIT(limit, used, entries);
}

gui::ListView *UNDOWIN::listView() const
{
    return control<gui::ListView>(QStringLiteral("UNDOLV"));
}

void UNDOWIN::POSTINIT(int64_t limit, int64_t used, const std::deque<UndoEntry> &entries)
{
    // Whole kilobytes, cut down: "used" never shows more than is held.
    const int64_t total = limit / 1024;
    // With a limit of 2097152 and 1500000 bytes used, the labels show 2048, 1464 and 584 kb. The
    // free figure is taken from the rounded ones, so the three always add up.
    const int64_t usedKb = used / 1024;
    const auto figure = [](int64_t kb) { return QString::number(kb) + QStringLiteral(" kb "); };
    if (auto *l = control<QLabel>(QStringLiteral("TOTALUMEM")))
        l->setText(figure(total));
    if (auto *l = control<QLabel>(QStringLiteral("USEDUMEM")))
        l->setText(figure(usedKb));
    if (auto *l = control<QLabel>(QStringLiteral("AVAILUMEM")))
        l->setText(figure(total - usedKb));
    BUILDLV(entries);
    // With an empty stack neither undoing nor clearing can be chosen.
    const bool any = !entries.empty();
    if (auto *b = control<QPushButton>(QStringLiteral("PBCLEAR")))
        b->setEnabled(any);
    if (auto *b = control<QPushButton>(QStringLiteral("PBUNDOLASTCHANGE")))
        b->setEnabled(any);
}

void UNDOWIN::BUILDLV(const std::deque<UndoEntry> &entries)
{
    gui::ListView *lv = listView();
    if (!lv)
        return;
    const int charWidth = QFontMetrics(lv->font()).averageCharWidth();
    lv->setColumns({QStringLiteral("Time"), QStringLiteral("Action")}, {10 * charWidth, 20 * charWidth});
    lv->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows follow the stack's order, oldest first, so the change that would be undone is the last
    // row.
    for (const UndoEntry &e : entries)
        lv->addRow({e.time, e.label});
}

void UNDOWIN::PBUNDOLASTCHANGE()
{
    closeWith(1);
}

void UNDOWIN::PBCLEAR()
{
    closeWith(3);
}

void UNDOWIN::PBCLOSE()
{
    closeWith(-1);
}
