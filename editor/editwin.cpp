#include "editor/editwin.h"

#include "editor/editorcanvas.h"
#include "editor/editorstate.h"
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
#include "platform/gui/commandmenu.h"
#include "platform/gui/dispatch.h"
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
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    if (QMdiSubWindow *sub = subWindow()) {
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    const bool was = before.testFlag(Qt::WindowActive);
                    const bool is = now.testFlag(Qt::WindowActive);
                    if (was != is)
                        FOCUSCHANGE(is);
                });
    }
    setIcon(res::EDITORICON());
    const gui::AcceleratorTable accelerators = menus::EDITORMENU_ACCELERATOR();
    gui::CommandMenu *menu = setMenuTable(menus::EDITORMENU(), &accelerators);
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
    hBar_->hide();
    vBar_->hide();
    connect(hBar_, &QScrollBar::valueChanged, this, [this](int value) {
        origin_.setX(value); // HORIZONTALSCROLL
        canvas_->update();
    });
    connect(vBar_, &QScrollBar::valueChanged, this, [this](int value) {
        origin_.setY(value); // VERTICALSCROLL
        canvas_->update();
    });

    QVariant ignored;
    gui::callOwner(this, QStringLiteral("ADD2CHILD"), {QVariant::fromValue<QObject *>(this)}, &ignored);
    editorstate::histogramEditors().append(this);
    editorstate::toolBarEditors().append(this);

    filePath_ = path;
    const int separator = int(sys::lastSeparator(path));
    fileName_ = separator >= 0 ? path.mid(separator + 1) : path;

    QString error;
    int w = 0;
    int h = 0;
    image_ = CREATERGBFROMFILE(path, w, h, error);
    if (!image_.isNull()) {
        format_ = GUESSFORMATFROMEXTENSION(path);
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
    modified_ = false;
    if (!displayable_) {
        CLOSEEDITOR();
        return;
    }

    if (editorstate::histogramsToggle()) {
        setMenuChecked(menus::editorItem::ShowHistograms, true);
        if (!editorstate::histogramWindow())
            editorstate::histogramWindow() = new HISTOWIN(owner);
        UPDATEHISTOGRAM();
    }
    if (editorstate::toolBarToggle()) {
        setMenuChecked(menus::editorItem::ShowToolBar, true);
        if (!editorstate::toolBarWindow())
            editorstate::toolBarWindow() = new TBWIN(owner);
    }
}

EDITWIN::~EDITWIN()
{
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
    const int left = (aw - 5 - windowSize_.width()) / 2;
    const int bottom = (ah - windowSize_.height()) / 2;
    return QPoint(left, ah - bottom - windowSize_.height());
}

double EDITWIN::FINDZOOMSTEP(double ratio)
{
    zoomIndex_ = zoomRowForRatio(ratio);
    zoomFactor_ = zoomTable()[size_t(zoomIndex_ - 1)].factor;
    return zoomFactor_;
}

void EDITWIN::CALCULATEWINDOWSIZE(bool centre)
{
    const QMargins m = frameMargins(subWindow());
    int aw = 0;
    int ah = 0;
    GETOWNERCLIENTSIZE(aw, ah);
    ah -= m.top() + m.bottom();
    aw -= m.left() + m.right();
    if (height_ <= ah && width_ <= aw) {
        zoomIndex_ = 4;
        zoomFactor_ = 1.0;
        zoomed_ = QSize(width_, height_);
    } else {
        const double ratio = std::min(double(aw) / double(width_), double(ah) / double(height_));
        const double factor = FINDZOOMSTEP(ratio);
        zoomed_ = QSize(zoomedLength(width_, factor), zoomedLength(height_, factor));
    }
    view_ = zoomed_;
    placeBars(false, false);
    windowSize_ = QSize(std::max(40, view_.width() + m.left() + m.right()), view_.height() + m.top() + m.bottom());
    if (QMdiSubWindow *sub = subWindow()) {
        sub->resize(windowSize_);
        if (centre)
            sub->move(CENTERWITHINOWNER());
    } else {
        resize(windowSize_);
    }
    cropViewSize_ = QSize(0, 0);
}

void EDITWIN::arranged()
{
    QMdiSubWindow *sub = subWindow();
    if (!sub || sub->isMaximized() || sub->isMinimized() || !windowSize_.isValid())
        return;
    sub->resize(windowSize_);
}

void EDITWIN::placeBars(bool horizontal, bool vertical)
{
    canvas_->setGeometry(0, 0, view_.width(), view_.height());
    const int extent = scrollExtent(this);
    hBar_->setVisible(horizontal);
    vBar_->setVisible(vertical);
    if (horizontal)
        hBar_->setGeometry(0, view_.height(), view_.width(), extent);
    if (vertical)
        vBar_->setGeometry(view_.width(), 0, extent, view_.height());
}

