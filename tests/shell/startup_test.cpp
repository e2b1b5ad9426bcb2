// Start-up on an isolated settings store: the main window's placement from "Window", the
// integer defaults written, the start tool chosen under "Load", and the shared objects made.
#include "shelltesting.h"

#include "common/modal.h"

#include "foundation/shellservices.h"
#include "platform/gui/uiseam.h"
#include "foundation/lumetrasysserver.h"
#include "platform/system/paths.h"
#include "shell/app.h"
#include "shell/helpdisplay.h"
#include "shell/mainshellwindow.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {

using shelltest::clearSettings;
using shelltest::setWindowValue;

// Each test starts with an empty settings store and a program folder of its own, and the messages
// and file questions of start-up land in answers instead of on the screen. The tests follow one
// pattern: write settings, build an APP on the recorder's tools, call startShell, then compare the
// window, the recorder and answers.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearSettings();
        // Must be set before an APP starts, since start-up looks for lumetsys.dbf in this folder
        // and makes it there.
        sys::setWritableProgramFolderOverride(dataFolder.path());
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the override is gone before
        // dataFolder removes its folder.
        sys::setWritableProgramFolderOverride({});
        clearSettings();
    }

    QTemporaryDir dataFolder;

    gui::RecordingAnswerer answers;
    // Declared after answers because it holds its address: members are destroyed in reverse order,
    // so it goes first.
    gui::ScopedAnswerer scoped{&answers};
    shelltest::ToolRecorder recorder;
};

// One row of the placement table; origin and size are not compared when maximised is true.
struct PlacementCase {
    const char *label;
    std::vector<std::pair<const char *, int>> stored;
    bool maximised;
    QPoint origin;
    QSize size;
};

TEST_F(StartUp, PlacesTheMainWindowFromWindowSection)
{
    // In Zoomed and Iconic 2 means yes and 1 means no. The iconic row stores 50, 60, 500 x 450 and
    // still expects (0, 0) and 400 x 400: the stored placement is dropped as a whole. In the zero
    // width row only the width is replaced, and the height of 300 stays.
    const std::vector<PlacementCase> cases = {
        {"zoomed wins over iconic", {{"Zoomed", 2}, {"Iconic", 2}, {"MainX", 50}, {"MainW", 500}}, true, {}, {}},
        {"iconic opens normal in the corner", {{"Zoomed", 1}, {"Iconic", 2}, {"MainX", 50}, {"MainY", 60}, {"MainW", 500}, {"MainH", 450}},
         false, {0, 0}, {400, 400}},
        {"nothing stored", {}, false, {0, 0}, {400, 400}},
        {"zero width becomes 400", {{"MainW", 0}, {"MainH", 300}}, false, {0, 0}, {400, 300}},
        {"stored placement", {{"Zoomed", 1}, {"Iconic", 1}, {"MainX", 30}, {"MainY", 40}, {"MainW", 640}, {"MainH", 480}},
         false, {30, 40}, {640, 480}},
    };
    for (const PlacementCase &c : cases) {
        SCOPED_TRACE(c.label);
        // Settings outlive the APP, so without this the values of one row would still be there in
        // the next.
        clearSettings();
        for (const auto &[name, value] : c.stored)
            setWindowValue(name, value);
        APP app(recorder.tools());
        MAINSHELLWINDOW *shell = app.startShell();
        ASSERT_NE(shell, nullptr);
        EXPECT_TRUE(shell->isVisible());
        EXPECT_FALSE(shell->isMinimized());
        EXPECT_EQ(shell->isMaximized(), c.maximised);
        if (!c.maximised) {
            EXPECT_EQ(shell->pos(), c.origin);
            EXPECT_EQ(shell->size(), c.size);
        }
    }
}

TEST_F(StartUp, WritesIntegerDefaultsAndMakesSharedObjects)
{
    APP app(recorder.tools());
    app.startShell();
    // Every integer setting of the table now reads its default raw, without the default logic.
    for (const IntegerSettingDefault &d : integerSettingsDefaults()) {
        SCOPED_TRACE(std::string(d.section) + "/" + d.name);
        // Reads without a fallback, so it matches only if start-up really wrote the value into the
        // store.
        EXPECT_EQ(ORVAN_QUERYRTREGINT(QLatin1String(d.section), QLatin1String(d.name)), d.value);
    }
    EXPECT_EQ(recorder.archiveStructureBuilt, 1);
    for (HistogramChannel c : {HistogramChannel::Red, HistogramChannel::Green, HistogramChannel::Blue,
                               HistogramChannel::Brightness})
        EXPECT_NE(histogramBuffer(c), nullptr);
    EXPECT_EQ(app.help(), nullptr); // no help file beside the test program
    // The services that other code reaches through shellServices() are the shell itself, seen
    // through its base class.
    EXPECT_EQ(shellServices(), static_cast<ShellServices *>(app.shell()));
    EXPECT_TRUE(answers.messages.empty());
}

