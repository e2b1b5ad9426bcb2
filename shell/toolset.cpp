#include "shell/toolset.h"

#include "editor/editwin.h"

ToolSet defaultToolSet()
{
    // The explorer, archives and batch tools are not part of this build yet; each fills its
    // entries here when it lands.
    ToolSet tools;
    tools.makeEditor = [](gui::ShellWindow *shell, const QString &path) -> gui::ChildWindow * {
        auto *editor = new EDITWIN(shell, path);
        // A file that did not load has been reported and the window is closing itself.
        return editor->displayable() ? editor : nullptr;
    };
    return tools;
}
