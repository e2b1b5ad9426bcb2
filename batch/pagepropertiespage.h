// The "Pages Properties" page: title, logo, background, the five page colours, margins and
// keywords.
#pragma once

#include "batch/websettingspage.h"

class HTMLPROPWIN : public WebSettingsPage {
    Q_OBJECT
public:
    explicit HTMLPROPWIN(QWidget *owner, const rt::Value &settings = {});

    rt::Value PROPERTIESDATA();
    void setPROPERTIESDATA(const rt::Value &values) { UPDATEDATA(values); }

    void UPDATEDATA(const rt::Value &values) override;
    void ADJUSTCONTROLS() override;
    bool VALIDATE() override;

public slots:
    void PBBROWSELOGO();
    void PBBROWSEBACKIMAGE();
    void PBCHANGEBACKCOLOR() { changeColor(6); }
    void PBCHANGETEXTCOLOR() { changeColor(7); }
    void PBCHANGELINKCOLOR() { changeColor(8); }
    void PBCHANGEVISITEDLINKCOLOR() { changeColor(9); }
    void PBCHANGEACTIVELINKCOLOR() { changeColor(10); }
    void PBNEWKEYWORD();
    void PBREMOVEKEYWORD();
    void UPDATEBACKCOLOR() { updateSwatch(6); }
    void UPDATETEXTCOLOR() { updateSwatch(7); }
    void UPDATELINKCOLOR() { updateSwatch(8); }
    void UPDATEVISITEDLINKCOLOR() { updateSwatch(9); }
    void UPDATEACTIVELINKCOLOR() { updateSwatch(10); }

private:
    // position: 1-based, as the colour family counts.
    void changeColor(int position);
    void updateSwatch(int position);
};

// The colour family shared with the tables page: opens the colour dialog on the triple at the
// 0-based index of values and stores the choice in place; false when cancelled.
bool changeColorTriple(QWidget *owner, rt::Value values, int index);
