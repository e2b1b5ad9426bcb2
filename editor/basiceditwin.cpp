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
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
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
