#include "shell/app.h"

#include "engine/actions.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "foundation/shellservices.h"
#include "shell/helpdisplay.h"
#include "shell/mainshellwindow.h"
#include "shell/windowplacement.h"

#include <QApplication>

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
    // Told once here: the program runs on without the saved settings and user filters.
    if (openSystemDatabase_) {
        const QString failure = openSystemDatabase_();
        if (!failure.isEmpty())
            ERRORMSG(nullptr, failure);
    }

    shell_ = std::make_unique<MAINSHELLWINDOW>(this, help_.get(), tools_);
    restoreMainWindow(shell_.get(), readPlacement(QStringLiteral("Main")));
    GETINTFROMREG();
    allocateHistogramBuffers();
    setFoldersOnDemand(GETINTFROMREG(QStringLiteral("General Options"), QStringLiteral("Folders")) == 1);
    openStartTool(GETINTFROMREG(QStringLiteral("General Options"), QStringLiteral("Load")));
    return shell_.get();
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
