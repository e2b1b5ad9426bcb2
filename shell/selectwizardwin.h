// "Available Wizards ...": the list of common jobs the shell shows at start when the user chose
// it. Continue starts nothing yet; Help shows the "Wizards" topic.
#pragma once

#include "platform/gui/dialog.h"

class SELECTWIZARDWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit SELECTWIZARDWIN(QWidget *owner);

public slots:
    void PBOK();
    void PBCANCEL();
    void PBHELP();

protected:
    void POSTINIT() override;
};
