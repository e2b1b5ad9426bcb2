// ADDIMAGESWIN: the user gathers image files from any number of folders into one selection
// (kept in the order of adding, each path once), chooses whether existing records are
// refreshed, and confirms with "Add".
#pragma once

#include "foundation/imagefilescan.h"
#include "platform/gui/dialog.h"

#include <QStringList>

class DIRTV;
class QLabel;
namespace gui {
class ListBox;
}

class ADDIMAGESWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit ADDIMAGESWIN(QWidget *owner);

    QStringList SELECTEDFILES() const { return choice_.paths(); }
    bool OVERWRITE() const { return overwrite_; }

    void NEWPATHSELECTED();
    void ACTUALFIND(const QString &folder);

    QString currentFolder() const;
    void setCurrentFolder(const QString &folder);
    DIRTV *folderTree() const;
    gui::ListBox *availableList() const;
    gui::ListBox *selectedList() const;

public slots:
    void PBSELECTSOME();
    void PBSELECTALL();
    void PBDESELECTSOME();
    void PBDESELECTALL();
    void PBSELECTPATH();
    void PBREFRESH();
    void PBADD();
    void PBCANCEL();

protected:
    void POSTINIT() override;
    void TREEVIEWSELECTIONCHANGED(const gui::ControlEvent &event) override;
    void TREEVIEWMOUSEBUTTONDOUBLECLICK(const gui::ControlEvent &event) override;

private:
    void showCount();

    ImageFileChoice choice_;
    bool overwrite_ = false;
};
