/*
 * Fills the table of functions through which the shell reaches its tools, which keeps the concrete
 * tool classes out of the shell's own code. Explorers and editors are allocated and returned as
 * child windows for the caller to show. The batch editor and HTML generator are local dialogs run
 * modally, and the archive entries forward to free functions.
 */
#include "shell/toolset.h"

#include "archives/archivedb.h"
#include "archives/archiveexplorer.h"
#include "archives/repairarch.h"
#include "batch/batcheditwin.h"
#include "batch/htmlwin.h"
#include "editor/editwin.h"
#include "explorer/fileexplorer.h"

ToolSet defaultToolSet()
{
    ToolSet tools;
    tools.makeExplorer = [](gui::ShellWindow *shell) -> gui::ChildWindow * { return new FILEEXPLORER(shell); };
    // A null result tells the caller there is nothing to show; it must not treat the editor as its
    // own to delete.
    tools.makeEditor = [](gui::ShellWindow *shell, const QString &path) -> gui::ChildWindow * {
        auto *editor = new EDITWIN(shell, path);
        // A file that did not load has been reported and the window is closing itself.
        return editor->displayable() ? editor : nullptr;
    };
    // The shell passes null for files when the tool is opened without a selection.
    tools.runBatchEditor = [](QWidget *shell, const QStringList *files) {
        BATCHEDITWIN editor(shell, files);
        editor.showModal();
    };
    tools.runHtmlGenerator = [](QWidget *shell, const QStringList *files) {
        HTMLWIN generator(shell, files);
        generator.showModal();
    };
    tools.initArchiveStructure = [] { INITARCHIVESTRUCTURE(); };
    tools.openArchive = [](QWidget *owner, const QString &name) -> ArchiveServer { return OPENARCHIVE(owner, name); };
    tools.createNewArchive = [](QWidget *owner, const QString &name) -> ArchiveServer {
        return CREATENEWARCHIVE(owner, name);
    };
    tools.repairArchive = [](QWidget *owner, const QString &name) { REPAIRARCH(owner, name); };
    tools.makeArchiveExplorer = [](gui::ShellWindow *shell, ArchiveServer server,
                                   const QString &name) -> gui::ChildWindow * {
        return new ARCHIVEEXPLORER(shell, std::move(server), name);
    };
    return tools;
}
