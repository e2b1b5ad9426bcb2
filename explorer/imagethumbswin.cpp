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
#include "platform/runtime/jobrunner.h"
#include "platform/runtime/workpool.h"

#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStatusBar>


IMAGETHUMBSWIN::IMAGETHUMBSWIN(QWidget *owner, int verticalSpacing, int horizontalSpacing)
    : QWidget(owner), owner_(owner), verticalSpacing_(verticalSpacing), horizontalSpacing_(horizontalSpacing)
{
    setObjectName(QStringLiteral("IMAGETHUMBSWIN"));
    gui::setOwner(this, owner);
    loader_ = std::make_unique<ThumbPageLoader>();
    connect(loader_.get(), &ThumbPageLoader::rowLoaded, this, &IMAGETHUMBSWIN::rowLoaded, Qt::DirectConnection);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setRange(1, 1);
    scrollBar_->setSingleStep(1);
    scrollBar_->setPageStep(1);
    // One notice per finished scroll action: a released thumb, or a step that is not a drag.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        if (!settingScroll_ && !scrollBar_->isSliderDown())
            VERTICALSCROLL(value);
    });
    connect(scrollBar_, &QScrollBar::sliderReleased, this, [this] { VERTICALSCROLL(scrollBar_->value()); });
    INITIALIZEDATA();
    selected_ = 0;
}

IMAGETHUMBSWIN::~IMAGETHUMBSWIN()
{
    CLOSE();
}

QProgressBar *IMAGETHUMBSWIN::progressBar() const
{
    return progress_.data();
}

QSize IMAGETHUMBSWIN::clientArea() const
{
    return {qMax(0, width() - scrollBar_->sizeHint().width()), height()};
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
    boxHeight_ = height;
    boxWidth_ = width;
    ARRANGECONTROLS(true);
}

void IMAGETHUMBSWIN::CLOSE()
{
    if (closed_)
        return;
    closed_ = true;
    loader_->stop();
    delete progress_.data();
    for (CellEntry &c : cells_)
        retireCell(c);
    cells_.clear();
    for (GridRow &row : rows_) {
        row.thumbnail = {};
        row.loaded = false;
    }
}

void IMAGETHUMBSWIN::INITIALIZEDATA()
{
    CHANGEDATA({});
}

void IMAGETHUMBSWIN::ADJUSTSCROLL(int cellCount)
{
    const int n = rowCount();
    const int upper = (cellCount < n && n != 0) ? qMax(1, totalLines_ - lines_ + 2) : 1;
    setScrollValue(qMin(scrollBar_->value(), upper));
    settingScroll_ = true;
    scrollBar_->setRange(1, upper);
    settingScroll_ = false;
}

void IMAGETHUMBSWIN::CALCULATEROWS_COLS(int &lines, int &columns, int &totalLines) const
{
    const QSize area = clientArea();
    const int colDiv = horizontalSpacing_ + boxWidth_;
    columns = colDiv == 0 ? 0 : qMax(0, (area.width() - 2 * horizontalSpacing_) / colDiv);
    const int lineDiv = verticalSpacing_ + boxHeight_ + captionHeight + captionGap;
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
    firstRow_ = (position - 1) * columns_ + 1;
    if (firstRow_ <= 0 || firstRow_ > rowCount())
        firstRow_ = 1;
    ARRANGECONTROLS(true);
    REFRESHDISPLAY();
}

void IMAGETHUMBSWIN::applyFirstRowRule()
{
    if (firstRow_ == 0 || firstRow_ > rowCount() || int(cells_.size()) == rowCount())
        firstRow_ = 1;
}

void IMAGETHUMBSWIN::shrinkInto(ThumbResult &result, const img::RgbImage &picture, int boxWidth, int boxHeight)
{
    int tw = 0, th = 0;
    CALCNEWDIMS(result.width, result.height, boxWidth, boxHeight, tw, th);
    if (picture.isNull() || tw < 1 || th < 1)
        return;
    result.thumbnail =
        (picture.width() == tw && picture.height() == th) ? picture : img::ISDecimateRGB(picture, tw, th);
    if (!result.thumbnail.isNull()) {
        result.thumbWidth = tw;
        result.thumbHeight = th;
    }
}

