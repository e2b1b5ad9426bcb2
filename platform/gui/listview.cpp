/*
 * Presents a tree widget as a flat table: addRow adds top-level rows without expanders and keeps
 * the row's value in column 0 under Qt::UserRole. The constructor's selection settings match an
 * exStyle_ of 0.
 */
#include "platform/gui/listview.h"

#include <QHeaderView>

namespace gui {

ListView::ListView(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setAllColumnsShowFocus(false);
}

void ListView::setColumns(const QStringList &captions, const QList<int> &widths)
{
    setColumnCount(int(captions.size()));
    setHeaderLabels(captions);
    // The shorter list sets the limit: with four captions and two widths, the last two columns get
    // no width here.
    for (int i = 0; i < widths.size() && i < captions.size(); ++i)
        setColumnWidth(i, widths[i]);
}

QTreeWidgetItem *ListView::addRow(const QStringList &texts, const QVariant &value)
{
    auto *row = new QTreeWidgetItem(texts);
    row->setData(0, Qt::UserRole, value);
    addTopLevelItem(row);
    return row;
}

QVariant ListView::rowValue(const QTreeWidgetItem *row) const
{
    return row ? row->data(0, Qt::UserRole) : QVariant();
}

ListView *ListView::SETEXSTYLE2(int style, bool on)
{
    // Clearing 0x20 from 0x21 leaves 0x01. Highlighting follows the combined bits, so changing
    // another style keeps full-row selection on.
    exStyle_ = on ? (exStyle_ | style) : (exStyle_ & ~style);
    const bool full = exStyle_ & FullRowSelect;
    setSelectionBehavior(full ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setAllColumnsShowFocus(full);
    return this;
}

} // namespace gui