TEST_F(StartUp, FoldersOnDemandFollowsFoldersSetting)
{
    // A stored 0 stands for "nothing written", as the if below skips it. A missing value and 1
    // both switch the option on; 2 and 5 switch it off.
    for (auto [stored, expected] : {std::pair{0, true}, std::pair{1, true}, std::pair{2, false}, std::pair{5, false}}) {
        SCOPED_TRACE(stored);
        clearSettings();
        if (stored)
            ORVAN_SETRTREGINT(QStringLiteral("General Options"), QStringLiteral("Folders"), stored);
        // Preset to the opposite, so the check passes only if start-up sets the flag itself.
        setFoldersOnDemand(!expected);
        APP app(recorder.tools());
        app.startShell();
        EXPECT_EQ(foldersOnDemand(), expected);
    }
}

TEST_F(StartUp, OpensTheStartTool)
{
    // 2 opens an explorer, 3 the batch editor and 4 the HTML generator; 1 and the out-of-range 7
    // and -1 open nothing. 5 and 6 ask the user something and have their own tests.
    for (int load : {1, 2, 3, 4, 7, -1}) {
        SCOPED_TRACE(load);
        clearSettings();
        ORVAN_SETRTREGINT(QStringLiteral("General Options"), QStringLiteral("Load"), load);
        // A recorder for each round, so that the counts start at zero; it is declared before the
        // APP whose tools point into it.
        shelltest::ToolRecorder r;
        APP app(r.tools());
        MAINSHELLWINDOW *shell = app.startShell();
        EXPECT_EQ(r.explorerCount, load == 2 ? 1 : 0);
        EXPECT_EQ(shell->childList().size(), load == 2 ? 1 : 0);
        // ASSERT rather than EXPECT, because element 0 is read below and must exist.
        ASSERT_EQ(r.batchRuns.size(), load == 3 ? 1u : 0u);
        ASSERT_EQ(r.htmlRuns.size(), load == 4 ? 1u : 0u);
        if (load == 3) {
            EXPECT_FALSE(r.batchRuns[0].has_value()); // no file list
        }
        if (load == 4) {
            EXPECT_FALSE(r.htmlRuns[0].has_value());
        }
        EXPECT_TRUE(answers.files.empty());
        // answers is shared by all rounds, so it is emptied before the next start.
        answers.clear();
    }
}

// The test prepares no file name, so the question ends as a cancel: openArchive is never called
// and no child window is made.
TEST_F(StartUp, LoadFiveAsksForAnArchiveAndCancelLeavesTheEmptyShell)
{
    ORVAN_SETRTREGINT(QStringLiteral("General Options"), QStringLiteral("Load"), 5);
    APP app(recorder.tools());
    MAINSHELLWINDOW *shell = app.startShell();
    ASSERT_EQ(answers.files.size(), 1u);
    EXPECT_EQ(answers.files[0].caption, "Open archive database");
    EXPECT_TRUE(recorder.opened.isEmpty());
    EXPECT_TRUE(shell->childList().isEmpty());
    EXPECT_TRUE(shell->isVisible());
}

TEST_F(StartUp, LoadSixShowsTheWizardListBeforeTheLoop)
{
    ORVAN_SETRTREGINT(QStringLiteral("General Options"), QStringLiteral("Load"), 6);
    QString shown;
    // Start-up lets events run while the system database opens: the answer waits for the list.
    testutil::onModal<QDialog>([&shown](QDialog *dialog) {
        shown = dialog->windowTitle();
        dialog->reject();
    });
    APP app(recorder.tools());
    app.startShell();
    EXPECT_EQ(shown, "Available Wizards ...");
}

TEST_F(StartUp, UnreadableSystemDatabaseIsToldOnceAndTheProgramStarts)
{
    APP app(recorder.tools());
    int opens = 0;
    // Replaces the real opener. The text it returns is what the user is shown, and the count
    // proves that a failure is not tried again.
    app.setSystemDatabaseOpener([&opens] {
        ++opens;
        return QStringLiteral("Unrecognized system database format");
    });
    MAINSHELLWINDOW *shell = app.startShell();
    EXPECT_EQ(opens, 1);
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "Unrecognized system database format");
    EXPECT_EQ(answers.messages[0].icon, gui::MsgIcon::Error);
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(shell->isVisible());
}

