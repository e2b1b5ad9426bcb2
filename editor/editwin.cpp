/*
 * Opens one image file in a child window, sizes that window to the picture and paints the visible
 * part at the zoom in force. The constructor joins the registry through which the editors share
 * the histogram and tool bar windows, then loads the file and fits the whole picture into the
 * shell's free area. Later zoom changes run from CHANGEVIEW to ADJUSTVIEW, which lets zoom_ work
 * out the view and the bars and then sizes the widgets to match. Painting goes through DRAWIMAGE,
 * which keeps a crop of the picture and rebuilds it when the view size, the scroll origin or
 * stale_ calls for it.
 */
#include "editor/editwin.h"

#include "editor/editorcanvas.h"
#include "editor/editorregistry.h"
#include "editor/histowin.h"
#include "editor/mdiframe.h"
#include "editor/tbwin.h"
#include "editor/viewcrop.h"
#include "editor/zoomtable.h"
#include "engine/errortexts.h"
#include "engine/imagefiles.h"
#include "foundation/menus/menus.h"
#include "foundation/messages.h"
#include "foundation/resourceclasses.h"
#include "foundation/shellservices.h"
#include "platform/gui/commandmenu.h"
#include "platform/gui/shellwindow.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/dib.h"
#include "platform/system/paths.h"

#include <QAction>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>


EDITWIN::EDITWIN(gui::ShellWindow *owner, const QString &path) : gui::ChildWindow(owner)
{
    setAttribute(Qt::WA_StyledBackground);
    // The white background shows wherever the canvas and bars do not reach, as in a maximised
    // window larger than its view.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    if (QMdiSubWindow *sub = subWindow()) {
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    // The signal also comes for minimising and maximising, so only a change of the
                    // active flag counts as a focus change.
                    const bool was = before.testFlag(Qt::WindowActive);
                    const bool is = now.testFlag(Qt::WindowActive);
                    if (was != is)
                        FOCUSCHANGE(is);
                });
    }
    setIcon(res::EDITORICON());
    const gui::AcceleratorTable accelerators = menus::EDITORMENU_ACCELERATOR();
    gui::CommandMenu *menu = setMenuTable(menus::EDITORMENU(), &accelerators);
    // An action shows a check mark only when it is checkable, so this precedes setMenuChecked and
    // ADJUSTVIEWMENU below.
    for (int id : {menus::editorItem::ShowHistograms, menus::editorItem::ShowToolBar})
        if (QAction *a = menu->action(id))
            a->setCheckable(true);
    for (const ZoomRow &row : zoomTable())
        if (QAction *a = menu->action(row.menuId))
            a->setCheckable(true);

    canvas_ = new EditorCanvas(this);
    hBar_ = new QScrollBar(Qt::Horizontal, this);
    hBar_->setObjectName(QStringLiteral("horizontalBar"));
    vBar_ = new QScrollBar(Qt::Vertical, this);
    vBar_->setObjectName(QStringLiteral("verticalBar"));
    // Hidden explicitly, because showing the parent would otherwise show the bars too, and
    // pictureArea counts each bar that is not hidden.
    hBar_->hide();
    vBar_->hide();
    // Scrolling moves only the origin; DRAWIMAGE finds that it differs from cropOrigin_ and makes
    // a new crop, so stale_ need not be set.
    connect(hBar_, &QScrollBar::valueChanged, this, [this](int value) {
        zoom_.scrollToX(value); // HORIZONTALSCROLL
        canvas_->update();
    });
    connect(vBar_, &QScrollBar::valueChanged, this, [this](int value) {
        zoom_.scrollToY(value); // VERTICALSCROLL
        canvas_->update();
    });

    if (auto *services = dynamic_cast<ShellServices *>(owner))
        services->ADD2CHILD(this);
    // Registration comes before loading, so a window whose file fails to load is taken out of the
    // registry by the same CLOSE as any other.
    editors_ = EditorRegistry::forShell(owner);
    if (editors_)
        editors_->addEditor(this);

    filePath_ = path;
    // For "C:/pics/a.bmp" the separator is at 7 and the name starts at 8, giving "a.bmp"; a path
    // without a separator is itself the name.
    const int separator = int(sys::lastSeparator(path));
    fileName_ = separator >= 0 ? path.mid(separator + 1) : path;

    QString error;
    int w = 0;
    int h = 0;
    image_ = CREATERGBFROMFILE(path, w, h, error);
    if (!image_.isNull()) {
        format_ = GUESSFORMATFROMEXTENSION(path);
        // CALCULATEWINDOWSIZE reads width_ and height_, so both must be set before it runs.
        width_ = w;
        height_ = h;
        CALCULATEWINDOWSIZE(true);
        displayable_ = true;
        colorCount_ = 0;
    } else {
        ERRORMSG(this, error);
        displayable_ = false;
    }
    UPDATECAPTION();
    ADJUSTVIEWMENU();
    ADJUSTUNDOMENU();
    // Cleared before CLOSEEDITOR, so that QUERYCLOSE lets a failed window go without asking about
    // changes.
    modified_ = false;
    if (!displayable_) {
        CLOSEEDITOR();
        return;
    }

    if (!editors_)
        return;
    // The toggles and floating windows belong to the registry, not to one editor: a window is
    // created only when none exists yet, and a later editor just ticks its own menu item.
    if (editors_->histogramsToggle()) {
        setMenuChecked(menus::editorItem::ShowHistograms, true);
        if (!editors_->histogramWindow())
            editors_->histogramWindow() = new HISTOWIN(owner);
        UPDATEHISTOGRAM();
    }
    if (editors_->toolBarToggle()) {
        setMenuChecked(menus::editorItem::ShowToolBar, true);
        if (!editors_->toolBarWindow()) {
            QList<QRect> mine;
            if (subWindow())
                mine.append(subWindow()->geometry());
            editors_->toolBarWindow() = new TBWIN(owner, mine);
        }
    }
}

