// FILEPROPERTIES shows, for one image file, the modal "File Properties" dialog with its two
// pages, "General Properties" and "Image Properties". It only shows; nothing changes.
#pragma once

#include "platform/gui/dialog.h"

class GENERALPROPERTIESWIN;
class IMAGEPROPERTIESWIN;
namespace gui {
class TabControl;
}

class FILEPROPERTIESWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit FILEPROPERTIESWIN(QWidget *owner);

    // Fills the general page first, then the image page.
    void setFILENAME(const QString &path);

    gui::TabControl *tabs() const;
    GENERALPROPERTIESWIN *generalPage() const { return general_; }
    IMAGEPROPERTIESWIN *imagePage() const { return image_; }

public slots:
    void PBCLOSE();

private:
    QString path_;
    GENERALPROPERTIESWIN *general_ = nullptr;
    IMAGEPROPERTIESWIN *image_ = nullptr;
};

void FILEPROPERTIES(QWidget *owner, const QString &path);
