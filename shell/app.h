// Start-up: makes what every tool shares, creates and places the main shell window, opens the
// tool chosen to see at start, then runs the message loop until the shell closes.
#pragma once

#include "shell/toolset.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class HelpDisplay;
class MAINSHELLWINDOW;

class APP : public QObject {
    Q_OBJECT
public:
    // programFolder: where the help file is looked for ("" = beside the program).
    explicit APP(ToolSet tools = defaultToolSet(), const QString &programFolder = {});
    ~APP() override;

    // Everything up to the message loop, the start tool included; returns the shell.
    MAINSHELLWINDOW *startShell();
    // startShell(), then the message loop until the shell closes.
    int START();

    MAINSHELLWINDOW *shell() const { return shell_.get(); }
    const HelpDisplay *help() const { return help_.get(); }

    // Opens the system database; gives the failure text, "" when it opened. Replaceable so that
    // start-up can be tried on a database that cannot be read. It runs on a thread of its own
    // while the shown shell keeps painting.
    using SystemDatabaseOpener = std::function<QString()>;
    void setSystemDatabaseOpener(SystemDatabaseOpener opener) { openSystemDatabase_ = std::move(opener); }

private:
    void openStartTool(int code);
    QString openDatabaseWhilePainting();

    ToolSet tools_;
    QString programFolder_;
    SystemDatabaseOpener openSystemDatabase_;
    std::unique_ptr<HelpDisplay> help_;
    std::unique_ptr<MAINSHELLWINDOW> shell_;
};

// Opens the program's one system database for the whole run; the failure text, "" when it
// opened.
QString openProgramSystemDatabase();
