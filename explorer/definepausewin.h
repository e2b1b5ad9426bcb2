// DEFINEPAUSEWIN, "Slide show": the pause between pictures (1 to 30 seconds, 5 at first) and
// whether the show loops (on at first). Asked afresh for every slide show.
#pragma once

#include "platform/gui/dialog.h"

class QCheckBox;
class QSlider;

class DEFINEPAUSEWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit DEFINEPAUSEWIN(QWidget *owner);

    // Valid after a result of 1.
    int INTERVAL() const { return interval_; }
    bool LOOPED() const { return looped_; }

    QSlider *slider() const;
    QCheckBox *loopBox() const;

public slots:
    void PBOK();
    void PBCANCEL();

protected:
    void POSTINIT() override;

private:
    int interval_ = 5;
    bool looped_ = true;
};
