/*
 * Maps a window's geometry and state to six integers in the settings and back. readPlacement gives
 * raw values, which restoreMainWindow or placeChildWindow then apply and show; mainWindowPlacement
 * builds the value that writePlacement can store. The placing functions compare the state codes
 * with 2, so a missing value (0) counts as no, just like 1. Missing sizes are replaced only in
 * openingSize, not when reading.
 */
#include "shell/windowplacement.h"

#include "editor/mdiframe.h"
#include "foundation/settings.h"
#include "platform/gui/childwindow.h"

#include <QMdiSubWindow>
#include <QWidget>

#include <algorithm>

namespace {

const QString windowSection = QStringLiteral("Window");

QString zoomedName(const QString &prefix)
{
    // "Main" gives plain "Zoomed", "Explorer" gives "ExplorerZoomed". Reading and writing must
    // both build the key here, or a stored state would not be found again.
    return prefix == QLatin1String("Main") ? QStringLiteral("Zoomed") : prefix + QStringLiteral("Zoomed");
}

QString iconicName(const QString &prefix)
{
    return prefix == QLatin1String("Main") ? QStringLiteral("Iconic") : prefix + QStringLiteral("Iconic");
}

} // namespace

WindowPlacement readPlacement(const QString &prefix)
{
    WindowPlacement p;
    p.x = ORVAN_QUERYRTREGINT(windowSection, prefix + QLatin1Char('X'));
    p.y = ORVAN_QUERYRTREGINT(windowSection, prefix + QLatin1Char('Y'));
    p.width = ORVAN_QUERYRTREGINT(windowSection, prefix + QLatin1Char('W'));
    p.height = ORVAN_QUERYRTREGINT(windowSection, prefix + QLatin1Char('H'));
    p.zoomed = ORVAN_QUERYRTREGINT(windowSection, zoomedName(prefix));
    p.iconic = ORVAN_QUERYRTREGINT(windowSection, iconicName(prefix));
    return p;
}

void writePlacement(const QString &prefix, const WindowPlacement &p)
{
    // A window partly off the left or top edge is stored at the edge: x = -8 is written as 0.
    // Sizes and states go out unchanged.
    ORVAN_SETRTREGINT(windowSection, prefix + QLatin1Char('X'), std::max(p.x, 0));
    ORVAN_SETRTREGINT(windowSection, prefix + QLatin1Char('Y'), std::max(p.y, 0));
    ORVAN_SETRTREGINT(windowSection, prefix + QLatin1Char('W'), p.width);
    ORVAN_SETRTREGINT(windowSection, prefix + QLatin1Char('H'), p.height);
    ORVAN_SETRTREGINT(windowSection, zoomedName(prefix), p.zoomed);
    ORVAN_SETRTREGINT(windowSection, iconicName(prefix), p.iconic);
}

QSize openingSize(const WindowPlacement &p)
{
    return QSize(p.width == 0 ? 400 : p.width, p.height == 0 ? 400 : p.height);
}

void restoreMainWindow(QWidget *window, const WindowPlacement &p)
{
    // Maximised is tested before iconic, so it wins when both are 2, and the stored origin and
    // size are not applied.
    if (p.zoomed == 2) {
        window->showMaximized();
        return;
    }
    // A window that was minimised when it closed comes back normal in the corner, not iconic.
    if (p.iconic == 2) {
        window->move(0, 0);
        window->resize(400, 400);
    } else {
        window->move(p.x, p.y);
        window->resize(openingSize(p));
    }
    window->showNormal();
}

WindowPlacement mainWindowPlacement(const QWidget *window)
{
    WindowPlacement p;
    p.x = window->pos().x();
    p.y = window->pos().y();
    p.width = window->width();
    p.height = window->height();
    p.zoomed = window->isMaximized() ? 2 : 1;
    p.iconic = window->isMinimized() ? 2 : 1;
    return p;
}

void placeChildWindow(gui::ChildWindow *window, const WindowPlacement &p)
{
    if (p.zoomed == 2) {
        window->showWindow(Qt::WindowMaximized);
        return;
    }
    if (p.iconic != 2) {
        QMdiSubWindow *sub = window->subWindow();
        // The frame carries the position when there is one; a child without a subwindow is moved
        // itself.
        QWidget *frame = sub ? static_cast<QWidget *>(sub) : window;
        frame->move(p.x, p.y);
        frame->resize(openingSize(p));
        // Within the shell's client area: a stored size larger than the area (or the 400 x 400
        // of a first start in a small shell) would open clipped, behind the area's scroll bars.
        if (sub)
            keepInsideRoom(sub, true);
    }
    window->showWindow();
}
