// FILEEXPLORER, the image explorer: a child window of the shell split into the folder tree and
// the thumbnail grid, with its own menu, tool bar and status bar. It lists the image files of
// the chosen folder, arranges and filters them into grid rows, and runs the commands on the
// grid's selection.
#pragma once

#include "explorer/folderlisting.h"
#include "platform/gui/childwindow.h"

#include <QStringList>

#include <vector>

class DIRTREE;
class IMAGETHUMBSWIN;
class QLabel;
#include <QStatusBar>
class QToolBar;
class QTreeWidgetItem;

class FILEEXPLORER : public gui::SplitWindow {
    Q_OBJECT
    Q_PROPERTY(QStatusBar *OSB READ OSB)
    Q_PROPERTY(QString CURRENTDIR READ CURRENTDIR WRITE setCURRENTDIR)
public:
    // INIT; the shell places and shows the window.
    explicit FILEEXPLORER(gui::ShellWindow *owner);
    ~FILEEXPLORER() override;

    DIRTREE *folderTree() const { return tree_; }
    IMAGETHUMBSWIN *grid() const { return grid_; }
    QStatusBar *OSB() const { return statusBar_; }
    QToolBar *toolBar() const { return toolBar_; }
    QString CURRENTDIR() const { return currentDir_; }
    void setCURRENTDIR(const QString &folder) { currentDir_ = folder; }

    int fileCount() const { return fileCount_; }
    int selectedCount() const { return selectedCount_; }
    int arrangement() const { return arrangement_; }
    int order() const { return order_; }
    const std::vector<FileEntry> &fileEntries() const { return entries_; }
    const ExplorerFilter &filter() const { return filter_; }
    void setFilter(const ExplorerFilter &filter) { filter_ = filter; }
    // The text of a status bar item: "NOOFFILES", "SELFILES" or "FILTER".
    QString statusText(const QString &item) const;
    bool isChecked(int id) const;

    GridRows GETSORTEDFILESARRAY();
    // Both paths lie in the same folder (case ignored).
    static bool INSAMEDIR(const QString &first, const QString &second);
    void SAVE2NEWFILE(const QString &source, const QString &destination);

    Q_INVOKABLE void NEWPATHSELECTED(const QString &folder);
    Q_INVOKABLE void REPORTSELECTED(int count);
    Q_INVOKABLE bool CLOSE();
    // Thumbnail sheets of the selection, and the first selected image whole.
    void PRINTPREVIEW(bool print);
    void PRINTPREVIEWORIGINAL(bool print);

public slots:
    void NEWPATHSELECTED();
    void REFRESHTHUMBNAILS();
    void ARRANGEBYNAME();
    void ARRANGEBYEXTENSION();
    void ARRANGEBYSIZE();
    void ARRANGEBYDATE();
    void ASCENDINGORDER();
    void DESCENDINGORDER();
    void UPDATETOOLBAR();
    void SELECTALL();
    void INVERTSELECTION();
    void UNSELECTALL();
    void PREVIOUSPAGE();
    void NEXTPAGE();
    void SMALLTHUMBNAILS();
    void NORMALTHUMBNAILS();
    void LARGETHUMBNAILS();
    void USERDEFINEDTHUMBNAILS();
    void THUMBNAILSSPACING();
    void BATCHEDIT();
    void HTMLGENERATE();
    void FINDIMAGE();
    void HELPINDEX();
    void CLOSEEXPLORER();
    void NEWFOLDER();
    void RENAMEFOLDER();
    void REFRESHFOLDERS();
    void THUMBNAILSFILTER();

    // File operations on the grid's selection.
    void COPYFILE();
    void MOVEFILE();
    void REMOVEFILE();
    void RENAMEFILE();
    void SAVEASFILE();
    void COPYIMAGE2CLIPBOARD();
    void COPYTHUMBNAIL2CLIPBOARD();
    void EDITIMAGE();
    void SPLITIMAGE();
    void CREATECONTACTSHEET();
    void FILEPROPERTIES();
    void SLIDESHOW();
    void PAGESETUP();
    void PREVIEWFILES();
    void PRINTFILES();
    void PREVIEWORIGINAL();
    void PRINTORIGINAL();
    void FULLSCREEN();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setArrangement(int *field, int value, const std::vector<int> &group, int id);
    void showRows();
    void checkOnly(const std::vector<int> &group, int id);
    // The selection for a one-file command: empty (after the box) when nothing is selected, else
    // the first file (after the warning when there are more).
    QString firstSelected(const QString &noneText, const QString &severalText);
    void handSelectionTo(const QString &method);

    DIRTREE *tree_ = nullptr;
    IMAGETHUMBSWIN *grid_ = nullptr;
    QStatusBar *statusBar_ = nullptr;
    QToolBar *toolBar_ = nullptr;
    QLabel *filesItem_ = nullptr;
    QLabel *selectedItem_ = nullptr;
    QLabel *filterItem_ = nullptr;
    QString currentDir_;
    int fileCount_ = 0;
    int selectedCount_ = 0;
    int arrangement_ = ByName;
    int order_ = Ascending;
    std::vector<FileEntry> entries_;
    ExplorerFilter filter_;
    bool closed_ = false;
};