IMAGETHUMBSWIN::ThumbLoader IMAGETHUMBSWIN::thumbnailLoader() const
{
    return [](const ThumbJob &job) {
        ThumbResult result;
        int w = job.width, h = job.height;
        const img::RgbImage &d = job.decode;
        // A JPEG decoded at a reduced scale for a smaller box is read again for a larger one.
        const bool covers = !d.isNull() && w > 0 && h > 0 && !(d.width() < w && d.width() < qMin(job.boxWidth, w))
                            && !(d.height() < h && d.height() < qMin(job.boxHeight, h));
        img::RgbImage picture;
        if (covers) {
            picture = d;
        } else {
            picture = img::ISReadThumbnail(job.key, job.boxWidth, job.boxHeight, &w, &h);
            if (picture.isNull()) {
                QString error;
                picture = CREATERGBFROMFILE(job.key, w, h, error);
            }
            result.decoded = !picture.isNull();
        }
        result.width = picture.isNull() ? 0 : w;
        result.height = picture.isNull() ? 0 : h;
        shrinkInto(result, picture, job.boxWidth, job.boxHeight);
        if (!picture.isNull() && (picture.width() != result.thumbWidth || picture.height() != result.thumbHeight))
            result.decode = std::move(picture);
        return result;
    };
}

std::uint64_t IMAGETHUMBSWIN::thumbnailBytes(const ThumbJob &job) const
{
    if (job.width > 0 && job.height > 0)
        return thumbJobBytes(job.width, job.height, job.boxWidth, job.boxHeight);
    int width = 0, height = 0, bits = 0;
    QString error;
    if (GETIMAGEDIMS(job.key, width, height, bits, error) && width > 0 && height > 0)
        return thumbJobBytes(width, height, job.boxWidth, job.boxHeight);
    // A format whose header tells no size (a metafile, a TGA) or no picture at all.
    return rt::unmeasuredJobBytes(0);
}

void IMAGETHUMBSWIN::submit(int j)
{
    if (loader_->isPending(j))
        return;
    const GridRow &row = rows_[size_t(j - 1)];
    ThumbJob job;
    job.key = row.key;
    job.stored = row.storedThumbnail;
    job.boxWidth = boxWidth_;
    job.boxHeight = boxHeight_;
    job.width = row.width;
    job.height = row.height;
    const std::uint64_t bytes = thumbnailBytes(job);
    loader_->submit(j, std::move(job), thumbnailLoader(), bytes);
}

void IMAGETHUMBSWIN::rowLoaded(int j, ThumbResult &result)
{
    if (closed_ || j < 1 || j > rowCount())
        return;
    GridRow &row = rows_[size_t(j - 1)];
    const int i = j - firstRow_;
    const bool onPage = i >= 0 && i < int(cells_.size());
    row.thumbnail = std::move(result.thumbnail);
    row.thumbWidth = row.thumbnail.isNull() ? 0 : result.thumbWidth;
    row.thumbHeight = row.thumbnail.isNull() ? 0 : result.thumbHeight;
    row.width = result.width;
    row.height = result.height;
    row.loaded = true;
    if (onPage)
        showRow(cells_[size_t(i)], row);
    updateProgress();
    // The page's decodes are freed by now, but the workers' arenas would keep them. With this
    // (and the shared arenas, rt::shareAllocatorArenas) paging through 300 camera photos adds
    // about 45 MiB to the resident memory, 37 of them the rows and the cache; the grid benchmark
    // checks the bound of 64 MiB.
    if (onPage && !pageLoading())
        rt::returnFreedMemory();
}

void IMAGETHUMBSWIN::showRow(CellEntry &cell, const GridRow &row)
{
    cell.image->UPDATE(row.thumbnail.isNull() ? nullptr : &row.thumbnail, row.thumbWidth, row.thumbHeight, row.key);
    cell.caption->UPDATE(row.caption);
    cell.caption->setSELECTED(row.selected);
}

bool IMAGETHUMBSWIN::pageLoading() const
{
    if (closed_)
        return false;
    for (int i = 0; i < int(cells_.size()); ++i) {
        const int j = firstRow_ + i;
        if (j >= 1 && j <= rowCount() && !rows_[size_t(j - 1)].loaded)
            return true;
    }
    return false;
}

