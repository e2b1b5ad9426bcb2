#include "shell/toolset.h"

#include "batch/batcheditwin.h"
#include "batch/htmlwin.h"
#include "editor/editwin.h"

ToolSet defaultToolSet()
{
    // The explorer and the archives are not part of this build yet; each fills its entries here
    // when it lands.
    ToolSet tools;
    tools.makeEditor = [](gui::ShellWindow *shell, const QString &path) -> gui::ChildWindow * {
        auto *editor = new EDITWIN(shell, path);
        // A file that did not load has been reported and the window is closing itself.
        return editor->displayable() ? editor : nullptr;
    };
    tools.runBatchEditor = [](QWidget *shell, const QStringList *files) {
        BATCHEDITWIN editor(shell, files);
        editor.showModal();
    };
    tools.runHtmlGenerator = [](QWidget *shell, const QStringList *files) {
        HTMLWIN generator(shell, files);
        generator.showModal();
    };
    return tools;
}
