// The source-images page: a folder tree, the image files of the folder chosen in it and the
// files chosen so far, with the arrow buttons between the two lists and the recursive choice of
// every image below the current folder. The batch image editor shows it as BESOURCEIMAGESWIN,
// the web-page generator as SOURCEIMAGEWIN; the two differ only in their templates.
#pragma once

#include "foundation/imagefilepicker.h"
#include "platform/runtime/value.h"

#include <QStringList>

class SourceImagesPage : public ImageFilePicker {
    Q_OBJECT
public:
    // Adds the paths not yet chosen, in array order (an array of strings).
    void LOADFILES(const rt::Value &files);
    void LOADFILES(const QStringList &files);
    // The chosen paths in the order they were added (a new array).
    rt::Value SELECTEDFILES() const;
    const QStringList &selection() const { return choice().paths(); }

protected:
    SourceImagesPage(const QString &className, QWidget *owner);

    // On a tab control the page is laid out by the tab; it never places itself.
    void showEvent(QShowEvent *event) override;
};

class BESOURCEIMAGESWIN : public SourceImagesPage {
    Q_OBJECT
public:
    explicit BESOURCEIMAGESWIN(QWidget *owner);
};

class SOURCEIMAGEWIN : public SourceImagesPage {
    Q_OBJECT
public:
    explicit SOURCEIMAGEWIN(QWidget *owner);
};
