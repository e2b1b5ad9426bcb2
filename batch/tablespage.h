// The "Tables" page: the table that lays out the thumbnails of each page.
#pragma once

#include "batch/websettingspage.h"

// Declares the settings page whose data enters through UPDATEDATA and leaves through TABLEDATA,
// with slots for the colour and browse buttons.
class HTMLTABLESWIN : public WebSettingsPage {
    Q_OBJECT
public:
    explicit HTMLTABLESWIN(QWidget *owner, const rt::Value &settings = {});

    rt::Value TABLEDATA();
    void setTABLEDATA(const rt::Value &values) { UPDATEDATA(values); }
    static rt::Value GETTABLEALIGNMENTS();

    void UPDATEDATA(const rt::Value &values) override;
    void ADJUSTCONTROLS() override;
    bool VALIDATE() override;

public slots:
    void PBCHANGETABLECOLOR() { changeColor(8); }
    void PBCHANGECELLCOLOR() { changeColor(9); }
    void PBCHANGEBORDERCOLOR() { changeColor(10); }
    void UPDATETABLECOLOR() { updateSwatch(8); }
    void UPDATECELLCOLOR() { updateSwatch(9); }
    void UPDATEBORDERCOLOR() { updateSwatch(10); }
    void PBBROWSEBACKGROUND();

private:
    // Positions are 1-based: 8 is the table colour, 9 the cell colour and 10 the border colour,
    // each one above its TablePos index.
    void changeColor(int position);
    void updateSwatch(int position);
};