void IMAGETHUMBSWIN::updateProgress()
{
    int cells = 0, waiting = 0;
    for (int i = 0; i < int(cells_.size()); ++i) {
        const int j = firstRow_ + i;
        if (j < 1 || j > rowCount())
            continue;
        ++cells;
        if (!rows_[size_t(j - 1)].loaded)
            ++waiting;
    }
    QStatusBar *status = owner_ ? owner_->property("OSB").value<QStatusBar *>() : nullptr;
    if (waiting == 0 || !status) {
        delete progress_.data();
        return;
    }
    if (!progress_) {
        progress_ = new QProgressBar(status);
        progress_->setTextVisible(false);
        progress_->setGeometry(0, 3, qMin(100, status->width() - 20), qMax(1, status->height() - 5));
        progress_->show();
    }
    progress_->setRange(1, qMax(1, cells));
    progress_->setValue(qMin(cells, 1 + cells - waiting));
}

void IMAGETHUMBSWIN::REFRESHDISPLAY()
{
    if (closed_)
        return;
    applyFirstRowRule();
    if (boxWidth_ != rowsBoxWidth_ || boxHeight_ != rowsBoxHeight_) {
        // Another box: every row is made again, from the cached decode where it still covers it.
        rowsBoxWidth_ = boxWidth_;
        rowsBoxHeight_ = boxHeight_;
        loader_->restart(false);
        for (GridRow &row : rows_)
            row.loaded = false;
    }
    const int k = int(cells_.size());
    loader_->setPage(firstRow_, firstRow_ + k - 1);
    for (int i = 0; i < k; ++i) {
        CellEntry &cell = cells_[size_t(i)];
        const int j = firstRow_ + i;
        if (j < 1 || j > rowCount()) {
            cell.image->hide();
            cell.caption->hide();
            continue;
        }
        const GridRow &row = rows_[size_t(j - 1)];
        if (row.loaded) {
            showRow(cell, row);
            continue;
        }
        // The caption and the selection are known at once and take clicks while the picture
        // loads. A cell that is to show another row shows no picture until that row is loaded,
        // rather than the picture of the page before.
        if (cell.image->key() != row.key)
            cell.image->UPDATE(nullptr, 0, 0, row.key);
        cell.caption->UPDATE(row.caption);
        cell.caption->setSELECTED(row.selected);
        submit(j);
    }
    updateProgress();
}

void IMAGETHUMBSWIN::CHANGEDATA(GridRows rows)
{
    // The files may have changed since they were decoded: the cached decodes go too.
    loader_->restart(true);
    for (GridRow &row : rows) {
        row.thumbnail = {};
        row.loaded = false;
        row.width = row.height = row.thumbWidth = row.thumbHeight = 0;
    }
    // The cells borrow the old thumbnails until they are given new ones; their captions belong
    // to the old rows as much, so neither shows until the cells are given their new rows.
    for (CellEntry &c : cells_) {
        c.image->UPDATE(nullptr, 0, 0, QString());
        c.caption->UPDATE(QString());
        c.caption->setSELECTED(false);
    }
    rows_ = std::move(rows);
    selected_ = 0;
    loadFirstPage();
    ARRANGECONTROLS(true);
}

void IMAGETHUMBSWIN::loadFirstPage()
{
    // Making and placing a page of cells takes the window thread tens of milliseconds, as long
    // as a decode: the rows the page will show are queued first, so the first cell is not late.
    if (closed_)
        return;
    int lines = 0, columns = 0, total = 0;
    CALCULATEROWS_COLS(lines, columns, total);
    const int k = qMin(lines * columns, rowCount());
    int first = firstRow_;
    if (first == 0 || first > rowCount() || k == rowCount())
        first = 1;
    // Every row waits for the box of this generation (CHANGEDATA has just begun it).
    rowsBoxWidth_ = boxWidth_;
    rowsBoxHeight_ = boxHeight_;
    loader_->setPage(first, first + k - 1);
    for (int j = first; j < first + k; ++j)
        submit(j);
}

void IMAGETHUMBSWIN::DRAWGRID() {}

