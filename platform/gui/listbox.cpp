/*
 * Keeps each entry's value in its item under Qt::UserRole and turns Qt's selection signal into
 * userSelected. Qt emits that signal during the call that changes the selection, so selectRow and
 * clearEntries hold silent_ true around their changes to keep them quiet. The selected value and
 * text are looked up through selectedRow, whose -1 finds no item and so gives an empty result.
 */
#include "platform/gui/listbox.h"

namespace gui {

bool listBoxLess(const QString &a, const QString &b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c < 0;
}

ListBox::ListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!silent_)
            emit userSelected(selectedRow());
    });
}

int ListBox::addEntry(const QString &text, const QVariant &value)
{
    int row = count();
    if (sorted_) {
        // After equal texts, as LB_ADDSTRING does: the first row whose text sorts after the new
        // one, found by halving, so filling a list of n entries costs n log n comparisons.
        int low = 0;
        // Rows before low do not sort after the new text, rows from high on do. Adding "b" to "b",
        // "B", "d": mid 1 moves low to 2, mid 2 moves high to 2, so it lands at row 2, behind both
        // equals. The search relies on the rows already being in this order; setSorted does not
        // rearrange existing ones.
        int high = count();
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (listBoxLess(text, item(mid)->text()))
                high = mid;
            else
                low = mid + 1;
        }
        row = low;
    }
    auto *entry = new QListWidgetItem(text);
    entry->setData(Qt::UserRole, value);
    insertItem(row, entry);
    return row;
}

void ListBox::clearEntries()
{
    silent_ = true;
    clear();
    silent_ = false;
}

int ListBox::selectedRow() const
{
    const QList<QListWidgetItem *> sel = selectedItems();
    return sel.isEmpty() ? -1 : row(sel.first());
}

QVariant ListBox::value(int r) const
{
    const QListWidgetItem *entry = item(r);
    return entry ? entry->data(Qt::UserRole) : QVariant();
}

QVariant ListBox::selectedValue() const
{
    return value(selectedRow());
}

QString ListBox::selectedText() const
{
    const QListWidgetItem *entry = item(selectedRow());
    return entry ? entry->text() : QString();
}

bool ListBox::selectValue(const QVariant &v)
{
    for (int r = 0; r < count(); ++r) {
        if (value(r) == v) {
            selectRow(r);
            return true;
        }
    }
    // Without a match the earlier selection stays as it was.
    return false;
}

void ListBox::selectRow(int r)
{
    silent_ = true;
    // Any negative row means no selection, so a result of selectedRow can be passed back
    // unchanged.
    if (r < 0)
        clearSelection();
    else
        setCurrentRow(r);
    silent_ = false;
}

} // namespace gui
