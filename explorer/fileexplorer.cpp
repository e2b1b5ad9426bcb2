/*
 * Builds the explorer window and carries data from the folder tree to the thumbnail grid. A new
 * current item in the tree leads to NEWPATHSELECTED, which reads the folder into entries_;
 * showRows then sorts and filters these and hands the rows to the grid. entries_ keeps the
 * unfiltered listing, so a new arrangement or filter needs no second read of the folder. Selection
 * commands go to the grid, folder commands to the tree, and batch work to the owner by method
 * name.
 */
#include "explorer/fileexplorer.h"

#include "explorer/dirtree.h"
#include "explorer/imagethumbswin.h"
#include "foundation/folderselect.h"
#include "foundation/explorerframe.h"
#include "foundation/menus/menus.h"
#include "foundation/messages.h"
#include "foundation/resourceclasses.h"
#include "foundation/settings.h"
#include "foundation/shellservices.h"
#include "platform/gui/commandmenu.h"
#include "platform/gui/dispatch.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

namespace {

// Each group behaves like radio buttons: checkOnly marks one member and clears the rest.
const std::vector<int> SizeItems = {menus::explorerItem::SmallThumbnails, menus::explorerItem::NormalThumbnails, menus::explorerItem::LargeThumbnails, menus::explorerItem::UserDefinedThumbnails};
const std::vector<int> ArrangementItems = {menus::explorerItem::ArrangeByName, menus::explorerItem::ArrangeByExtension, menus::explorerItem::ArrangeBySize, menus::explorerItem::ArrangeByDate};
const std::vector<int> OrderItems = {menus::explorerItem::AscendingOrder, menus::explorerItem::DescendingOrder};

} // namespace

FILEEXPLORER::FILEEXPLORER(gui::ShellWindow *owner) : gui::SplitWindow(owner, Qt::Horizontal)
{
    setObjectName(QStringLiteral("FILEEXPLORER"));
    setIcon(res::IMAGEBROWSERICON());
    setCaption(QStringLiteral("Image Browser"));

    const gui::AcceleratorTable accelerators = menus::EXPLORERMENU_ACCELERATOR();
    gui::CommandMenu *menu = setMenuTable(menus::EXPLORERMENU(), &accelerators);
    // The actions must be checkable before checkOnly can show a mark on them. An id without an
    // action is passed over.
    for (const auto *group : {&SizeItems, &ArrangementItems, &OrderItems})
        for (int id : *group)
            if (QAction *a = menu->action(id))
                a->setCheckable(true);
    toolBar_ = menu->buildToolBar(menus::explorerToolBar(), res::EXRIBBON(), this);
    toolBar_->setIconSize(QSize(16, 16));
    checkOnly(SizeItems, menus::explorerItem::NormalThumbnails);

    statusBar_ = new QStatusBar(this);
    statusBar_->setSizeGripEnabled(false);
    filesItem_ = addStatusItem(statusBar_, "NOOFFILES", 60);
    selectedItem_ = addStatusItem(statusBar_, "SELFILES", 80);
    filterItem_ = addStatusItem(statusBar_, "FILTER", 50);

    // The tree fills itself while it is constructed, when grid_ is still null. Its signals are
    // therefore connected only after both panes exist, since a selection ends in a call on grid_.
    tree_ = new DIRTREE(this);
    tree_->setContextMenu(new FOLDERSMENU(this));
    grid_ = new IMAGETHUMBSWIN(this, 5, 5);

    setFramedPanes(toolBar_, tree_, grid_, statusBar_, 0.3);

    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *now, QTreeWidgetItem *) { tree_->SELECTIONCHANGED(now); });
    tree_->installEventFilter(this);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { tree_->MOUSEDCLICK(item); });

    // Needs the three status labels created above; it shows zero files and no filter until a
    // folder is chosen.
    UPDATETOOLBAR();
    arrangement_ = ByName;
    order_ = Ascending;
    checkOnly(ArrangementItems, menus::explorerItem::ArrangeByName);
    checkOnly(OrderItems, menus::explorerItem::AscendingOrder);
}