void IMAGETHUMBSWIN::CHANGETHUMBSSPACING(int vertical, int horizontal)
{
    verticalSpacing_ = vertical;
    horizontalSpacing_ = horizontal;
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
    totalLines_ = total;
    const int k = qMin(lines * columns, rowCount());
    UPDATECONTROLSARRAY(k);
    if (!force && columns == columns_ && lines == lines_)
        return;
    columns_ = columns;
    lines_ = lines;
    ADJUSTSCROLL(k);
    for (int a = 1; a <= columns_; ++a) {
        for (int b = 1; b <= lines_; ++b) {
            const int cell = (b - 1) * columns_ + a;
            if (cell > rowCount() || cell > int(cells_.size()))
                continue;
            const CellEntry &c = cells_[size_t(cell - 1)];
            const int left = horizontalSpacing_ + (a - 1) * (boxWidth_ + horizontalSpacing_);
            const int top = verticalSpacing_ + (b - 1) * (boxHeight_ + verticalSpacing_ + captionHeight + captionGap);
            c.image->setGeometry(left, top, boxWidth_, boxHeight_);
            c.image->show();
            c.caption->setGeometry(left, top + boxHeight_ + captionGap, boxWidth_, captionHeight);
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
    cell.spare2 = {};
}

void IMAGETHUMBSWIN::SMALLTHUMBNAILSIZE()
{
    sizeMode_ = SmallSize;
    boxWidth_ = boxHeight_ = 50;
    verticalSpacing_ = horizontalSpacing_ = 5;
    ARRANGECONTROLS(true);
}

void IMAGETHUMBSWIN::NORMALTHUMBNAILSIZE()
{
    if (sizeMode_ == NormalSize)
        return;
    sizeMode_ = NormalSize;
    boxWidth_ = boxHeight_ = 100;
    verticalSpacing_ = horizontalSpacing_ = 10;
    ARRANGECONTROLS(true);
}

void IMAGETHUMBSWIN::LARGETHUMBNAILSIZE()
{
    sizeMode_ = LargeSize;
    boxWidth_ = boxHeight_ = 150;
    verticalSpacing_ = horizontalSpacing_ = 10;
    ARRANGECONTROLS(true);
}

void IMAGETHUMBSWIN::setScrollValue(int value)
{
    settingScroll_ = true;
    scrollBar_->setValue(value);
    settingScroll_ = false;
}

void IMAGETHUMBSWIN::THUMBSUP()
{
    const int v = scrollBar_->value();
    int d = v - lines_;
    if (d <= 0)
        d = 1;
    if (d == v)
        return;
    firstRow_ = (d - 1) * columns_ + 1;
    if (firstRow_ <= 0 || firstRow_ > rowCount())
        firstRow_ = 1;
    ARRANGECONTROLS(true);
    REFRESHDISPLAY();
    setScrollValue(d);
}

void IMAGETHUMBSWIN::THUMBSDOWN()
{
    const int v = scrollBar_->value();
    const int d = qMin(v + lines_, scrollBar_->maximum());
    if (d == v)
        return;
    firstRow_ = (d - 1) * columns_ + 1;
    if (firstRow_ <= 0 || firstRow_ > rowCount())
        firstRow_ = 1;
    REFRESHDISPLAY();
    setScrollValue(d);
}

void IMAGETHUMBSWIN::MOUSECLICKONIMAGE(const QString &key)
{
    // The editor belongs to the shell: the grid's owner's owner.
    QObject *top = owner_ ? gui::ownerOf(owner_) : nullptr;
    showEditor(qobject_cast<gui::ShellWindow *>(top), key);
}

void IMAGETHUMBSWIN::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(width() - w, 0, w, height());
    if (!isVisible()) {
        ARRANGECONTROLS(false);
        return;
    }
    // Arranging puts a progress bar into the owner's status bar and moves every cell; done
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
    QCoreApplication::sendEvent(scrollBar_, event);
}

void IMAGETHUMBSWIN::contextMenuEvent(QContextMenuEvent *event)
{
    if (gui::CommandMenu *menu = contextMenuFor(this); menu && menu->contextMenu())
        menu->contextMenu()->popup(event->globalPos());
}
