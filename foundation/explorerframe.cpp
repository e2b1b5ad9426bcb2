/*
 * Creates named status bar labels and stores a window's placement as six integers.
 */
#include "foundation/explorerframe.h"

#include "foundation/settings.h"

#include <QLabel>
#include <QStatusBar>

QLabel *addStatusItem(QStatusBar *bar, const char *name, int width)
{
    auto *label = new QLabel(bar);
    // The object name lets the item be found again through findChild.
    label->setObjectName(QLatin1String(name));
    // The widths are where the items start; a longer count widens its item instead of being cut.
    label->setMinimumWidth(width);
    bar->addWidget(label);
    return label;
}

void storeWindowPlacement(const QString &prefix, const QWidget *frame)
{
    const QString section = QStringLiteral("Window");
    // A window partly off the left edge, say at x = -8, is stored as 0.
    ORVAN_SETRTREGINT(section, prefix + QStringLiteral("X"), qMax(0, frame->x()));
    ORVAN_SETRTREGINT(section, prefix + QStringLiteral("Y"), qMax(0, frame->y()));
    // The size is read in the window's present state, so a maximized window stores its maximized
    // size.
    ORVAN_SETRTREGINT(section, prefix + QStringLiteral("W"), frame->width());
    ORVAN_SETRTREGINT(section, prefix + QStringLiteral("H"), frame->height());
    ORVAN_SETRTREGINT(section, prefix + QStringLiteral("Zoomed"), frame->isMaximized() ? 2 : 1);
    ORVAN_SETRTREGINT(section, prefix + QStringLiteral("Iconic"), frame->isMinimized() ? 2 : 1);
}
