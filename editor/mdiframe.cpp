#include "editor/mdiframe.h"

#include <QMdiSubWindow>
#include <QStyle>

QMargins frameMargins(const QMdiSubWindow *sub)
{
    if (!sub)
        return {};
    QMargins m = sub->contentsMargins();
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
