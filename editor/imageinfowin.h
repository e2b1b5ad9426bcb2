// Four facts about an editor's image: width, height, number of colours, unsaved changes.
#pragma once

#include "platform/gui/dialog.h"

struct ImageInfo {
    int width = 0;
    int height = 0;
    int colors = 0;
    bool modified = false;
};

class IMAGEINFOWIN : public gui::Dialog {
    Q_OBJECT
public:
    IMAGEINFOWIN(QWidget *owner, const ImageInfo &info);

    QString valueText(const QString &name) const;

public slots:
    void PBCLOSE();

private:
    void POSTINIT(const ImageInfo &info);
};
