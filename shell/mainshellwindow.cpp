#include "shell/mainshellwindow.h"

#include "editor/basiceditwin.h"
#include "editor/editorregistry.h"
#include "foundation/browser.h"
#include "foundation/messages.h"
#include "platform/gui/childwindow.h"
#include "platform/gui/dispatch.h"
#include "platform/gui/uiseam.h"
#include "platform/system/paths.h"
#include "shell/deployment.h"
#include "shell/generalprogoptionswin.h"
#include "shell/gradientbackground.h"
#include "shell/helpaboutwin.h"
#include "shell/helpdisplay.h"
#include "shell/mdiarrangement.h"
#include "foundation/menus/menus.h"
#include "foundation/resourceclasses.h"
#include "shell/selectwizardwin.h"
#include "shell/windowplacement.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMimeData>
#include <QToolBar>
#include <QUrl>

MAINSHELLWINDOW::MAINSHELLWINDOW(QObject *owner, const HelpDisplay *help, ToolSet tools)
    : gui::ShellWindow(nullptr), tools_(std::move(tools)), help_(help)
{
    if (owner)
        gui::setOwner(this, owner);
    setAcceptDrops(true);
    enableStatusBar();
    const gui::AcceleratorTable accelerators = menus::EMPTYSHELLMENU_ACCELERATOR();
    setMenuTable(menus::EMPTYSHELLMENU(), &accelerators);
    if (QToolBar *bar = setToolBarTable(menus::shellToolBar(), res::MAINRIBBON())) {
        bar->setObjectName(QStringLiteral("shellToolBar"));
        bar->setIconSize(QSize(32, 32));
    }
    const res::LUMETRA icon;
    setIcons(icon, icon);
    setCaption(QStringLiteral("Lumetra"));
    WITHGRADIENTFILL(QStringLiteral("Lumetra"));
    editors_ = EditorRegistry::forShell(this);
    setShellServices(this);
}

MAINSHELLWINDOW::~MAINSHELLWINDOW()
{
    if (shellServices() == this)
        setShellServices(nullptr);
    // Tool windows that close report to the shell's own lists: they go while those still exist.
    qDeleteAll(mdiArea()->viewport()->findChildren<QMdiSubWindow *>(Qt::FindDirectChildrenOnly));
}

void MAINSHELLWINDOW::WITHGRADIENTFILL(const QString &text)
{
    delete gradient_;
    gradient_ = new GradientBackground(mdiArea(), text);
}

QString MAINSHELLWINDOW::archiveName(const QString &chosenPath)
{
    // Only the file name's point counts: a folder such as "photos.2024" keeps its name.
    const int separator = int(sys::lastSeparator(chosenPath));
    const int point = chosenPath.lastIndexOf(QLatin1Char('.'));
    return point > separator ? chosenPath.left(point) : chosenPath;
}

void MAINSHELLWINDOW::ADD2CHILD(QObject *window)
{
    if (auto *w = qobject_cast<QWidget *>(window))
        childList_.append(QPointer<QWidget>(w));
}

void MAINSHELLWINDOW::SHOWHELPTOPIC(const QString &topic)
{
    if (help_)
        help_->showTopic(topic);
}

void MAINSHELLWINDOW::DROP(const QStringList &files)
{
    Q_UNUSED(files); // the shell accepts dropped files and leaves them alone
}

void MAINSHELLWINDOW::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MAINSHELLWINDOW::dropEvent(QDropEvent *event)
{
    QStringList files;
    for (const QUrl &url : event->mimeData()->urls())
        files.append(url.toLocalFile());
    DROP(files);
    event->acceptProposedAction();
}

void MAINSHELLWINDOW::HELPABOUT()
{
    HELPABOUTWIN dialog(this);
    dialog.showModal();
}

void MAINSHELLWINDOW::IMAGEEDITOR()
{
    if (!tools_.makeEditor)
        return;
    gui::FileDialogRequest request;
    request.owner = this;
    request.kind = gui::FileDialogKind::Open;
    request.caption = QStringLiteral("Select an image file to open ...");
    request.filters = {
        QStringLiteral("JPEG (*.jpg)"), QStringLiteral("GIF (*.gif)"),   QStringLiteral("PNG (*.png)"),
        QStringLiteral("TGA (*.tga)"),  QStringLiteral("TIFF (*.tif)"),  QStringLiteral("PCX (*.pcx)"),
        QStringLiteral("BMP (*.bmp)"),  QStringLiteral("AVI (*.avi)"),   QStringLiteral("EMF (*.emf)"),
        QStringLiteral("WMF (*.wmf)"),  QStringLiteral("All Files (*.*)"),
    };
    const QStringList chosen = gui::fileDialog(request);
    if (chosen.isEmpty())
        return;
    if (gui::ChildWindow *editor = tools_.makeEditor(this, chosen.first()))
        editor->showWindow();
}

QList<QMdiSubWindow *> MAINSHELLWINDOW::documentWindows(int order) const
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *sub : mdiArea()->subWindowList(QMdiArea::WindowOrder(order))) {
        // The floating editor windows serve the editors from where the user put them.
        if (sub->isVisible() && !sub->isMinimized() && !qobject_cast<BASICEDITWIN *>(sub->widget()))
            windows.append(sub);
    }
    return windows;
}

