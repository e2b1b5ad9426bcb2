#include "archives/archiveexplorer.h"

#include "archives/addimages.h"
#include "archives/archivethumbswin.h"
#include "archives/findinarchivewin.h"
#include "archives/imageinfo.h"
#include "archives/voltree.h"
#include "foundation/explorerframe.h"
#include "foundation/menus/menus.h"
#include "foundation/messages.h"
#include "foundation/resourceclasses.h"
#include "foundation/settings.h"
#include "foundation/shellservices.h"
#include "foundation/waitwin.h"
#include "platform/gui/commandmenu.h"
#include "platform/gui/dispatch.h"
#include "platform/system/paths.h"

#include <QCloseEvent>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>

#include <algorithm>

ARCHIVEEXPLORER::ARCHIVEEXPLORER(gui::ShellWindow *owner, ArchServerPtr server, const QString &name)
    : gui::SplitWindow(owner, Qt::Horizontal), server_(std::move(server)), name_(name)
{
    setObjectName(QStringLiteral("ARCHIVEEXPLORER"));
    setIcon(res::ARCHIVEICON());
    openArchiveList().append(name_);
    setCaption(QStringLiteral("Image Archive: ") + name_);

    const gui::AcceleratorTable accelerators = menus::ARCHIVESMENU_ACCELERATOR();
    gui::CommandMenu *menu = setMenuTable(menus::ARCHIVESMENU(), &accelerators);
    toolBar_ = menu->buildToolBar(menus::archivesToolBar(), res::EXRIBBON(), this);
    toolBar_->setIconSize(QSize(16, 16));

    statusBar_ = new QStatusBar(this);
    statusBar_->setSizeGripEnabled(false);
    filesItem_ = addStatusItem(statusBar_, "NOOFFILES", 60);
    selectedItem_ = addStatusItem(statusBar_, "SELFILES", 80);

    {
        PLEASEWAITWIN wait(this, QStringLiteral("Building Archive Tree"));
        tree_ = new VOLTREE(this, server_.get());
        wait.end();
    }

    treeBuilding_ = true;
    grid_ = new ARCHIVETHUMBSWIN(this);
    setFramedPanes(toolBar_, tree_, grid_, statusBar_, 0.3);
    // The shell sizes the window after this; the panes keep their shares as it grows.
    splitter()->setStretchFactor(0, 3);
    splitter()->setStretchFactor(1, 7);
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *now, QTreeWidgetItem *) { TREEVIEWSELECTIONCHANGED(now); });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { tree_->MOUSEDCLICK(item); });
    UPDATETOOLBAR();
    treeBuilding_ = false;
}

ARCHIVEEXPLORER::~ARCHIVEEXPLORER()
{
    // Destroyed without a close (its frame is already going): the list entry and the server are
    // still released; the placement is stored only by a close, while the frame can be read.
    if (!closed_)
        release();
}

void ARCHIVEEXPLORER::release()
{
    closed_ = true;
    const qsizetype at = openArchiveList().indexOf(name_);
    if (at >= 0)
        openArchiveList().removeAt(at);
    if (server_)
        server_->Close();
}

QString ARCHIVEEXPLORER::statusText(const QString &item) const
{
    const auto *label = statusBar_->findChild<QLabel *>(item);
    return label ? label->text() : QString();
}

void ARCHIVEEXPLORER::TREEVIEWSELECTIONCHANGED(QTreeWidgetItem *item)
{
    if (const auto folder = VOLTREE::folderItem(gui::TreeView::itemValue(item)))
        NEWPATHSELECTED(folder->label, folder->folder, folder->media);
}

