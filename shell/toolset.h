// Where the tools plug into the shell. Each entry is empty until its tool exists; a command whose
// tool is missing does nothing, as the dispatch does with a command nobody has. When a tool lands,
// defaultToolSet() (toolset.cpp) fills its entries; tests hand the shell their own.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ARCHSERVER;
class QWidget;

namespace gui {
class ChildWindow;
class ShellWindow;
} // namespace gui

// An open archive server of the image archives; the shell only hands it on.
using ArchiveServer = std::shared_ptr<ARCHSERVER>;

struct ToolSet {
    // Builds the archive table structure; once at start-up, before the system database opens.
    std::function<void()> initArchiveStructure;

    // The image explorer (FILEEXPLORER), not yet shown.
    std::function<gui::ChildWindow *(gui::ShellWindow *shell)> makeExplorer;
    // An image editor (EDITWIN) on the file, not yet shown; it adds itself to the child list and
    // reports a file it cannot load. nullptr when it closed itself at once.
    std::function<gui::ChildWindow *(gui::ShellWindow *shell, const QString &path)> makeEditor;
    // The batch image editor (BATCHEDITWIN) and the web-page generator (HTMLWIN), shown modally;
    // files nullptr = no file list.
    std::function<void(QWidget *shell, const QStringList *files)> runBatchEditor;
    std::function<void(QWidget *shell, const QStringList *files)> runHtmlGenerator;

    // OPENARCHIVE: the open server, or null (a table that is not an archive has been told).
    std::function<ArchiveServer(QWidget *owner, const QString &name)> openArchive;
    // CREATENEWARCHIVE: the open server, or null (the user declined to replace, or it failed).
    std::function<ArchiveServer(QWidget *owner, const QString &name)> createNewArchive;
    // REPAIRARCH: compacts the archive and reports the outcome itself.
    std::function<void(QWidget *owner, const QString &name)> repairArchive;
    // The archive explorer (ARCHIVEEXPLORER) on an open server, not yet shown.
    std::function<gui::ChildWindow *(gui::ShellWindow *shell, ArchiveServer server, const QString &name)>
        makeArchiveExplorer;
};

// The tools this build has.
ToolSet defaultToolSet();
