#include "explorer/imagethumbswin.h"

#include "editor/editwin.h"
#include "engine/imagefiles.h"
#include "explorer/wincaption.h"
#include "explorer/winsle.h"
#include "foundation/menus/menus.h"
#include "platform/gui/commandmenu.h"
#include "platform/gui/dispatch.h"
#include "platform/gui/shellwindow.h"
#include "platform/imaging/ops/decimate.h"
#include "platform/imaging/thumbnail.h"

#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStatusBar>

IMAGETHUMBSWIN::IMAGETHUMBSWIN(QWidget *owner, int verticalSpacing, int horizontalSpacing)
    : QWidget(owner), owner_(owner), vs_(verticalSpacing), hs_(horizontalSpacing)
{
    setObjectName(QStringLiteral("IMAGETHUMBSWIN"));
    gui::setOwner(this, owner);
    bar_ = new QScrollBar(Qt::Vertical, this);
    bar_->setRange(1, 1);
    bar_->setSingleStep(1);
    bar_->setPageStep(1);
    // One notice per finished scroll action: a released thumb, or a step that is not a drag.
    connect(bar_, &QScrollBar::valueChanged, this, [this](int value) {
        if (!settingScroll_ && !bar_->isSliderDown())
            VERTICALSCROLL(value);
    });
    connect(bar_, &QScrollBar::sliderReleased, this, [this] { VERTICALSCROLL(bar_->value()); });
    INITIALIZEDATA();
    selected_ = 0;
}

IMAGETHUMBSWIN::~IMAGETHUMBSWIN()
{
    CLOSE();
}

QSize IMAGETHUMBSWIN::clientArea() const
{
    return {qMax(0, width() - bar_->sizeHint().width()), height()};
}

gui::CommandMenu *IMAGETHUMBSWIN::contextMenuFor(QWidget *window)
{
    // Made on first use: a page of small thumbnails has hundreds of cells.
    auto *menu = window->findChild<gui::CommandMenu *>(QString(), Qt::FindDirectChildrenOnly);
    if (!menu)
        menu = new gui::CommandMenu(menus::EXFILESCMENU(), window);
    return menu;
}

void IMAGETHUMBSWIN::CUSTOMTHUMBNAILSIZE(int height, int width)
{
    sizeMode_ = UserSize;
    th_ = height;
    tw_ = width;
    ARRANGECONTROLS(true);
}

void IMAGETHUMBSWIN::CLOSE()
{
    if (closed_)
        return;
    closed_ = true;
    ++generation_;
    for (CellEntry &c : cells_)
        retireCell(c);
    cells_.clear();
    for (GridRow &row : rows_) {
        row.image = {};
        row.thumbnail = {};
    }
}

void IMAGETHUMBSWIN::INITIALIZEDATA()
{
    CHANGEDATA({});
}

void IMAGETHUMBSWIN::ADJUSTSCROLL(int cellCount)
{
    const int n = rowCount();
    const int upper = (cellCount < n && n != 0) ? qMax(1, l_ - r_ + 2) : 1;
    setScrollValue(qMin(bar_->value(), upper));
    settingScroll_ = true;
    bar_->setRange(1, upper);
    settingScroll_ = false;
}

void IMAGETHUMBSWIN::CALCULATEROWS_COLS(int &lines, int &columns, int &totalLines) const
{
    const QSize area = clientArea();
    const int colDiv = hs_ + tw_;
    columns = colDiv == 0 ? 0 : qMax(0, (area.width() - 2 * hs_) / colDiv);
    const int lineDiv = vs_ + th_ + captionHeight + captionGap;
    lines = lineDiv == 0 ? 0 : qMax(0, area.height() / lineDiv);
    const int n = rowCount();
    if (columns == 0) {
        totalLines = 0;
    } else {
        totalLines = n / columns;
        if (n > totalLines * columns)
            ++totalLines;
    }
}

void IMAGETHUMBSWIN::VERTICALSCROLL(int position)
{
    f_ = (position - 1) * m_ + 1;
    if (f_ <= 0 || f_ > rowCount())
        f_ = 1;
    ARRANGECONTROLS(true);
    REFRESHDISPLAY();
}

void IMAGETHUMBSWIN::applyFirstRowRule()
{
    if (f_ == 0 || f_ > rowCount() || int(cells_.size()) == rowCount())
        f_ = 1;
}

void IMAGETHUMBSWIN::prepareThumbnail(GridRow &row)
{
    int tw = 0, th = 0;
    if (row.image.isNull() || (row.image.width() < row.width && row.image.width() < qMin(tw_, row.width)) ||
        (row.image.height() < row.height && row.image.height() < qMin(th_, row.height))) {
        // A JPEG decoded at a reduced scale for a smaller box is read again for a larger one.
        int w = 0, h = 0;
        img::RgbImage image = img::ISReadThumbnail(row.key, tw_, th_, &w, &h);
        if (image.isNull()) {
            QString error;
            image = CREATERGBFROMFILE(row.key, w, h, error);
        }
        row.image = std::move(image);
        row.width = row.image.isNull() ? 0 : w;
        row.height = row.image.isNull() ? 0 : h;
    }
    CALCNEWDIMS(row.width, row.height, tw_, th_, tw, th);
    if (!row.thumbnail.isNull() && tw == row.thumbWidth && th == row.thumbHeight)
        return;
    row.thumbnail = {};
    if (row.image.isNull() || tw < 1 || th < 1)
        return;
    if (row.image.width() == tw && row.image.height() == th)
        row.thumbnail = row.image;
    else
        row.thumbnail = img::ISDecimateRGB(row.image, tw, th);
    if (!row.thumbnail.isNull()) {
        row.thumbWidth = tw;
        row.thumbHeight = th;
    }
}

