// The level of "Sharpen" and of "Blur" (the blur openers set the caption "Blur Image"): an edit
// kept in step with a slider from 1 to 100.
#pragma once

#include "platform/gui/dialog.h"

class QLineEdit;
class QSlider;

class SHARPENWIN : public gui::Dialog {
    Q_OBJECT
    // The values handed back, also readable by name (the action table names them).
    Q_PROPERTY(int LEVEL READ LEVEL)
public:
    explicit SHARPENWIN(QWidget *owner);

    // The level read at OK (0 before).
    int LEVEL() const { return level_; }

    QLineEdit *levelEdit() const;
    QSlider *slider() const;

public slots:
    void PBOK();
    void PBCANCEL();

protected:
    void POSTINIT() override;
    void EDITCHANGE(const gui::ControlEvent &event) override;
    void HORIZONTALSLIDE(const gui::ControlEvent &event) override;

private:
    int level_ = 0;
};
