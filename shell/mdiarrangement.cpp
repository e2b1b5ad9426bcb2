#include "shell/mdiarrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void tileHorizontally(QMdiArea *area)
{
    QList<QMdiSubWindow *> shown;
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::StackingOrder)) {
        if (sub->isVisible() && !sub->isMinimized())
            shown.append(sub);
    }
    if (shown.isEmpty())
        return;
    const QRect client = area->viewport()->rect();
    const int n = int(shown.size());
    const int rowHeight = std::max(1, client.height() / n);
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *sub = shown[n - 1 - i]; // the active window goes on top
        if (sub->isMaximized())
            sub->showNormal();
        const int top = i * rowHeight;
        const int height = i == n - 1 ? client.height() - top : rowHeight;
        sub->setGeometry(0, top, client.width(), std::max(1, height));
    }
}