void IMAGETHUMBSWIN::REFRESHDISPLAY()
{
    if (closed_)
        return;
    // Events run between cells so the page fills visibly; a refresh asked for meanwhile (a
    // resize, say) restarts the page once this one stops.
    if (loading_) {
        refreshAgain_ = true;
        return;
    }
    loading_ = true;
    QPointer<IMAGETHUMBSWIN> self(this);
    do {
        refreshAgain_ = false;
        applyFirstRowRule();
        const quint64 generation = generation_;
        const int k = int(cells_.size());
        QPointer<QProgressBar> progress;
        QStatusBar *status = owner_ ? owner_->property("OSB").value<QStatusBar *>() : nullptr;
        if (status && k > 0) {
            progress = new QProgressBar(status);
            progress->setObjectName(QStringLiteral("100"));
            progress->setTextVisible(false);
            progress->setGeometry(0, 3, qMin(100, status->width() - 20), qMax(1, status->height() - 5));
            progress->setRange(1, qMax(1, k));
            progress->setValue(1);
            progress->show();
        }
        // A cell that is to show another row shows nothing until that row is loaded, rather
        // than the picture and caption of the page before.
        for (int i = 1; i <= k; ++i) {
            CellEntry &cell = cells_[size_t(i - 1)];
            const int j = f_ + i - 1;
            if (j < 1 || j > rowCount() || cell.image->key() == rows_[size_t(j - 1)].key)
                continue;
            cell.image->UPDATE(nullptr, 0, 0, QString());
            cell.caption->UPDATE(QString());
            cell.caption->setSELECTED(false);
        }
        for (int i = 1; i <= k; ++i) {
            if (generation != generation_ || i > int(cells_.size()))
                break;
            CellEntry &cell = cells_[size_t(i - 1)];
            const int j = f_ + i - 1;
            if (j < 1 || j > rowCount()) {
                cell.image->hide();
                cell.caption->hide();
                continue;
            }
            GridRow &row = rows_[size_t(j - 1)];
            prepareThumbnail(row);
            cell.image->UPDATE(row.thumbnail.isNull() ? nullptr : &row.thumbnail, row.thumbWidth,
                               row.thumbHeight, row.key);
            if (progress) {
                progress->setValue(progress->value() + 1);
                progress->repaint();
            }
            cell.caption->UPDATE(row.caption);
            cell.caption->setSELECTED(row.selected);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (!self)
                return;
        }
        delete progress.data();
    } while (refreshAgain_ && !closed_);
    loading_ = false;
}

void IMAGETHUMBSWIN::CHANGEDATA(GridRows rows)
{
    ++generation_;
    for (GridRow &row : rows) {
        row.image = {};
        row.thumbnail = {};
        row.width = row.height = row.thumbWidth = row.thumbHeight = 0;
    }
    // The cells borrow the old thumbnails until they are given new ones; their captions belong
    // to the old rows as much, so neither shows until its new row is loaded.
    for (CellEntry &c : cells_) {
        c.image->UPDATE(nullptr, 0, 0, QString());
        c.caption->UPDATE(QString());
        c.caption->setSELECTED(false);
    }
    rows_ = std::move(rows);
    selected_ = 0;
    ARRANGECONTROLS(true);
}

void IMAGETHUMBSWIN::DRAWGRID() {}

void IMAGETHUMBSWIN::CHANGETHUMBSSPACING(int vertical, int horizontal)
{
    vs_ = vertical;
    hs_ = horizontal;
    ARRANGECONTROLS(true);
}

img::RgbImage IMAGETHUMBSWIN::DUPLICATERGBTHUMBHANDLE(const QString &key, int &width, int &height) const
{
    for (const GridRow &row : rows_) {
        if (row.key != key)
            continue;
        if (row.thumbnail.isNull())
            return {};
        img::RgbImage copy = row.thumbnail;
        if (copy.isNull())
            return {};
        width = row.thumbWidth;
        height = row.thumbHeight;
        return copy;
    }
    return {};
}

