// The "Pages Location" page: where the thumbnail pages and image pages go, how they are named
// and the overwrite rule of the pages.
#pragma once

#include "batch/websettingspage.h"

class HTMLPAGESWIN : public WebSettingsPage {
    Q_OBJECT
public:
    explicit HTMLPAGESWIN(QWidget *owner, const rt::Value &settings = {});

    rt::Value HTMLPAGESDATA();
    void setHTMLPAGESDATA(const rt::Value &values) { UPDATEDATA(values); }

    void UPDATEDATA(const rt::Value &values) override;
    void ADJUSTCONTROLS() override;
    bool VALIDATE() override;
};
