// "General Options": which tool opens when the program starts and how the image explorer builds
// its folder tree. Start-up reads both, so a change shows from the next start on.
#pragma once

#include "platform/gui/dialog.h"

class QButtonGroup;

class GENERALPROGOPTIONSWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit GENERALPROGOPTIONSWIN(QWidget *owner);

    // The start tool code of the checked start button (1 when none is checked).
    int LOADONINIT() const;
    // 1 "On Demand", 2 "From the begining"; 1 when neither is checked.
    int LOADONDEMAND() const;

public slots:
    void PBOK();
    void PBCANCEL();

protected:
    void POSTINIT() override;

private:
    QButtonGroup *startGroup_;
    QButtonGroup *folderGroup_;
};
