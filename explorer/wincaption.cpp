#include "explorer/wincaption.h"

#include "explorer/imagethumbswin.h"
#include "foundation/resourceclasses.h"
#include "platform/gui/commandmenu.h"
#include "platform/gui/dispatch.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor SelectedText(255, 255, 255);
const QColor SelectedBack(0, 0, 192);
const QColor NormalText(0, 0, 0);
const QColor NormalBack(255, 255, 255);

// Read from the resources once for all the caption cells, and kept to the end of the process.
const QCursor &captionPointer()
{
    static const QCursor *pointer = new res::POINTER1();
    return *pointer;
}
} // namespace

WINCAPTION::WINCAPTION(IMAGETHUMBSWIN *owner) : QWidget(owner), grid_(owner)
{
    gui::setOwner(this, owner);
    setCursor(captionPointer());
    QFont f = font();
    f.setBold(false);
    // One line must fit the 18-pixel cell.
    f.setPixelSize(12);
    setFont(f);
    setAutoFillBackground(true);
    setSELECTED(false);
}

void WINCAPTION::UPDATE(const QString &text)
{
    text_ = text;
    update(); // with the next frame, once for the text and the selection together
}

void WINCAPTION::setSELECTED(bool selected)
{
    selected_ = selected;
    update();
}

QString WINCAPTION::shownText() const
{
    return QFontMetrics(font()).elidedText(text_, Qt::ElideRight, qMax(0, width() - 1), Qt::TextSingleLine);
}

void WINCAPTION::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect().adjusted(1, 0, 0, 0);
    painter.setClipRect(area);
    const QFontMetrics metrics(font());
    // A caption wider than the cell ends in an ellipsis, so a longer name shows that it is one.
    const QString shown = shownText();
    // The background colour goes behind the characters only.
    const QRect textBox(area.left(), area.top(), metrics.horizontalAdvance(shown), metrics.height());
    painter.fillRect(textBox, selected_ ? SelectedBack : NormalBack);
    painter.setPen(selected_ ? SelectedText : NormalText);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
}

void WINCAPTION::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !grid_)
        return;
    if (event->modifiers() & Qt::ControlModifier)
        grid_->MOUSECLICKONCAPTION(text_);
    else
        grid_->MOUSECLICKONCAPTIONSINGLE(text_);
}

void WINCAPTION::contextMenuEvent(QContextMenuEvent *event)
{
    if (gui::CommandMenu *menu = grid_->contextMenuFor(this); menu && menu->contextMenu())
        menu->contextMenu()->popup(event->globalPos());
}
