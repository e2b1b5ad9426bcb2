#include "explorer/winsle.h"

#include "explorer/imagethumbswin.h"
#include "foundation/resourceclasses.h"
#include "platform/gui/commandmenu.h"
#include "platform/gui/dispatch.h"
#include "platform/imaging/ops/dib.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
// A page of small thumbnails has hundreds of cells: the pointer is read from the resources once.
// Kept to the end of the process, as a cursor must not be freed after the application.
const QCursor &cellPointer()
{
    static const QCursor *pointer = new res::POINTER3();
    return *pointer;
}
} // namespace

WINSLE::WINSLE(IMAGETHUMBSWIN *owner) : QWidget(owner), grid_(owner)
{
    gui::setOwner(this, owner);
    setCursor(cellPointer());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void WINSLE::UPDATE(const img::RgbImage *thumbnail, int width, int height, const QString &key)
{
    thumbnail_ = thumbnail;
    width_ = width;
    height_ = height;
    key_ = key;
    // The cell is the thumbnail box; half pixels round down.
    x_ = int(std::floor((grid_->thumbWidth() - width) / 2.0));
    y_ = int(std::floor((grid_->thumbHeight() - height) / 2.0));
    // Painted with the next frame: a page's cells change together, and painting each at once
    // would hold the window thread once per cell.
    update();
}

void WINSLE::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (thumbnail_ && !thumbnail_->isNull() && width_ > 0 && height_ > 0)
        img::ISDrawRGB(painter, *thumbnail_, QRect(x_, y_, width_, height_));
    // A sunken edge like the border of the original cell.
    painter.setPen(QColor(160, 160, 160));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(QColor(235, 235, 235));
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

void WINSLE::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && grid_)
        grid_->MOUSECLICKONIMAGE(key_);
}

void WINSLE::contextMenuEvent(QContextMenuEvent *event)
{
    if (gui::CommandMenu *menu = grid_->contextMenuFor(this); menu && menu->contextMenu())
        menu->contextMenu()->popup(event->globalPos());
}