TEST_F(StartUp, OpensTheSystemDatabaseInTheProgramsFolder)
{
    APP app(recorder.tools());
    app.startShell();
    ASSERT_NE(systemDatabase(), nullptr);
    EXPECT_TRUE(systemDatabase()->ISVALID()) << systemDatabase()->LASTERRORMESSAGE().toStdString();
    // The folder began empty, so the file can only have been made by start-up.
    EXPECT_TRUE(QFile::exists(QDir(dataFolder.path()).filePath("lumetsys.dbf")));
    EXPECT_TRUE(answers.messages.empty());
}

TEST_F(StartUp, DamagedSystemDatabaseFileIsToldOnce)
{
    QFile damaged(QDir(dataFolder.path()).filePath("lumetsys.dbf"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("this is no table");
    // Closed before start-up so that the text is on disk when the table is opened.
    damaged.close();
    APP app(recorder.tools());
    MAINSHELLWINDOW *shell = app.startShell();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].icon, gui::MsgIcon::Error);
    EXPECT_FALSE(answers.messages[0].text.isEmpty());
    ASSERT_NE(systemDatabase(), nullptr);
    // The object is still made after a failure; callers have to ask ISVALID and not just test for
    // null.
    EXPECT_FALSE(systemDatabase()->ISVALID());
    EXPECT_TRUE(shell->isVisible());
}

// The second program of the next test: it takes the system table's lock, says so on its output
// and holds the lock until its input closes. Run only as that child.
TEST(LockHolder, DISABLED_HoldsTheSystemTableUntilItsInputCloses)
{
    // The parent passes the table's path through the environment; without it the test skips
    // itself.
    const QString table = qEnvironmentVariable("LUMETRA_HOLD_TABLE");
    if (table.isEmpty())
        GTEST_SKIP() << "only run by StartUp.ATableLockedByAnotherProgramShowsTheShellBeforeTheMessage";
    xbase::DbServer other(table);
    ASSERT_TRUE(other.isOpen());
    ASSERT_TRUE(other.lockTable());
    // endl also flushes, which matters on a pipe: the parent waits for this word before it starts
    // its shell.
    std::cout << "HOLDING" << std::endl;
    std::string line;
    // Blocks until the parent closes the write channel, which ends the input and lets the lock go.
    while (std::getline(std::cin, line)) {
    }
    other.unlockTable();
}

TEST_F(StartUp, ATableLockedByAnotherProgramShowsTheShellBeforeTheMessage)
{
    const QString table = QDir(dataFolder.path()).filePath("lumetsys.dbf");
    {
        // Makes the table, then closes it at the end of the block, so the holder finds a file that
        // it can open and lock.
        LUMETRASYSSERVER made;
        ASSERT_TRUE(made.ISVALID()) << made.LASTERRORMESSAGE().toStdString();
    }
    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LUMETRA_HOLD_TABLE", table);
    holder.setProcessEnvironment(env);
    // The test program runs itself as the second process; the flag is needed because the holder
    // test is disabled in normal runs.
    holder.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_also_run_disabled_tests", "--gtest_filter=LockHolder.*"});
    ASSERT_TRUE(holder.waitForStarted());
    QByteArray said;
    // Output may arrive in pieces, so it is gathered until the word is complete; each wait gives
    // up after 20 seconds.
    while (!said.contains("HOLDING") && holder.waitForReadyRead(20000))
        said += holder.readAllStandardOutput();
    ASSERT_TRUE(said.contains("HOLDING")) << said.toStdString();

    // The wait time is static and shared by the whole process, so the old value is kept and put
    // back before any check can leave the test.
    const int lockWait = xbase::DbServer::lockWaitMs();
    // At one tick every 20 ms, 1500 ms leaves room for about 75 ticks; the check below asks for 5,
    // so a slow machine still passes.
    xbase::DbServer::setLockWaitMs(1500);
    APP app(recorder.tools());
    // What the window thread sees while start-up waits for the lock.
    int shownBeforeMessage = 0;
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // Counts only ticks with the shell visible and no message yet, which is the order the test
        // is about.
        if (app.shell() && app.shell()->isVisible() && answers.messages.empty())
            ++shownBeforeMessage;
    });
    tick.start();
    MAINSHELLWINDOW *shell = app.startShell();
    tick.stop();
    xbase::DbServer::setLockWaitMs(lockWait);
    // Ends the holder's input, so that it unlocks the table and exits.
    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished(20000));

    // The shell was up and its thread kept running the timer through the wait.
    EXPECT_GE(shownBeforeMessage, 5);
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].icon, gui::MsgIcon::Error);
    EXPECT_EQ(answers.messages[0].owner, shell);
    EXPECT_TRUE(answers.messages[0].text.contains("Cannot lock table")) << answers.messages[0].text.toStdString();
    EXPECT_TRUE(answers.messages[0].text.contains(table)) << answers.messages[0].text.toStdString();
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(shell->isVisible());
    ASSERT_NE(systemDatabase(), nullptr);
    EXPECT_FALSE(systemDatabase()->ISVALID());
}

