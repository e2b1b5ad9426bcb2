#include "shell/app.h"

#include "engine/actions.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "foundation/shellservices.h"
#include "shell/helpdisplay.h"
#include "shell/mainshellwindow.h"
#include "shell/windowplacement.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>

#include <atomic>
#include <thread>

APP::APP(ToolSet tools, const QString &programFolder)
    : tools_(std::move(tools)), programFolder_(programFolder), openSystemDatabase_(openProgramSystemDatabase)
{
}

APP::~APP() = default;

MAINSHELLWINDOW *APP::startShell()
{
    // Four-digit years with two-digit input placed from 1990 are the runtime's date rules, and
    // the archive tables skip deleted records themselves; nothing to switch here.
    help_ = HelpDisplay::forProgram(programFolder_);
    if (tools_.initArchiveStructure)
        tools_.initArchiveStructure();
    INITIALIZEACTIONS();
    // The shell shows before the system database opens: another program holding the table
    // makes the open wait for its lock, and the user sees meanwhile that the program starts.
    shell_ = std::make_unique<MAINSHELLWINDOW>(this, help_.get(), tools_);
    restoreMainWindow(shell_.get(), readPlacement(QStringLiteral("Main")));
    GETINTFROMREG();
    allocateHistogramBuffers();
    setFoldersOnDemand(GETINTFROMREG(QStringLiteral("General Options"), QStringLiteral("Folders")) == 1);
    // Told once here: the program runs on without the saved settings and user filters.
    const QString failure = openDatabaseWhilePainting();
    if (!failure.isEmpty())
        ERRORMSG(shell_.get(), failure);
    // A shell the user closed while the database opened gets no start tool.
    if (shell_->isVisible())
        openStartTool(GETINTFROMREG(QStringLiteral("General Options"), QStringLiteral("Load")));
    return shell_.get();
}

QString APP::openDatabaseWhilePainting()
{
    if (!openSystemDatabase_)
        return {};
    // The open runs on a thread of its own (a lock wait must not hold a worker of the pool), and
    // the window thread paints and answers the window system until it is done. Input waits:
    // nothing the user can start may reach the database before it is there. What the thread
    // made is handed over when it has ended, and used from the window thread only from then on.
    QEventLoop loop;
    QString failure;
    std::atomic<bool> done{false};
    std::thread opening([&] {
        failure = openSystemDatabase_();
        done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    while (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    QGuiApplication::restoreOverrideCursor();
    opening.join();
    return failure;
}

void APP::openStartTool(int code)
{
    switch (code) {
    case 2: shell_->BROWSEIMAGES(); break;
    case 3: shell_->BATCHPROCESSING(); break;
    case 4: shell_->HTMLCREATIONS(); break;
    case 5: shell_->OPENARCHIVE(); break;
    case 6: shell_->WIZARDS(); break;
    default: break; // 1 is the empty shell; other codes open nothing
    }
}

int APP::START()
{
    startShell();
    if (!shell_->isVisible())
        return 0;
    return QApplication::exec();
}
