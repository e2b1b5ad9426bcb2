/*
 * Works out frame sizes and positions for MDI child windows. keepInsideRoom takes the room from
 * mdiRoom, shrinks the window on request and lets keptInside correct the position, while
 * clearPlace picks a spot for a window that should not cover others. The two placing functions are
 * plain arithmetic on rectangles and move nothing themselves.
 */
#include "editor/mdiframe.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>
#include <limits>

QMargins frameMargins(const QMdiSubWindow *sub)
{
    if (!sub)
        return {};
    QMargins m = sub->contentsMargins();
    // A top margin of zero is read as no caption yet.
    if (m.top() == 0) {
        // Not laid out yet: the style's figures, which the sub-window will use.
        const int frame = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
        const int caption = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        m = QMargins(frame, caption, frame, frame);
    }
    return m;
}

int scrollExtent(const QWidget *w)
{
    return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
}

QRect mdiRoom(const QMdiSubWindow *sub)
{
    const QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return {};
    return QRect(QPoint(0, 0), area->contentsRect().size());
}

QRect keptInside(const QRect &wanted, const QRect &room)
{
    // Left and top are corrected last so that they win when the rectangle is larger than the room.
    // In a room from 0 to 99, a width of 50 at 80 moves to 50; a width of 150 at 0 first moves to
    // -50, then back to 0.
    QRect r = wanted;
    if (r.right() > room.right())
        r.moveRight(room.right());
    if (r.bottom() > room.bottom())
        r.moveBottom(room.bottom());
    if (r.left() < room.left())
        r.moveLeft(room.left());
    if (r.top() < room.top())
        r.moveTop(room.top());
    return r;
}

void keepInsideRoom(QMdiSubWindow *sub, bool shrink)
{
    const QRect room = mdiRoom(sub);
    if (room.isEmpty() || sub->isMaximized() || sub->isMinimized())
        return;
    QRect r = sub->geometry();
    if (shrink) {
        const QSize least = sub->minimumSize().expandedTo(sub->minimumSizeHint());
        // The minimum is applied last, so it beats the room's size.
        r.setSize(r.size().boundedTo(room.size()).expandedTo(least));
    }
    const QRect inside = keptInside(r, room);
    // Geometry is set only on a real change.
    if (inside != sub->geometry())
        sub->setGeometry(inside);
}

QPoint clearPlace(const QSize &size, const QRect &room, const QList<QRect> &keepClear)
{
    // QRect::right() is left + width - 1, hence the + 1: a room 800 wide starting at 0 puts a 300
    // wide window at 799 - 300 + 1 = 500.
    const int right = room.right() - size.width() + 1;
    const int bottom = room.bottom() - size.height() + 1;
    const int midX = room.left() + (room.width() - size.width()) / 2;
    const int midY = room.top() + (room.height() - size.height()) / 2;
    // The corners first (the top right one leads, away from the windows' menus and tool bars on
    // the left), then the middles of the edges.
    const QPoint tries[] = {{right, room.top()}, {right, bottom}, {room.left(), bottom}, {room.left(), room.top()},
                            {midX, bottom},      {right, midY},  {midX, room.top()},    {room.left(), midY}};
    QPoint best = tries[0];
    qint64 least = std::numeric_limits<qint64>::max();
    for (const QPoint &p : tries) {
        const QRect r(p, size);
        // Overlaps are added up, so a spot under two rectangles counts twice.
        qint64 covered = 0;
        for (const QRect &k : keepClear) {
            const QRect both = r.intersected(k);
            if (!both.isEmpty())
                covered += qint64(both.width()) * both.height();
        }
        if (covered == 0)
            return p;
        // Strictly less, so the earlier place wins a tie.
        if (covered < least) {
            least = covered;
            best = p;
        }
    }
    return best;
}
