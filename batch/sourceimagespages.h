// The source-images page: a folder tree, the image files of the folder chosen in it and the
// files chosen so far, with the arrow buttons between the two lists and the recursive choice of
// every image below the current folder. The batch image editor shows it as BESOURCEIMAGESWIN,
// the web-page generator as SOURCEIMAGEWIN; the two differ only in their templates.
#pragma once

#include "foundation/imagefilescan.h"
#include "platform/gui/dialog.h"
#include "platform/runtime/value.h"

#include <QStringList>

class DIRTV;
class QLabel;
namespace gui { class ListBox; }

class SourceImagesPage : public gui::Dialog {
    Q_OBJECT
public:
    // Adds the paths not yet chosen, in array order (an array of strings).
    void LOADFILES(const rt::Value &files);
    void LOADFILES(const QStringList &files);
    // The chosen paths in the order they were added (a new array).
    rt::Value SELECTEDFILES() const;
    const QStringList &selection() const { return choice_.paths(); }

    void NEWPATHSELECTED();
    void ACTUALFIND(const QString &folder);

    // The current folder: the path of the tree item last selected, "" for "My Computer".
    QString currentFolder() const;
    void setCurrentFolder(const QString &folder);

    DIRTV *folderTree() const;
    gui::ListBox *availableList() const;
    gui::ListBox *selectedList() const;
    QLabel *currentPathLabel() const;

public slots:
    void PBSELECTSOME();
    void PBSELECTALL();
    void PBDESELECTSOME();
    void PBDESELECTALL();
    void PBSELECTPATH();

protected:
    SourceImagesPage(const QString &className, QWidget *owner);

    void POSTINIT() override;
    void TREEVIEWSELECTIONCHANGED(const gui::ControlEvent &event) override;
    void TREEVIEWMOUSEBUTTONDOUBLECLICK(const gui::ControlEvent &event) override;
    // On a tab control the page is laid out by the tab; it never places itself.
    void showEvent(QShowEvent *event) override;

private:
    void addPath(const QString &path);

    ImageFileChoice choice_;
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
