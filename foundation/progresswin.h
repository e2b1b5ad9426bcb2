// COLLECTDATAWIN shows the progress of a long operation on the window thread in one bar whose
// range and position the caller sets; the caller also sets the caption ("Dialog Caption" until
// then). Like the wait window it cannot be closed by the user and paints at once.
#pragma once

#include "platform/gui/dialog.h"

class QProgressBar;

class COLLECTDATAWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit COLLECTDATAWIN(QWidget *owner);

    QProgressBar *PB() const;

    // Shows the window and paints it at once.
    void showWindow();
    // Raises the position by one and paints the bar at once.
    void step();
    // Ends the window (the work is done).
    void end() { closeWith(0); }
};
