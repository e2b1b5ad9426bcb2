// The image-file picker the add-images dialog and the batch tools' source-images pages share: a
// folder tree (FOLDERSTV), the image files of the folder chosen in it (AVAILABLELB), the files
// chosen so far (SELECTEDLB), four arrow buttons between the lists and the recursive choice of
// every image below the current folder (PBSELECTPATH). A derived dialog adds its own buttons.
#pragma once

#include "foundation/imagefilescan.h"
#include "platform/gui/dialog.h"

#include <QElapsedTimer>
#include <QStringList>

#include <functional>

class DIRTV;
class QLabel;
namespace gui { class ListBox; }

class ImageFilePicker : public gui::Dialog {
    Q_OBJECT
public:
    void NEWPATHSELECTED();
    // Chooses every image below folder (ending with the separator), depth first. The window
    // shows the folder being scanned and the count now and then, not once per file; the
    // selected list gets the files found at the end.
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
    ImageFilePicker(const QString &className, QWidget *owner, gui::DialogStyle style = {});

    void POSTINIT() override;
    void TREEVIEWSELECTIONCHANGED(const gui::ControlEvent &event) override;
    void TREEVIEWMOUSEBUTTONDOUBLECLICK(const gui::ControlEvent &event) override;

    // After every command that changed the selection (and now and then during a scan).
    virtual void selectionChanged() {}
    // Paths the selection may not take, and why: such paths are left out and the user is told
    // once per command which files they are. Without it every path is taken.
    void setRefusal(std::function<bool(const QString &)> refuses, const QString &why);

    // Adds the paths not chosen yet, in order, telling about refused ones once.
    void addPaths(const QStringList &paths);
    const ImageFileChoice &choice() const { return choice_; }

private:
    // Adds path to the selection; to unlisted instead of the selected list when given.
    void addOne(const QString &path, QStringList *unlisted = nullptr);
    // Puts paths into the selected list in one go.
    void listAll(const QStringList &paths);
    void tellRefused();
    void showProgress(bool now);

    ImageFileChoice choice_;
    std::function<bool(const QString &)> refuses_;
    QString refusalText_;
    QStringList refused_;
    QString scanning_;
    QElapsedTimer sinceShown_;
};