void MAINSHELLWINDOW::arrangeDocuments(int style)
{
    const QList<QMdiSubWindow *> windows =
        documentWindows(style == 2 ? QMdiArea::CreationOrder : QMdiArea::StackingOrder);
    const QPointer<QMdiSubWindow> active = mdiArea()->activeSubWindow();
    if (style == 1)
        cascadeWindows(mdiArea(), windows);
    else if (style == 2)
        tileWindows(mdiArea(), windows);
    else
        tileHorizontally(mdiArea(), windows);
    // A child with size rules of its own (an editor shows its picture) takes its size back.
    for (gui::ChildWindow *child : childWindows())
        child->arranged();
    keepArrangedInside(windows);
    // Restoring a maximised window behind the active one activates it; the window the user
    // arranged from stays the active one, with its menu.
    if (active && active->isVisible() && mdiArea()->activeSubWindow() != active)
        mdiArea()->setActiveSubWindow(active);
    // The floating editor windows move to where they cover the new layout least, in front.
    for (QMdiSubWindow *sub : mdiArea()->subWindowList())
        if (auto *floating = qobject_cast<BASICEDITWIN *>(sub->widget()); floating && sub->isVisible())
            floating->placeClear();
    editors_->bringFloatingWindowsForward();
}

void MAINSHELLWINDOW::ARRANGEHORIZONTAL()
{
    arrangeDocuments(3);
}

void MAINSHELLWINDOW::WINDOWCASCADE()
{
    arrangeDocuments(1);
}

void MAINSHELLWINDOW::WINDOWTILE()
{
    arrangeDocuments(2);
}

void MAINSHELLWINDOW::CLOSEALL()
{
    // Newest first. The list holds guarded references, so a window the user closed (and so
    // destroyed) reads as null and is skipped. Deletion waits for the event loop, since the
    // command may come from the menu of a window being closed here.
    while (!childList_.isEmpty()) {
        const QPointer<QWidget> entry = childList_.takeLast();
        if (!entry)
            continue;
        auto *child = qobject_cast<gui::ChildWindow *>(entry.data());
        QPointer<QWidget> frame = child && child->subWindow() ? static_cast<QWidget *>(child->subWindow()) : entry.data();
        if (frame->isVisible()) {
            const bool closed = child ? child->closeWindow() : frame->close();
            // A window whose user chose Cancel at its unsaved-changes question stays, with
            // its changes, and so do the older ones.
            if (!closed) {
                childList_.append(entry);
                return;
            }
        }
        if (frame) {
            frame->hide();
            frame->deleteLater();
        }
    }
}

void MAINSHELLWINDOW::BROWSEIMAGES()
{
    if (!tools_.makeExplorer)
        return;
    gui::ChildWindow *explorer = tools_.makeExplorer(this);
    if (!explorer)
        return;
    // The other windows are cascaded first: the new explorer takes its stored placement last, so
    // the arrangement cannot undo it.
    WINDOWCASCADE();
    placeChildWindow(explorer, readPlacement(QStringLiteral("Explorer")));
    ADD2CHILD(explorer);
}

void MAINSHELLWINDOW::BATCHPROCESSING(const QStringList &files)
{
    if (tools_.runBatchEditor)
        tools_.runBatchEditor(this, &files);
}

void MAINSHELLWINDOW::BATCHPROCESSING()
{
    if (tools_.runBatchEditor)
        tools_.runBatchEditor(this, nullptr);
}

void MAINSHELLWINDOW::HTMLCREATIONS(const QStringList &files)
{
    if (tools_.runHtmlGenerator)
        tools_.runHtmlGenerator(this, &files);
}

void MAINSHELLWINDOW::HTMLCREATIONS()
{
    if (tools_.runHtmlGenerator)
        tools_.runHtmlGenerator(this, nullptr);
}

void MAINSHELLWINDOW::EXITAPPLICATION()
{
    close();
}

void MAINSHELLWINDOW::closeEvent(QCloseEvent *event)
{
    writePlacement(QStringLiteral("Main"), mainWindowPlacement(this));
    // The tool windows close first, so each stores its own placement and releases its archive.
    mdiArea()->closeAllSubWindows();
    gui::ShellWindow::closeEvent(event);
}

void MAINSHELLWINDOW::HELPINDEX()
{
    SHOWHELPTOPIC(QStringLiteral("HelpIndex"));
}

void MAINSHELLWINDOW::QUICKSTART()
{
    SHOWHELPTOPIC(QStringLiteral("Quick Start"));
}

void MAINSHELLWINDOW::HOW2()
{
    SHOWHELPTOPIC(QStringLiteral("How To ..."));
}

void MAINSHELLWINDOW::ORVANWEB()
{
    GO2URL(this, makerWebAddress());
}

void MAINSHELLWINDOW::CONTACTORVAN()
{
    const QString page = sys::findProgramFile(QStringLiteral("support/contactorvan.htm"));
    if (!page.isEmpty())
        GO2URL(this, page);
    else
        ERRORMSG(this, QStringLiteral("File not found - check Help About for contact information"));
}

void MAINSHELLWINDOW::GENERALOPTIONS()
{
    GENERALPROGOPTIONSWIN dialog(this);
    dialog.showModal();
}

int MAINSHELLWINDOW::WIZARDS()
{
    SELECTWIZARDWIN dialog(this);
    return dialog.showModal();
}
