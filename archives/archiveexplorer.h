// ARCHIVEEXPLORER, the window of one open archive: a child window of the shell split into the
// volume tree and the archive thumbnail grid, with the archive menu, a tool bar and a status bar.
// Choosing a folder in the tree fills the grid with the stored thumbnails of that folder; the
// menus run the commands on the grid's selection. The window owns the archive server and closes
// it when it closes; while it is open its archive name stands in the open archive list.
#pragma once

#include "archives/archivedb.h"
#include "platform/gui/childwindow.h"

#include <QStatusBar>
#include <QStringList>

class ARCHIVETHUMBSWIN;
class QLabel;
class QToolBar;
class QTreeWidgetItem;
class VOLTREE;

class ARCHIVEEXPLORER : public gui::SplitWindow {
    Q_OBJECT
    Q_PROPERTY(QStatusBar *OSB READ OSB)
public:
    // The shell places and shows the window.
    ARCHIVEEXPLORER(gui::ShellWindow *owner, ArchServerPtr server, const QString &name);
    ~ARCHIVEEXPLORER() override;

    VOLTREE *volumeTree() const { return tree_; }
    ARCHIVETHUMBSWIN *grid() const { return grid_; }
    QToolBar *toolBar() const { return toolBar_; }
    QStatusBar *OSB() const { return statusBar_; }
    ARCHSERVER *server() const { return server_.get(); }
    const QString &archiveName() const { return name_; }
    int fileCount() const { return fileCount_; }
    int selectedCount() const { return selectedCount_; }
    const QString &currentMedia() const { return media_; }
    const QString &currentLabel() const { return label_; }
    const QString &currentFolder() const { return folder_; }
    bool treeBuilding() const { return treeBuilding_; }
    // The text of a status bar item: "NOOFFILES" or "SELFILES".
    QString statusText(const QString &item) const;

    void TREEVIEWSELECTIONCHANGED(QTreeWidgetItem *item);
    Q_INVOKABLE void NEWPATHSELECTED(const QString &label, const QString &folder, const QString &media);
    Q_INVOKABLE void REPORTSELECTED(int count);
    Q_INVOKABLE void CLICKONIMAGE(const QString &fullPath);
    // The root of the mounted volume whose label is label, asking for the medium while none
    // holds it; "" when the user gives up.
    QString GETDRIVEFROMVOLUME(const QString &label);
    void PRINTPREVIEW(bool print);
    // Closes the window's own state: the list entry, the server, the stored placement. Once.
    Q_INVOKABLE bool CLOSE();

public slots:
    void UPDATETOOLBAR();
    void NEXTPAGE();
    void PREVIOUSPAGE();
    void FINDIMAGE();
    void CLOSEARCHIVE();
    void ADDGROUPOFIMAGES();
    void EDITDATA();
    void ADDKEYWORDS();
    void VIEWORIGINALIMAGE();
    void COPY2CLIPBOARD();
    void COPYTHUMBNAIL2CLIPBOARD();
    void REMOVETHUMBNAILS();
    void THUMBNAILSSPACING();
    void PAGESETUP();
    void PREVIEWTHUMBS();
    void PRINTTHUMBS();
    void SELECTALL();
    void INVERTSELECTION();
    void UNSELECTALL();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Leaves the open archive list and closes the server.
    void release();
    // Rebuilds the volume tree under the wait window, ignoring the selections it causes.
    void rebuildTree();
    // The grid's selection, or "" after the information box when nothing is selected.
    QStringList selectedOrTell(const QString &noneText);
    // The original file of a selected path on the drive that holds the current medium.
    static QString originalFile(const QString &drive, const QString &path);

    ArchServerPtr server_;
    QString name_;
    VOLTREE *tree_ = nullptr;
    ARCHIVETHUMBSWIN *grid_ = nullptr;
    QStatusBar *statusBar_ = nullptr;
    QToolBar *toolBar_ = nullptr;
    QLabel *filesItem_ = nullptr;
    QLabel *selectedItem_ = nullptr;
    int fileCount_ = 0;
    int selectedCount_ = 0;
    QString media_;
    QString label_;
    QString folder_;
    bool treeBuilding_ = false;
    bool closed_ = false;
};
