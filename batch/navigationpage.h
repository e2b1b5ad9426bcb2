// The "Navigation" page: the master index and the Home, Next, Previous and Up links.
#pragma once

#include "batch/websettingspage.h"

class NAVIGATIONWIN : public WebSettingsPage {
    Q_OBJECT
public:
    explicit NAVIGATIONWIN(QWidget *owner, const rt::Value &settings = {});

    rt::Value NAVIGATIONDATA();
    void setNAVIGATIONDATA(const rt::Value &values) { UPDATEDATA(values); }

    void UPDATEDATA(const rt::Value &values) override;
    void ADJUSTCONTROLS() override;
    bool VALIDATE() override;

public slots:
    void PBBROWSEHOME();
    void PBBROWSENEXTPAGE();
    void PBBROWSEPREVPAGE();
    void PBBROWSEPREVLEVEL();
};
