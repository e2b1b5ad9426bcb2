// Shared by the shell's tests: a clean settings store, fake tool windows and a tool set that
// records what the shell asked of it.
#pragma once

#include <QCloseEvent>

#include "archives/archivedb.h"
#include "foundation/settings.h"
#include "platform/gui/childwindow.h"
#include "platform/gui/dispatch.h"
#include "platform/gui/shellwindow.h"
#include "shell/toolset.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace shelltest {

inline void clearSettings()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QApplication::organizationName(),
                       QApplication::applicationName());
    settings.clear();
    settings.sync();
}

inline void setWindowValue(const char *name, int value)
{
    ORVAN_SETRTREGINT(QStringLiteral("Window"), QLatin1String(name), value);
}

// A tool window in the shell: counts how often it was closed.
class FakeChild : public gui::ChildWindow {
public:
    FakeChild(gui::ShellWindow *shell, QString kind, std::vector<QString> *closedLog = nullptr)
        : gui::ChildWindow(shell), kind(std::move(kind)), log(closedLog)
    {
        setCaption(this->kind);
        resize(200, 150);
    }
    QString kind;
    int closes = 0;
    bool refuseClose = false; // as an editor whose user answers Cancel to "save changes?"

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        if (log)
            log->push_back(kind);
        if (refuseClose) {
            event->ignore();
            return;
        }
        gui::ChildWindow::closeEvent(event);
    }

private:
    std::vector<QString> *log;
};

// Stands for the archives the fake tools open: each name gets a real archive server, open on an
// empty archive table of its own (the names the tests use are not paths). The shell only hands
// a server on, so what matters is that the explorer is given the very server opened for its name.
class FakeArchives {
public:
    ArchiveServer open(const QString &name)
    {
        const QString table = dir_.filePath(QStringLiteral("archive%1.dbf").arg(handedOut_.size()));
        QString error;
        EXPECT_TRUE(xbase::DbServer::create(table, archiveStructure(), &error)) << error.toStdString();
        auto server = std::make_shared<ARCHSERVER>(table);
        EXPECT_TRUE(server->isOpen()) << table.toStdString();
        handedOut_[name] = server;
        return server;
    }
    // The server last opened for NAME; null when none was.
    ArchiveServer openedFor(const QString &name) const
    {
        const auto found = handedOut_.find(name);
        return found == handedOut_.end() ? nullptr : found->second;
    }

private:
    QTemporaryDir dir_;
    std::map<QString, ArchiveServer> handedOut_;
};

// Records the calls of the shell into the tools; archives "exist" when listed in existing.
struct ToolRecorder {
    std::vector<QString> closed;
    int archiveStructureBuilt = 0;
    std::vector<std::optional<QStringList>> batchRuns;
    std::vector<std::optional<QStringList>> htmlRuns;
    QStringList opened;          // names given to openArchive
    QStringList created;         // names given to createNewArchive
    QStringList repaired;        // names given to repairArchive
    QStringList explorers;       // archive explorers made, by name
    QStringList validArchives;   // openArchive succeeds for these
    bool createSucceeds = true;
    std::vector<FakeChild *> made;
    int explorerCount = 0;
    int editorCount = 0;
    FakeArchives archives;

    ToolSet tools()
    {
        ToolSet t;
        t.initArchiveStructure = [this] { ++archiveStructureBuilt; };
        t.makeExplorer = [this](gui::ShellWindow *shell) {
            auto *w = new FakeChild(shell, QStringLiteral("explorer %1").arg(++explorerCount), &closed);
            made.push_back(w);
            return w;
        };
        t.makeEditor = [this](gui::ShellWindow *shell, const QString &path) {
            auto *w = new FakeChild(shell, QStringLiteral("editor %1 %2").arg(++editorCount).arg(path), &closed);
            gui::callOwner(w, QStringLiteral("ADD2CHILD"), {QVariant::fromValue<QObject *>(w)});
            made.push_back(w);
            return w;
        };
        t.runBatchEditor = [this](QWidget *, const QStringList *files) {
            batchRuns.push_back(files ? std::optional<QStringList>(*files) : std::nullopt);
        };
        t.runHtmlGenerator = [this](QWidget *, const QStringList *files) {
            htmlRuns.push_back(files ? std::optional<QStringList>(*files) : std::nullopt);
        };
        t.openArchive = [this](QWidget *, const QString &name) -> ArchiveServer {
            opened.append(name);
            return validArchives.contains(name) ? archives.open(name) : nullptr;
        };
        t.createNewArchive = [this](QWidget *, const QString &name) -> ArchiveServer {
            created.append(name);
            return createSucceeds ? archives.open(name) : nullptr;
        };
        t.repairArchive = [this](QWidget *, const QString &name) { repaired.append(name); };
        t.makeArchiveExplorer = [this](gui::ShellWindow *shell, ArchiveServer server, const QString &name) {
            EXPECT_NE(server, nullptr);
            EXPECT_EQ(server, archives.openedFor(name));
            explorers.append(name);
            auto *w = new FakeChild(shell, QStringLiteral("archive ") + name, &closed);
            made.push_back(w);
            return w;
        };
        return t;
    }
};

} // namespace shelltest