EDITWIN::~EDITWIN()
{
    // Covers a window destroyed without a close event; after a normal close closed_ is set and the
    // call does nothing.
    CLOSE();
}

void EDITWIN::setMenuChecked(int id, bool on)
{
    if (menuTable())
        if (QAction *a = menuTable()->action(id))
            a->setChecked(on);
}

void EDITWIN::GETOWNERCLIENTSIZE(int &width, int &height) const
{
    // The MDI area's client rectangle is the room the shell leaves to its child windows.
    if (gui::ShellWindow *s = shell()) {
        const QSize size = s->mdiArea()->contentsRect().size();
        width = size.width();
        height = size.height();
        return;
    }
    const QSize size = QGuiApplication::primaryScreen()->availableSize();
    width = size.width();
    height = size.height();
}

QPoint EDITWIN::CENTERWITHINOWNER() const
{
    int aw = 0;
    int ah = 0;
    GETOWNERCLIENTSIZE(aw, ah);
    // With a room of 1005 x 801 and a window of 400 x 400, left is (1005 - 5 - 400) / 2 = 300,
    // bottom is 200 and the top becomes 801 - 200 - 400 = 201. The odd pixel goes above the
    // window.
    const int left = (aw - 5 - windowSize_.width()) / 2;
    const int bottom = (ah - windowSize_.height()) / 2;
    return QPoint(left, ah - bottom - windowSize_.height());
}

double EDITWIN::FINDZOOMSTEP(double ratio)
{
    return zoom_.findZoomStep(ratio);
}