FILEEXPLORER::~FILEEXPLORER() = default;

void FILEEXPLORER::checkOnly(const std::vector<int> &group, int id)
{
    for (int item : group)
        if (QAction *a = menuTable()->action(item))
            a->setChecked(item == id);
}

bool FILEEXPLORER::isChecked(int id) const
{
    const QAction *a = menuTable()->action(id);
    return a && a->isChecked();
}

QString FILEEXPLORER::statusText(const QString &item) const
{
    // The label is looked up by object name, so item must be one of the names given to
    // addStatusItem; an unknown name gives an empty text.
    const auto *label = statusBar_->findChild<QLabel *>(item);
    return label ? label->text() : QString();
}

void FILEEXPLORER::NEWPATHSELECTED(const QString &folder)
{
    // An empty path leaves the present rows alone. currentDir_ is not set here: the tree sets it
    // after this call returns.
    if (folder.isEmpty())
        return;
    entries_ = listImageFiles(folder);
    showRows();
}

void FILEEXPLORER::NEWPATHSELECTED()
{
    // Reads the current folder from disk again, which picks up added and deleted files. Before a
    // first folder is chosen currentDir_ is empty and nothing happens.
    NEWPATHSELECTED(currentDir_);
}

void FILEEXPLORER::showRows()
{
    GridRows rows = GETSORTEDFILESARRAY();
    // The count is taken before the rows are moved away. It covers only rows that pass the filter:
    // 40 images of which 12 pass show as "Files: 12".
    fileCount_ = int(rows.size());
    grid_->CHANGEDATA(std::move(rows));
    // Reset after the grid has its new data, so a count reported during the change does not
    // remain.
    selectedCount_ = 0;
    UPDATETOOLBAR();
}

GridRows FILEEXPLORER::GETSORTEDFILESARRAY()
{
    // Sorts entries_ itself, so fileEntries() afterwards follows the shown order, including
    // entries that the filter hides.
    sortFileEntries(entries_, arrangement_, order_);
    return gridRowsOf(entries_, filter_);
}

void FILEEXPLORER::REFRESHTHUMBNAILS()
{
    NEWPATHSELECTED();
}

// Serves both arrangement_ and order_ through the field pointer. Choosing the value already in
// force returns early, which keeps the grid's rows and selection as they are.
void FILEEXPLORER::setArrangement(int *field, int value, const std::vector<int> &group, int id)
{
    if (*field == value)
        return;
    *field = value;
    checkOnly(group, id);
    showRows();
}

void FILEEXPLORER::ARRANGEBYNAME() { setArrangement(&arrangement_, ByName, ArrangementItems, menus::explorerItem::ArrangeByName); }
void FILEEXPLORER::ARRANGEBYEXTENSION() { setArrangement(&arrangement_, ByExtension, ArrangementItems, menus::explorerItem::ArrangeByExtension); }
void FILEEXPLORER::ARRANGEBYSIZE() { setArrangement(&arrangement_, BySize, ArrangementItems, menus::explorerItem::ArrangeBySize); }
void FILEEXPLORER::ARRANGEBYDATE() { setArrangement(&arrangement_, ByDate, ArrangementItems, menus::explorerItem::ArrangeByDate); }
void FILEEXPLORER::ASCENDINGORDER() { setArrangement(&order_, Ascending, OrderItems, menus::explorerItem::AscendingOrder); }
void FILEEXPLORER::DESCENDINGORDER() { setArrangement(&order_, Descending, OrderItems, menus::explorerItem::DescendingOrder); }

void FILEEXPLORER::REPORTSELECTED(int count)
{
    // Takes the grid's count as it comes; showRows sets it back to zero whenever the rows are
    // replaced.
    selectedCount_ = count;
    UPDATETOOLBAR();
}

void FILEEXPLORER::UPDATETOOLBAR()
{
    filterItem_->setText(QStringLiteral("Filter: ") + (filter_.on ? QStringLiteral("Yes") : QStringLiteral("No")));
    filesItem_->setText(QStringLiteral("Files: ") + QString::number(fileCount_));
    selectedItem_->setText(QStringLiteral("Selected: ") + QString::number(selectedCount_));
}

