// IMAGEPROPERTIESWIN, the "Image Properties" page of the file properties: width, height and
// pixel depth from the file's header, the number of distinct colours of the decoded picture,
// the memory it needs, and a fitted preview that the page owns.
#pragma once

#include "platform/gui/dialog.h"
#include "platform/imaging/rgbimage.h"

class PREVIEWFT;

class IMAGEPROPERTIESWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit IMAGEPROPERTIESWIN(QWidget *owner);

    void setFILENAME(const QString &path);
    void PREVIEWFILE(const QString &path);

    QString fieldText(const QString &name) const;
    PREVIEWFT *preview() const;

private:
    void setField(const QString &name, const QString &text);

    QString path_;
    img::RgbImage previewImage_;
};