void EDITWIN::CALCULATEWINDOWSIZE(bool centre)
{
    // The frame is taken off the room before fitting and added back to the resulting view, so the
    // outer window is what fits the shell. The width has a floor of 40: a view 10 wide in margins
    // of 4 and 4 gives 18, and the window becomes 40 wide.
    const QMargins m = frameMargins(subWindow());
    int aw = 0;
    int ah = 0;
    GETOWNERCLIENTSIZE(aw, ah);
    zoom_.fitWhole(QSize(width_, height_), QSize(aw - (m.left() + m.right()), ah - (m.top() + m.bottom())));
    const QSize view = zoom_.view();
    placeBars(false, false);
    windowSize_ = QSize(std::max(40, view.width() + m.left() + m.right()), view.height() + m.top() + m.bottom());
    if (QMdiSubWindow *sub = subWindow()) {
        sub->resize(windowSize_);
        // CENTERWITHINOWNER reads windowSize_, which therefore has to be up to date here.
        if (centre)
            sub->move(CENTERWITHINOWNER());
    } else {
        resize(windowSize_);
    }
    // An empty size differs from any real view, so the next DRAWIMAGE makes a new crop.
    cropViewSize_ = QSize(0, 0);
}

void EDITWIN::arranged()
{
    QMdiSubWindow *sub = subWindow();
    // Maximised and minimised windows keep the size of their state. windowSize_ is invalid until
    // the first layout, and there is no size to restore before that.
    if (!sub || sub->isMaximized() || sub->isMinimized() || !windowSize_.isValid())
        return;
    sub->resize(windowSize_);
}

QRect EDITWIN::pictureArea() const
{
    QRect r(QPoint(0, 0), zoom_.view());
    // isHidden is used instead of isVisible because a bar in a window not yet shown is not
    // visible, though it already takes up its place.
    for (const QScrollBar *bar : {hBar_, vBar_})
        if (!bar->isHidden())
            r |= bar->geometry();
    return r;
}

void EDITWIN::placeBars(bool horizontal, bool vertical)
{
    // The bars lie outside the view, not over it. A 300 x 200 view with an extent of 17 puts the
    // horizontal bar at y 200 and the vertical one at x 300, so pictureArea covers 317 x 217.
    const QSize view = zoom_.view();
    canvas_->setGeometry(0, 0, view.width(), view.height());
    const int extent = scrollExtent(this);
    hBar_->setVisible(horizontal);
    vBar_->setVisible(vertical);
    if (horizontal)
        hBar_->setGeometry(0, view.height(), view.width(), extent);
    if (vertical)
        vBar_->setGeometry(view.width(), 0, extent, view.height());
}

void EDITWIN::ADJUSTVIEW()
{
    const QMargins m = frameMargins(subWindow());
    const int extent = scrollExtent(this);
    int aw = 0;
    int ah = 0;
    GETOWNERCLIENTSIZE(aw, ah);
    zoom_.layout(QSize(width_, height_), QSize(aw - (m.left() + m.right()) - 5, ah - (m.top() + m.bottom())),
                 extent);
    const QSize view = zoom_.view();
    const bool horizontal = zoom_.horizontalBar();
    const bool vertical = zoom_.verticalBar();

    // The range ends where the last column (row) comes into view.
    const QSignalBlocker blockH(hBar_);
    // Both bars are blocked until the method returns: setRange and setValue could otherwise emit
    // valueChanged and scroll zoom_ while its new layout is being applied. Positions count from 1,
    // so 1 is the start of the picture.
    const QSignalBlocker blockV(vBar_);
    hBar_->setRange(1, zoom_.horizontalMaximum());
    hBar_->setPageStep(std::max(1, view.width()));
    hBar_->setSingleStep(16);
    hBar_->setValue(1);
    vBar_->setRange(1, zoom_.verticalMaximum());
    vBar_->setPageStep(std::max(1, view.height()));
    vBar_->setSingleStep(16);
    vBar_->setValue(1);
    placeBars(horizontal, vertical);

    // A shown bar adds its thickness across its own direction: a view 300 wide with margins of 4
    // and 4 and a vertical bar of 17 needs 325.
    windowSize_ = QSize(std::max(40, view.width() + m.left() + m.right() + (vertical ? extent : 0)),
                        view.height() + m.top() + m.bottom() + (horizontal ? extent : 0));
    if (QMdiSubWindow *sub = subWindow()) {
        // A maximised window keeps filling the area; the new view lies in its top-left corner.
        // A normal one takes the new size and moves back inside the area where it would run past
        // it, so its close box and scroll bars stay in sight.
        if (!sub->isMaximized()) {
            sub->resize(windowSize_);
            keepInsideRoom(sub, false);
        }
    } else {
        resize(windowSize_);
    }

    cropViewSize_ = QSize(0, 0);
    stale_ = true;
    canvas_->update();
    ADJUSTVIEWMENU();
    if (subWindow() && isVisible())
        subWindow()->show();
}