void IMAGETHUMBSWIN::ARRANGECONTROLS(bool force)
{
    if (closed_)
        return;
    int lines = 0, columns = 0, total = 0;
    CALCULATEROWS_COLS(lines, columns, total);
    l_ = total;
    const int k = qMin(lines * columns, rowCount());
    UPDATECONTROLSARRAY(k);
    if (!force && columns == m_ && lines == r_)
        return;
    m_ = columns;
    r_ = lines;
    ADJUSTSCROLL(k);
    for (int a = 1; a <= m_; ++a) {
        for (int b = 1; b <= r_; ++b) {
            const int cell = (b - 1) * m_ + a;
            if (cell > rowCount() || cell > int(cells_.size()))
                continue;
            const CellEntry &c = cells_[size_t(cell - 1)];
            const int left = hs_ + (a - 1) * (tw_ + hs_);
            const int top = vs_ + (b - 1) * (th_ + vs_ + captionHeight + captionGap);
            c.image->setGeometry(left, top, tw_, th_);
            c.image->show();
            c.caption->setGeometry(left, top + th_ + captionGap, tw_, captionHeight);
            c.caption->show();
        }
    }
    REFRESHDISPLAY();
    update();
}

void IMAGETHUMBSWIN::UPDATECONTROLSARRAY(int cellCount)
{
    const int n = int(cells_.size());
    if (n < cellCount) {
        for (int i = n; i < cellCount; ++i) {
            CellEntry c;
            c.image = new WINSLE(this);
            c.caption = new WINCAPTION(this);
            c.image->hide();
            c.caption->hide();
            cells_.push_back(std::move(c));
        }
    } else if (n > cellCount) {
        ++generation_;
        for (int i = n; i > cellCount; --i)
            retireCell(cells_[size_t(i - 1)]);
        cells_.resize(size_t(cellCount));
    }
}

void IMAGETHUMBSWIN::retireCell(CellEntry &cell)
{
    for (QWidget *w : {static_cast<QWidget *>(cell.image), static_cast<QWidget *>(cell.caption)}) {
        if (!w)
            continue;
        w->hide();
        w->deleteLater();
    }
    cell.image = nullptr;
    cell.caption = nullptr;
    cell.spare1 = {};
    cell.spare2 = {};
}

void IMAGETHUMBSWIN::SMALLTHUMBNAILSIZE()
{
    sizeMode_ = SmallSize;
    tw_ = th_ = 50;
    vs_ = hs_ = 5;
    ARRANGECONTROLS(true);
}

void IMAGETHUMBSWIN::NORMALTHUMBNAILSIZE()
{
    if (sizeMode_ == NormalSize)
        return;
    sizeMode_ = NormalSize;
    tw_ = th_ = 100;
    vs_ = hs_ = 10;
    ARRANGECONTROLS(true);
}

void IMAGETHUMBSWIN::LARGETHUMBNAILSIZE()
{
    sizeMode_ = LargeSize;
    tw_ = th_ = 150;
    vs_ = hs_ = 10;
    ARRANGECONTROLS(true);
}

void IMAGETHUMBSWIN::setScrollValue(int value)
{
    settingScroll_ = true;
    bar_->setValue(value);
    settingScroll_ = false;
}

void IMAGETHUMBSWIN::THUMBSUP()
{
    const int v = bar_->value();
    int d = v - r_;
    if (d <= 0)
        d = 1;
    if (d == v)
        return;
    f_ = (d - 1) * m_ + 1;
    if (f_ <= 0 || f_ > rowCount())
        f_ = 1;
    ARRANGECONTROLS(true);
    REFRESHDISPLAY();
    setScrollValue(d);
}

void IMAGETHUMBSWIN::THUMBSDOWN()
{
    const int v = bar_->value();
    const int d = qMin(v + r_, bar_->maximum());
    if (d == v)
        return;
    f_ = (d - 1) * m_ + 1;
    if (f_ <= 0 || f_ > rowCount())
        f_ = 1;
    REFRESHDISPLAY();
    setScrollValue(d);
}

void IMAGETHUMBSWIN::MOUSECLICKONIMAGE(const QString &key)
{
    // The editor belongs to the shell: the grid's owner's owner.
    QObject *top = owner_ ? gui::ownerOf(owner_) : nullptr;
    auto *editor = new EDITWIN(qobject_cast<gui::ShellWindow *>(top), key);
    if (editor->displayable())
        editor->showWindow();
}

void IMAGETHUMBSWIN::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = bar_->sizeHint().width();
    bar_->setGeometry(width() - w, 0, w, height());
    if (!isVisible()) {
        ARRANGECONTROLS(false);
        return;
    }
    // Filling a page puts a progress bar into the owner's status bar and lets events run; done
    // inside the resize of a shown window, that leaves parts of the window unpainted. So the
    // arrangement follows at once after the resize, once for a burst of them.
    if (arrangePending_)
        return;
    arrangePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            arrangePending_ = false;
            ARRANGECONTROLS(false);
        },
        Qt::QueuedConnection);
}

void IMAGETHUMBSWIN::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (gridDrawing_)
        DRAWGRID();
}

void IMAGETHUMBSWIN::wheelEvent(QWheelEvent *event)
{
    QCoreApplication::sendEvent(bar_, event);
}

void IMAGETHUMBSWIN::contextMenuEvent(QContextMenuEvent *event)
{
    if (gui::CommandMenu *menu = contextMenuFor(this); menu && menu->contextMenu())
        menu->contextMenu()->popup(event->globalPos());
}
