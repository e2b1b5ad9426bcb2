#include "editor/editorregistry.h"

#include "editor/editwin.h"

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
