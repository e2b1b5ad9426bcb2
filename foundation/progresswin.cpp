/*
 * Shows a progress bar and moves it forward while the caller's work occupies the window thread,
 * painting directly instead of waiting for the event loop.
 */
#include "foundation/progresswin.h"

#include "foundation/waitwin.h"

#include <QProgressBar>

COLLECTDATAWIN::COLLECTDATAWIN(QWidget *owner) : gui::Dialog(QStringLiteral("COLLECTDATAWIN"), owner, busyWindowStyle())
{
    setCaption(QStringLiteral("Dialog Caption"));
}

QProgressBar *COLLECTDATAWIN::PB() const
{
    return control<QProgressBar>(QStringLiteral("OPB"));
}

void COLLECTDATAWIN::showWindow()
{
    showModeless();
    showAndPaintNow(this);
}

void COLLECTDATAWIN::step()
{
    if (QProgressBar *bar = PB()) {
        // Capped because QProgressBar ignores values beyond its range; with maximum 100, surplus
        // steps stay at 100.
        bar->setValue(qMin(bar->maximum(), bar->value() + 1));
        bar->repaint();
    }
}
