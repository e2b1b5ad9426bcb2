// A list view: rows of columns with a value per row, in report style. Extended styles are kept
// as the Windows bits; full-row selection (0x20) switches whole-row highlighting.
#pragma once

#include <QTreeWidget>
#include <QVariant>

namespace gui {

class ListView : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int FullRowSelect = 0x20;

    explicit ListView(QWidget *parent = nullptr);

    void setColumns(const QStringList &captions, const QList<int> &widths = {});
    // Adds a row of texts; returns it.
    QTreeWidgetItem *addRow(const QStringList &texts, const QVariant &value = {});
    QVariant rowValue(const QTreeWidgetItem *row) const;

    int exStyle() const { return exStyle_; }
    ListView *SETEXSTYLE2(int style, bool on = true);
    ListView *SELECTFULLROW() { return SETEXSTYLE2(FullRowSelect, true); }

private:
    int exStyle_ = 0;
};

} // namespace gui