TEST_F(StartUp, MessageLoopRunsUntilTheShellCloses)
{
    APP app(recorder.tools());
    // Queued before START, because START returns only once the shell has closed; the timer fires
    // when events are handled inside it.
    QTimer::singleShot(0, &app, [&app] {
        ASSERT_NE(app.shell(), nullptr);
        EXPECT_TRUE(app.shell()->isVisible());
        app.shell()->EXITAPPLICATION();
    });
    EXPECT_EQ(app.START(), 0);
    // Closing stored the placement: not zoomed, and the default width of 400.
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "Zoomed"), 1);
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "MainW"), 400);
}

TEST_F(StartUp, HelpObjectExistsOnlyWithTheHelpFile)
{
    QTemporaryDir folder;
    {
        APP app(recorder.tools(), folder.path());
        app.startShell();
        EXPECT_EQ(app.help(), nullptr);
        EXPECT_EQ(app.shell()->helpDisplay(), nullptr);
    }
    QFile file(folder.filePath("Lumetra.hlp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file stays empty: its presence alone is enough for the help object to be made.
    file.close();
    APP app(recorder.tools(), folder.path());
    app.startShell();
    ASSERT_NE(app.help(), nullptr);
    EXPECT_EQ(app.shell()->helpDisplay(), app.help());
    EXPECT_TRUE(app.help()->file().endsWith("Lumetra.hlp"));
}

TEST_F(StartUp, ClosingTheShellStoresItsPlacement)
{
    struct Case {
        const char *label;
        QPoint origin;
        Qt::WindowState state;
        int x, y, zoomed, iconic;
    };
    // An x of -1 means that the stored position is not compared. In the second row the window is
    // at -50, and the stored MainX is raised to 0 while MainY keeps its 10.
    const std::vector<Case> cases = {
        {"normal", {20, 30}, Qt::WindowNoState, 20, 30, 1, 1},
        {"partly off the screen to the left", {-50, 10}, Qt::WindowNoState, 0, 10, 1, 1},
        {"maximised", {5, 5}, Qt::WindowMaximized, -1, -1, 2, 1},
        {"minimised", {5, 5}, Qt::WindowMinimized, -1, -1, 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        clearSettings();
        APP app(recorder.tools());
        MAINSHELLWINDOW *shell = app.startShell();
        shell->move(c.origin);
        // Differs from the default of 400 x 400, so a default left in the store cannot pass for
        // the saved size.
        shell->resize(520, 410);
        if (c.state == Qt::WindowMaximized)
            shell->showMaximized();
        else if (c.state == Qt::WindowMinimized)
            shell->showMinimized();
        // Lets the move and the change of window state take effect before the shell is closed.
        QApplication::processEvents();
        shell->EXITAPPLICATION();
        EXPECT_FALSE(shell->isVisible());
        const QString w = QStringLiteral("Window");
        if (c.x >= 0) {
            EXPECT_EQ(ORVAN_QUERYRTREGINT(w, "MainX"), c.x);
            EXPECT_EQ(ORVAN_QUERYRTREGINT(w, "MainY"), c.y);
            EXPECT_EQ(ORVAN_QUERYRTREGINT(w, "MainW"), 520);
            EXPECT_EQ(ORVAN_QUERYRTREGINT(w, "MainH"), 410);
        }
        // Checked for every row, so a maximised or minimised window must not store a negative
        // position either.
        EXPECT_GE(ORVAN_QUERYRTREGINT(w, "MainX"), 0);
        EXPECT_EQ(ORVAN_QUERYRTREGINT(w, "Zoomed"), c.zoomed);
        EXPECT_EQ(ORVAN_QUERYRTREGINT(w, "Iconic"), c.iconic);
    }
    // A shell closed while minimised comes back normal at (0, 0), 400 x 400.
    APP app(recorder.tools());
    // The settings are not cleared here: the last row left Iconic at 2, and this start reads it.
    MAINSHELLWINDOW *shell = app.startShell();
    EXPECT_FALSE(shell->isMinimized());
    EXPECT_EQ(shell->pos(), QPoint(0, 0));
    EXPECT_EQ(shell->size(), QSize(400, 400));
}

} // namespace
