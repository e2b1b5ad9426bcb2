// SELECTFOLDER lets the user pick a folder (creating or renaming one on the way) in the modal
// dialog GETDIRWIN, which holds a folder tree with the folders menu as its context menu.
#pragma once

#include "foundation/menus/menus.h"
#include "platform/gui/commandmenu.h"
#include "platform/gui/dialog.h"

class DIRTV;
class QLabel;
class QPushButton;

// The folders menu as the context menu of a folder tree.
class FOLDERSMENU : public gui::CommandMenu {
    Q_OBJECT
public:
    // target: the window whose commands the menu raises (the tree, or an explorer window).
    explicit FOLDERSMENU(QWidget *target) : gui::CommandMenu(menus::FOLDERSMENU(), target) {}
};

// The folder-selection dialog (template GETDIRWIN).
class GETDIRWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit GETDIRWIN(QWidget *owner);

    // The folder chosen by OK.
    QString SELECTEDDIR() const { return selected_; }

    DIRTV *tree() const;
    QLabel *pathLabel() const;
    QPushButton *okButton() const;

public slots:
    void PBOK();
    void PBCANCEL();
    void PBREFRESH();
    void NEWFOLDER();
    void RENAMEFOLDER();

protected:
    void POSTINIT() override;
    void TREEVIEWSELECTIONCHANGED(const gui::ControlEvent &event) override;
    void TREEVIEWMOUSEBUTTONDOUBLECLICK(const gui::ControlEvent &event) override;

private:
    QString selected_;
};

// true and folder := the chosen folder (always ending with the separator) after OK; false and
// folder := "" otherwise. The folder passed in preselects nothing.
bool SELECTFOLDER(QWidget *owner, const QString &caption, QString &folder);
