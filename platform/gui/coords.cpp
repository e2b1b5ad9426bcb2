/*
 * Both directions use the same flip, client height minus y minus box height, so a position
 * survives the round trip while the owner keeps its height; a widget inside an MDI subwindow is
 * moved and measured through that subwindow.
 */
#include "platform/gui/coords.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace gui {

QRect fromLowerLeft(int clientHeight, QPoint origin, QSize size)
{
    // A box 100 high at origin y 10 in a height of 600 gets its top at 600 - 10 - 100 = 490.
    return QRect(QPoint(origin.x(), clientHeight - origin.y() - size.height()), size);
}

QPoint toLowerLeft(int clientHeight, const QRect &rect)
{
    return QPoint(rect.x(), clientHeight - rect.y() - rect.height());
}

int clientHeightOf(const QWidget *owner)
{
    if (!owner) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry().height() : 0;
    }
    // The viewport leaves out the area's scroll bars.
    if (auto *mdi = qobject_cast<const QMdiArea *>(owner))
        return mdi->viewport()->height();
    return owner->height();
}

void placeLowerLeft(QWidget *widget, const QWidget *owner, QPoint origin, QSize size)
{
    const QRect r = fromLowerLeft(clientHeightOf(owner), origin, size);
    QWidget *moved = widget;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(widget->parentWidget()))
        moved = sub;
    moved->setGeometry(r);
}

QPoint lowerLeftOrigin(const QWidget *widget, const QWidget *owner)
{
    const QWidget *w = widget;
    if (auto *sub = qobject_cast<const QMdiSubWindow *>(widget->parentWidget()))
        w = sub;
    return toLowerLeft(clientHeightOf(owner), w->geometry());
}

} // namespace gui
