// The "Actual Images" page: whether actual images and image pages are made, and how the actual
// images are written.
#pragma once

#include "batch/imageoutputpage.h"

class FINALIMAGESWIN : public ImageOutputPage {
    Q_OBJECT
public:
    explicit FINALIMAGESWIN(QWidget *owner, const rt::Value &settings = {});

    rt::Value FINALIMAGEDATA();
    void setFINALIMAGEDATA(const rt::Value &values) { UPDATEDATA(values); }

    void UPDATEDATA(const rt::Value &values) override;
    void ADJUSTCONTROLS() override;
    bool VALIDATE() override { return true; }
};
