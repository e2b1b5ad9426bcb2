#include "editor/basiceditwin.h"

#include "editor/editorcanvas.h"
#include "editor/editorregistry.h"
#include "editor/editwin.h"
#include "editor/mdiframe.h"
#include "foundation/menus/menus.h"
#include "platform/gui/dispatch.h"
#include "platform/gui/shellwindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

BASICEDITWIN::BASICEDITWIN(gui::ShellWindow *owner)
    : gui::ChildWindow(owner), editors_(EditorRegistry::forShell(owner))
{
    if (QMdiSubWindow *sub = subWindow())
        // Not "stays on top": over every window of the area it would hide the explorer's tool bar
        // and thumbnails. The registry raises it above an editor whenever one is activated.
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowCloseButtonHint);
    const gui::AcceleratorTable accelerators = menus::EDITORMENU_ACCELERATOR();
    setMenuTable(menus::EDITORMENU(), &accelerators);
}

void BASICEDITWIN::setClientSize(QSize size)
{
    setFixedSize(size);
    if (QMdiSubWindow *sub = subWindow()) {
        const QMargins m = frameMargins(sub);
        sub->setFixedSize(size.grownBy(m));
    }
}

void BASICEDITWIN::placeClear(const QList<QRect> &alsoClear)
{
    QMdiSubWindow *sub = subWindow();
    const QRect room = mdiRoom(sub);
    if (room.isEmpty())
        return;
    QList<QRect> keep = alsoClear;
    for (QMdiSubWindow *other : sub->mdiArea()->subWindowList()) {
        if (other == sub || !other->isVisible())
            continue;
        // A maximised editor fills the area: only its picture and scroll bars are to be kept in
        // sight, the white beside and below them is free.
        auto *editor = qobject_cast<EDITWIN *>(other->widget());
        if (editor && other->isMaximized())
            keep.append(editor->pictureArea().translated(editor->mapTo(other->parentWidget(), QPoint(0, 0))));
        else
            keep.append(other->geometry());
    }
    sub->move(clearPlace(sub->size(), room, keep));
}

void BASICEDITWIN::EXECUTECOMMAND(const QString &command)
{
    EDITWIN *editor = editors_ ? editors_->editorUsedLast() : nullptr;
    if (!editor || editor->closed() || !gui::hasMethod(editor, command, 0))
        return;
    QPointer<EDITWIN> guard(editor);
    gui::callMethod(editor, command);
    if (!guard || guard->closed())
        return;
    if (QMdiSubWindow *sub = guard->subWindow())
        if (gui::ShellWindow *s = guard->shell())
            s->mdiArea()->setActiveSubWindow(sub);
    guard->canvas()->setFocus(Qt::OtherFocusReason);
}
