#include "platform/gui/tabcontrol.h"

#include "platform/gui/dispatch.h"

namespace gui {

int TabControl::appendPage(QWidget *page, const QString &caption)
{
    // A dialog is a window of its own; as a page it becomes a plain child.
    page->setWindowFlags(Qt::Widget);
    setOwner(page, window());
    const int index = addTab(page, caption);
    // Only the current page shows; the others wait in the stack until their tab is chosen.
    page->setVisible(index == currentIndex());
    return index;
}

} // namespace gui