void EDITWIN::CHANGEVIEW(int index, bool force)
{
    // When setIndex refuses, the layout, scroll position and caption all stay as they are.
    if (!zoom_.setIndex(index, force))
        return;
    ADJUSTVIEW();
    UPDATECAPTION();
}

void EDITWIN::ZOOMINNEXTLEVEL()
{
    // Zoom indices start at 1, so 0 means there is no further level and the command does nothing.
    if (const int next = zoom_.nextIndexIn())
        CHANGEVIEW(next);
}

void EDITWIN::ZOOMOUTNEXTLEVEL()
{
    if (const int next = zoom_.nextIndexOut())
        CHANGEVIEW(next);
}

void EDITWIN::UPDATECAPTION()
{
    if (const ZoomRow *row = zoom_.row())
        setCaption(fileName_ + QStringLiteral(" (") + QLatin1String(row->label) + QStringLiteral(")"));
    else
        setCaption(filePath_);
}

void EDITWIN::ADJUSTVIEWMENU()
{
    gui::CommandMenu *menu = menuTable();
    if (!menu)
        return;
    // Every row is reset first, so that only the level in force ends up ticked. That one is also
    // disabled, which keeps it from being chosen again.
    for (const ZoomRow &row : zoomTable()) {
        if (QAction *a = menu->action(row.menuId)) {
            a->setChecked(false);
            a->setEnabled(true);
        }
    }
    if (const ZoomRow *row = zoom_.row())
        if (QAction *a = menu->action(row->menuId)) {
            a->setChecked(true);
            a->setEnabled(false);
        }
}

void EDITWIN::DRAWIMAGE(QPainter &painter)
{
    const QSize view = zoom_.view();
    const QPoint origin = zoom_.origin();
    if (stale_ || view != cropViewSize_ || origin != cropOrigin_ || viewCrop_.isNull()) {
        stale_ = false;
        // The old crop is released before the new one is made, so the two buffers need not exist
        // together.
        viewCrop_ = img::RgbImage();
        viewCrop_ = makeViewCrop(image_, zoom_.zoomed(), origin, view);
        cropViewSize_ = view;
        cropOrigin_ = origin;
    }
    if (viewCrop_.isNull())
        return;
    if (!img::ISDrawRGB(painter, viewCrop_, QRect(QPoint(0, 0), view)) && !drawFailureTold_) {
        // Once per picture: closing the box repaints, and would fail and tell it again. Not from
        // inside the paint event: a modal box there would paint again.
        drawFailureTold_ = true;
        // The text is fetched now, because other imaging calls may change the last error before
        // the timer fires. With this as context, the timer is dropped if the window is destroyed
        // first.
        const QString text = GETERRORMSG(img::ISGetLastError());
        QTimer::singleShot(0, this, [this, text] { ERRORMSG(this, text); });
    }
}

void EDITWIN::replaceImage(img::RgbImage image)
{
    // Compared before width_ and height_ are overwritten. A same-size picture keeps its scroll
    // position and is only repainted; a new size needs a forced CHANGEVIEW, since the index itself
    // does not change.
    const bool resized = image.width() != width_ || image.height() != height_;
    image_ = std::move(image);
    width_ = image_.width();
    height_ = image_.height();
    stale_ = true;
    drawFailureTold_ = false;
    if (resized)
        CHANGEVIEW(zoom_.index(), true);
    else
        canvas_->update();
}

EDITWIN *showEditor(gui::ShellWindow *shell, const QString &path)
{
    auto *editor = new EDITWIN(shell, path);
    // A failed load has already asked the window to close inside the constructor, so the caller
    // gets no pointer to it.
    if (!editor->displayable())
        return nullptr;
    editor->showWindow();
    return editor;
}