void ARCHIVEEXPLORER::NEWPATHSELECTED(const QString &label, const QString &folder, const QString &media)
{
    if (treeBuilding_ || closed_)
        return;
    media_ = media;
    label_ = label;
    folder_ = folder;
    std::vector<ARCHIVETHUMBSWIN::Row> rows;
    if (server_ && server_->isOpen()) {
        // Built as the stored fields are, byte for byte, so folders beyond ASCII are found too; the
        // label as the tree shows it, so records whose label was stored with leading blanks count.
        const QString folderKey = fitFieldText(folder, archiveFieldWidth(QStringLiteral("PATH")));
        const bool locked = server_->lockTable();
        server_->SetOrder(1);
        int formsFound = 0;
        for (const QString &storedLabel : storedLabelForms(label)) {
            const size_t before = rows.size();
            const QString prefix = media + storedLabel + folderKey;
            server_->OrderScope(xbase::DbServer::BottomScope, prefix);
            server_->OrderScope(xbase::DbServer::TopScope, prefix);
            for (server_->GoTop(); !server_->EoF(); server_->Skip(1)) {
                const QString fullPath = server_->FIELDGET(QStringLiteral("FULLPATH")).toString();
                const int cut = int(sys::lastSeparator(fullPath));
                // Folders that agree in their stored width share the prefix; only the chosen one counts.
                if (fullPath.left(cut + 1) != folder)
                    continue;
                rows.push_back({folder, fullPath.mid(cut + 1), false, server_->fieldGetBytes(QStringLiteral("RGB"))});
            }
            formsFound += rows.size() > before ? 1 : 0;
        }
        // Each form comes in index order; files of one folder under two forms are put in name order.
        if (formsFound > 1)
            std::stable_sort(rows.begin(), rows.end(), [](const ARCHIVETHUMBSWIN::Row &a, const ARCHIVETHUMBSWIN::Row &b) {
                return a.fileName < b.fileName;
            });
        server_->OrderScope(xbase::DbServer::BottomScope);
        server_->OrderScope(xbase::DbServer::TopScope);
        if (locked)
            server_->unlockTable();
    }
    grid_->CHANGEDATA(rows);
    fileCount_ = int(rows.size());
    selectedCount_ = 0;
    UPDATETOOLBAR();
}

void ARCHIVEEXPLORER::REPORTSELECTED(int count)
{
    selectedCount_ = count;
    UPDATETOOLBAR();
}

void ARCHIVEEXPLORER::UPDATETOOLBAR()
{
    filesItem_->setText(QStringLiteral("Files: ") + QString::number(fileCount_));
    selectedItem_->setText(QStringLiteral("Selected: ") + QString::number(selectedCount_));
}

void ARCHIVEEXPLORER::NEXTPAGE() { grid_->THUMBSDOWN(); }
void ARCHIVEEXPLORER::PREVIOUSPAGE() { grid_->THUMBSUP(); }
void ARCHIVEEXPLORER::SELECTALL() { grid_->SELECTALL(); }
void ARCHIVEEXPLORER::INVERTSELECTION() { grid_->INVERTSELECTION(); }
void ARCHIVEEXPLORER::UNSELECTALL() { grid_->UNSELECTALL(false); }

void ARCHIVEEXPLORER::FINDIMAGE()
{
    FINDINARCHIVEWIN dialog(this, server_.get());
    dialog.showModal();
}

void ARCHIVEEXPLORER::CLOSEARCHIVE()
{
    closeWindow();
}

void ARCHIVEEXPLORER::rebuildTree()
{
    treeBuilding_ = true;
    tree_->BUILDINITIALTREE();
    treeBuilding_ = false;
}

void ARCHIVEEXPLORER::ADDGROUPOFIMAGES()
{
    AddImagesHooks hooks;
    hooks.rebuildTree = [this] { rebuildTree(); };
    hooks.treeRebuilt = [this] { NEWPATHSELECTED(QString(), QString(), QString()); };
    ::ADDGROUPOFIMAGES(this, *server_, hooks);
}

void ARCHIVEEXPLORER::EDITDATA()
{
    const QString path = archives::imageInfoPath(this, grid_->GETSELECTEDFILES());
    if (!path.isEmpty())
        CLICKONIMAGE(path);
}

void ARCHIVEEXPLORER::CLICKONIMAGE(const QString &fullPath)
{
    archives::editImageInfo(this, *server_, media_, label_, folder_, fullPath);
}

bool ARCHIVEEXPLORER::CLOSE()
{
    if (closed_)
        return true;
    // Closing writes what is pending and the index's closing header: a failure is told here,
    // while the window can still own the message.
    if (server_ && server_->isOpen() && !server_->Close())
        ERRORMSG(this, QStringLiteral("The archive was not closed properly") + QStringLiteral("\n\r")
                           + server_->lastError());
    release();
    storeWindowPlacement(QStringLiteral("Archive"), subWindow() ? static_cast<QWidget *>(subWindow()) : this);
    grid_->CLOSE();
    return true;
}

void ARCHIVEEXPLORER::closeEvent(QCloseEvent *event)
{
    CLOSE();
    event->accept();
}
