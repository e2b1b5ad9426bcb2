// The "Thumbnails" page: format, subfolder, size, naming, overwrite rule, JPEG options and the
// processing commands of the thumbnails, and what their captions show.
#pragma once

#include "batch/imageoutputpage.h"

class THUMBSWIN : public ImageOutputPage {
    Q_OBJECT
public:
    explicit THUMBSWIN(QWidget *owner, const rt::Value &settings = {});

    rt::Value THUMBNAILSDATA();
    void setTHUMBNAILSDATA(const rt::Value &values) { UPDATEDATA(values); }

    void UPDATEDATA(const rt::Value &values) override;
    void ADJUSTCONTROLS() override;
    bool VALIDATE() override;

protected:
};
