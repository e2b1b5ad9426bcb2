// A list box: entries with a shown text and a value. With the sort style the entries stand as a
// Windows list box sorts them: by text, letter case ignored, new entries inserted in place.
#pragma once

#include <QListWidget>
#include <QVariant>

namespace gui {

class ListBox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(bool sorted READ sorted WRITE setSorted)
public:
    explicit ListBox(QWidget *parent = nullptr);

    bool sorted() const { return sorted_; }
    void setSorted(bool on) { sorted_ = on; }

    // Adds an entry; returns its row.
    int addEntry(const QString &text, const QVariant &value = {});
    // Empties the list without a selection event: only the user selects.
    void clearEntries();

    int selectedRow() const; // -1 when none
    QVariant value(int row) const;
    QVariant selectedValue() const;
    QString selectedText() const;
    // Selects the first entry of that value without raising a selection event; false if none.
    bool selectValue(const QVariant &value);
    void selectRow(int row);

signals:
    void userSelected(int row);

private:
    bool sorted_ = false;
    bool silent_ = false;
};

// Windows list-box order: case-insensitive text comparison.
bool listBoxLess(const QString &a, const QString &b);

} // namespace gui
