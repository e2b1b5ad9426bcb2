#include "editor/editorregistry.h"

#include "editor/editwin.h"
#include "editor/histowin.h"
#include "editor/tbwin.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Takes the editor, and any entry whose window has gone, out of the list; true when it is empty.
bool leave(QList<QPointer<EDITWIN>> &list, EDITWIN *editor)
{
    list.removeIf([editor](const QPointer<EDITWIN> &p) { return p.isNull() || p.data() == editor; });
    return list.isEmpty();
}

} // namespace

EditorRegistry::EditorRegistry(QObject *shell) : QObject(shell)
{
    setObjectName(QStringLiteral("editorRegistry"));
    // The floating windows serve the editors: they come to the front with an editor and fall
    // behind any other window that the user brings forward.
    area_ = shell->findChild<QMdiArea *>();
    if (area_)
        connect(area_, &QMdiArea::subWindowActivated, this, &EditorRegistry::bringFloatingWindowsForward,
                Qt::QueuedConnection); // after the area has raised the window it activated
}

void EditorRegistry::bringFloatingWindowsForward()
{
    const QMdiSubWindow *active = area_ ? area_->activeSubWindow() : nullptr;
    if (!active || !qobject_cast<EDITWIN *>(active->widget()))
        return;
    const BASICEDITWIN *windows[] = {histogramWindow_.data(), toolBarWindow_.data()};
    for (const BASICEDITWIN *w : windows)
        if (w && w->subWindow() && w->subWindow()->isVisible())
            w->subWindow()->raise();
}

EditorRegistry *EditorRegistry::forShell(QObject *shell)
{
    if (!shell)
        return nullptr;
    if (auto *registry = shell->findChild<EditorRegistry *>(QString(), Qt::FindDirectChildrenOnly))
        return registry;
    return new EditorRegistry(shell);
}

EDITWIN *EditorRegistry::editorUsedLast() const
{
    return focusList_.isEmpty() ? nullptr : focusList_.last().data();
}

void EditorRegistry::addEditor(EDITWIN *editor)
{
    histogramEditors_.append(QPointer<EDITWIN>(editor));
    toolBarEditors_.append(QPointer<EDITWIN>(editor));
}

bool EditorRegistry::leaveHistogramCount(EDITWIN *editor)
{
    return leave(histogramEditors_, editor);
}

bool EditorRegistry::leaveToolBarCount(EDITWIN *editor)
{
    return leave(toolBarEditors_, editor);
}