void EDITWIN::ADJUSTVIEW()
{
    const QMargins m = frameMargins(subWindow());
    const int extent = scrollExtent(this);
    int aw = 0;
    int ah = 0;
    GETOWNERCLIENTSIZE(aw, ah);
    int maxW = aw - (m.left() + m.right()) - 5;
    int maxH = ah - (m.top() + m.bottom());

    zoomed_ = QSize(zoomedLength(width_, zoomFactor_), zoomedLength(height_, zoomFactor_));
    origin_ = QPoint(1, 1);

    bool horizontal = zoomed_.width() > maxW;
    bool vertical = zoomed_.height() > maxH;
    if (horizontal && vertical) {
        maxW -= extent;
        maxH -= extent;
    } else if (horizontal) {
        maxH -= extent;
        if (zoomed_.height() > maxH) {
            vertical = true;
            maxW -= extent;
        }
    } else if (vertical) {
        maxW -= extent;
        if (zoomed_.width() > maxW) {
            horizontal = true;
            maxH -= extent;
        }
    }
    view_ = QSize(horizontal ? maxW : zoomed_.width(), vertical ? maxH : zoomed_.height());

    // The range ends where the last column (row) comes into view.
    const QSignalBlocker blockH(hBar_);
    const QSignalBlocker blockV(vBar_);
    hBar_->setRange(1, std::max(1, zoomed_.width() - view_.width() + 1));
    hBar_->setPageStep(std::max(1, view_.width()));
    hBar_->setSingleStep(16);
    hBar_->setValue(1);
    vBar_->setRange(1, std::max(1, zoomed_.height() - view_.height() + 1));
    vBar_->setPageStep(std::max(1, view_.height()));
    vBar_->setSingleStep(16);
    vBar_->setValue(1);
    placeBars(horizontal, vertical);

    windowSize_ = QSize(std::max(40, view_.width() + m.left() + m.right() + (vertical ? extent : 0)),
                        view_.height() + m.top() + m.bottom() + (horizontal ? extent : 0));
    if (QMdiSubWindow *sub = subWindow())
        sub->resize(windowSize_);
    else
        resize(windowSize_);

    cropViewSize_ = QSize(0, 0);
    stale_ = true;
    canvas_->update();
    ADJUSTVIEWMENU();
    if (subWindow() && isVisible())
        subWindow()->show();
}

void EDITWIN::CHANGEVIEW(int index, bool force)
{
    if (index < 1 || index > 7 || (index == zoomIndex_ && !force))
        return;
    zoomIndex_ = index;
    zoomFactor_ = zoomTable()[size_t(index - 1)].factor;
    ADJUSTVIEW();
    UPDATECAPTION();
}

void EDITWIN::ZOOMINNEXTLEVEL()
{
    if (zoomIndex_ < 7)
        CHANGEVIEW(zoomIndex_ + 1);
}

void EDITWIN::ZOOMOUTNEXTLEVEL()
{
    if (zoomIndex_ > 1)
        CHANGEVIEW(zoomIndex_ - 1);
}

void EDITWIN::UPDATECAPTION()
{
    if (zoomIndex_ >= 1 && zoomIndex_ <= 7)
        setCaption(fileName_ + QStringLiteral(" (") + QLatin1String(zoomTable()[size_t(zoomIndex_ - 1)].label)
                   + QStringLiteral(")"));
    else
        setCaption(filePath_);
}

void EDITWIN::ADJUSTVIEWMENU()
{
    gui::CommandMenu *menu = menuTable();
    if (!menu)
        return;
    for (const ZoomRow &row : zoomTable()) {
        if (QAction *a = menu->action(row.menuId)) {
            a->setChecked(false);
            a->setEnabled(true);
        }
    }
    if (zoomIndex_ >= 1 && zoomIndex_ <= 7)
        if (QAction *a = menu->action(zoomTable()[size_t(zoomIndex_ - 1)].menuId)) {
            a->setChecked(true);
            a->setEnabled(false);
        }
}

void EDITWIN::DRAWIMAGE(QPainter &painter)
{
    if (stale_ || view_ != cropViewSize_ || origin_ != cropOrigin_ || viewCrop_.isNull()) {
        stale_ = false;
        viewCrop_ = img::RgbImage();
        viewCrop_ = makeViewCrop(image_, zoomed_, origin_, view_);
        cropViewSize_ = view_;
        cropOrigin_ = origin_;
    }
    if (viewCrop_.isNull())
        return;
    if (!img::ISDrawRGB(painter, viewCrop_, QRect(QPoint(0, 0), view_)) && !drawFailureTold_) {
        // Once per picture: closing the box repaints, and would fail and tell it again. Not from
        // inside the paint event: a modal box there would paint again.
        drawFailureTold_ = true;
        const QString text = GETERRORMSG(img::ISGetLastError());
        QTimer::singleShot(0, this, [this, text] { ERRORMSG(this, text); });
    }
}

void EDITWIN::replaceImage(img::RgbImage image)
{
    const bool resized = image.width() != width_ || image.height() != height_;
    image_ = std::move(image);
    width_ = image_.width();
    height_ = image_.height();
    stale_ = true;
    drawFailureTold_ = false;
    if (resized)
        CHANGEVIEW(zoomIndex_, true);
    else
        canvas_->update();
}
