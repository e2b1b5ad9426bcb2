// A tab control whose pages are modeless windows (usually dialogs built from their own
// templates) embedded one per tab; the page's owner is the window holding the tab control.
#pragma once

#include <QTabWidget>

namespace gui {

class TabControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TabControl(QWidget *parent = nullptr) : QTabWidget(parent) {}

    // Takes the page over; returns its index.
    int appendPage(QWidget *page, const QString &caption);
    QWidget *page(int index) const { return widget(index); }
    QWidget *currentPage() const { return currentWidget(); }
};

} // namespace gui
