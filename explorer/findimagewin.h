// FINDIMAGEWIN, "Find Image File ...": searches a folder, and on request the folders below it,
// for image files by type, text in or out of the name, size in kilobytes and date of the last
// change. Results are full paths in a sorted list with a preview of the one selected; the
// list's context menu copies, moves, removes the file or shows its properties.
//
// A search keeps the window alive: it lets the window repaint and answer between folders, shows
// the folder being searched and the counts as it goes, and Close stops it.
#pragma once

#include "platform/gui/dialog.h"
#include "platform/imaging/rgbimage.h"
#include "platform/system/dirlist.h"

#include <QDate>
#include <QElapsedTimer>
#include <QStringList>

class PREVIEWFT;
class QCheckBox;
class QLabel;
class QLineEdit;
namespace gui {
class CommandMenu;
class ListBox;
}

class FINDIMAGEWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit FINDIMAGEWIN(QWidget *owner);
    ~FINDIMAGEWIN() override;

    // The type boxes in their order; each adds its own name as a type.
    static const QStringList &typeNames();

    // The criteria of the last search that passed the checks.
    QString LOOKINFOLDER() const { return folder_; }
    bool LOOKINSUBFOLDERS() const { return subfolders_; }
    QStringList IMAGETYPES() const { return types_; }
    QString INCLUDEINFILE() const { return include_; }
    QString EXCLUDEFROMFILE() const { return exclude_; }
    int MINFILESIZE() const { return minSize_; }
    int MAXFILESIZE() const { return maxSize_; }
    QDate MODAFTER() const { return after_; }
    QDate MODBEFORE() const { return before_; }

    int searchedCount() const { return searched_; }
    int foundCount() const { return found_; }
    bool searching() const { return searching_; }

    void ACTUALFIND(const QString &folder = {});
    void PREVIEWFILE(const QString &path);

    gui::ListBox *results() const;
    PREVIEWFT *preview() const;
    gui::CommandMenu *contextCommands() const { return menu_; }
    QLineEdit *edit(const QString &name) const;
    QCheckBox *box(const QString &name) const;
    QLabel *text(const QString &name) const;

public slots:
    void PBBROWSEDIR();
    void PBFIND();
    void PBCANCEL();
    void COPYFILE();
    void MOVEFILE();
    void REMOVEFILE();
    void FILEPROPERTIES();

protected:
    void POSTINIT() override;
    void LISTBOXSELECT(const gui::ControlEvent &event) override;

private:
    bool takeCriteria();
    bool matches(const sys::DirEntry &entry) const;
    void searchFolder(const QString &folder);
    void keepResponsive();
    QString selectedPath() const;
    void dropSelected();
    // The target folder + the file's name after asking for the folder; "" when not confirmed.
    QString targetFor(const QString &path, const QString &caption);

    QString folder_;
    bool subfolders_ = false;
    QStringList types_;
    QString include_;
    QString exclude_;
    int minSize_ = 0;
    int maxSize_ = 0;
    QDate after_;
    QDate before_;
    QString afterText_;
    QString beforeText_;

    int searched_ = 0;
    int found_ = 0;
    bool searching_ = false;
    bool stopRequested_ = false;
    sys::VisitedFolders visited_;
    QElapsedTimer sinceEvents_;

    img::RgbImage previewImage_;
    gui::CommandMenu *menu_ = nullptr;
};
