/*
 * Paints the MDI viewport through an event filter: a paint event is answered with the ramp, then
 * the text on top, and goes no further, while a resize only requests a full repaint. The filter
 * object is a child of the viewport it paints and so is destroyed with it. The drawing functions
 * keep no state and work from their arguments alone.
 */
#include "shell/gradientbackground.h"

#include <QEvent>
#include <QFont>
#include <QMdiArea>
#include <QPainter>

#include <algorithm>

GradientBackground::GradientBackground(QMdiArea *area, const QString &text)
    : QObject(area->viewport()), viewport_(area->viewport()), text_(text)
{
    viewport_->installEventFilter(this);
    viewport_->update();
}

bool GradientBackground::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != viewport_)
        return false;
    if (event->type() == QEvent::Resize) {
        // The ramp depends on the height: a resize repaints all of it, not just the new strip.
        viewport_->update();
        return false;
    }
    if (event->type() != QEvent::Paint)
        return false;
    QPainter painter(viewport_);
    const QRect client = viewport_->rect();
    GRADIENTFILL(painter, client);
    if (!text_.isEmpty())
        PEDRAWTEXT(painter, client, text_, viewport_->logicalDpiY());
    // The event stops here; otherwise the area's own painting would run next and cover the ramp.
    return true;
}

QColor gradientRowColor(int y, int height)
{
    // Multiplying first keeps the precision: row 1 of 100 gives 255 / 100 = 2, so (0, 253, 253),
    // and row 100 gives 255, black. The height must not be 0.
    const int c = std::max((y * 255) / height, 1);
    return QColor(0, 255 - c, 255 - c);
}

void GRADIENTFILL(QPainter &painter, const QRect &client)
{
    const int h = client.height();
    const int w = client.width();
    for (int y = 1; y <= h; ++y)
        painter.fillRect(client.left(), client.top() + y - 1, w, 1, gradientRowColor(y, h));
}

void PEDRAWTEXT(QPainter &painter, const QRect &client, const QString &text, int logicalDpiY)
{
    QFont font(QStringLiteral("Times New Roman"));
    // At 96 dpi this is 3840 / 72 = 53 pixels.
    font.setPixelSize(std::max(1, (logicalDpiY * 40) / 72));
    font.setBold(true);
    font.setItalic(true);
    painter.save();
    painter.setFont(font);
    painter.setBackgroundMode(Qt::TransparentMode);
    const int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
    painter.setPen(QColor(192, 192, 192));
    painter.drawText(client.translated(3, 3), flags, text);
    painter.setPen(QColor(128, 0, 0));
    painter.drawText(client, flags, text);
    painter.restore();
}