void FILEEXPLORER::SELECTALL() { grid_->SELECTALL(); }
void FILEEXPLORER::INVERTSELECTION() { grid_->INVERTSELECTION(); }
void FILEEXPLORER::UNSELECTALL() { grid_->UNSELECTALL(false); }
void FILEEXPLORER::PREVIOUSPAGE() { grid_->THUMBSUP(); }
void FILEEXPLORER::NEXTPAGE() { grid_->THUMBSDOWN(); }

void FILEEXPLORER::SMALLTHUMBNAILS()
{
    grid_->SMALLTHUMBNAILSIZE();
    checkOnly(SizeItems, menus::explorerItem::SmallThumbnails);
}

void FILEEXPLORER::NORMALTHUMBNAILS()
{
    grid_->NORMALTHUMBNAILSIZE();
    checkOnly(SizeItems, menus::explorerItem::NormalThumbnails);
}

void FILEEXPLORER::LARGETHUMBNAILS()
{
    grid_->LARGETHUMBNAILSIZE();
    checkOnly(SizeItems, menus::explorerItem::LargeThumbnails);
}

void FILEEXPLORER::handSelectionTo(const QString &method)
{
    // An empty selection ends with a message, so the owner's method always gets at least one file.
    const QStringList files = grid_->GETSELECTEDFILES();
    if (files.isEmpty()) {
        INFOMESSAGE(this, QStringLiteral("Select at least one image file"));
        return;
    }
    // The files travel as one list argument. The method is named by a string, so renaming it in
    // the owner compiles without error and must be matched here.
    gui::callOwner(this, method, {files});
}

void FILEEXPLORER::BATCHEDIT() { handSelectionTo(QStringLiteral("BATCHPROCESSING")); }
void FILEEXPLORER::HTMLGENERATE() { handSelectionTo(QStringLiteral("HTMLCREATIONS")); }

void FILEEXPLORER::HELPINDEX()
{
    // Help is skipped when no shell services are available.
    if (ShellServices *services = shellServices())
        services->SHOWHELPTOPIC(QStringLiteral("Viewer Explorer"));
}

void FILEEXPLORER::CLOSEEXPLORER()
{
    closeWindow();
}

bool FILEEXPLORER::CLOSE()
{
    // "Close All" runs this again after the user closed the window: the placement stays as stored.
    if (closed_)
        return true;
    // Set before the work below, so a repeated call meanwhile returns at once.
    closed_ = true;
    // Inside an MDI area the subwindow carries the position and size, so its placement is the one
    // stored. The cast gives both branches a common pointer type.
    storeWindowPlacement(QStringLiteral("Explorer"), subWindow() ? static_cast<QWidget *>(subWindow()) : this);
    grid_->CLOSE();
    return true;
}

void FILEEXPLORER::closeEvent(QCloseEvent *event)
{
    // Closing by the user does the same work as a direct CLOSE, and closed_ keeps it from being
    // done twice.
    CLOSE();
    event->accept();
}

bool FILEEXPLORER::eventFilter(QObject *watched, QEvent *event)
{
    // The keypad's Del key belongs to the thumbnails. One that reaches the tree (with Shift, say)
    // must not become the start of a folder name: the tree would jump to another folder.
    if (watched == tree_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        // The keypad's decimal key arrives as a period, a comma or Delete, depending on layout and
        // Num Lock. The same keys on the main keyboard lack the keypad modifier and still reach
        // the tree.
        if (key->modifiers().testFlag(Qt::KeypadModifier)
            && (key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma || key->key() == Qt::Key_Delete))
            return true;
    }
    return gui::SplitWindow::eventFilter(watched, event);
}

void FILEEXPLORER::NEWFOLDER() { tree_->NEWFOLDER(); }
void FILEEXPLORER::RENAMEFOLDER() { tree_->RENAMEFOLDER(); }
// Rebuilds the folder tree from the drives down; the image listing is read again only if a folder
// becomes current.
void FILEEXPLORER::REFRESHFOLDERS() { tree_->BUILDINITIALTREE(); }
