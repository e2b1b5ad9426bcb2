// The parameters of "Histogram Equalize": the level range (low to high, 0 to 255) and the
// channels to work on.
#pragma once

#include "platform/gui/dialog.h"

class QCheckBox;
class QLineEdit;

class EQUALIZEHISTOGRAMWIN : public gui::Dialog {
    Q_OBJECT
    // The values handed back, also readable by name (the action table names them).
    Q_PROPERTY(int LOW READ LOW)
    Q_PROPERTY(int HIGH READ HIGH)
    Q_PROPERTY(bool RED READ RED)
    Q_PROPERTY(bool GREEN READ GREEN)
    Q_PROPERTY(bool BLUE READ BLUE)
public:
    explicit EQUALIZEHISTOGRAMWIN(QWidget *owner);

    // The values read at the OK that closed the dialog (0 and false before).
    int LOW() const { return low_; }
    int HIGH() const { return high_; }
    bool RED() const { return red_; }
    bool GREEN() const { return green_; }
    bool BLUE() const { return blue_; }

    QLineEdit *lowEdit() const;
    QLineEdit *highEdit() const;
    QCheckBox *channelBox(const QString &name) const;

public slots:
    void PBOK();
    void PBCANCEL();

protected:
    void POSTINIT() override;

private:
    int low_ = 0;
    int high_ = 0;
    bool red_ = false;
    bool green_ = false;
    bool blue_ = false;
};
