// The shell's commands with recording stand-ins for the tools: archive commands, the child
// window list and "Close All", help and support commands, arrangements and the menu dispatch.
#include "shelltesting.h"

#include "foundation/menus/menus.h"
#include "foundation/shellservices.h"
#include "platform/gui/commandmenu.h"
#include "platform/gui/uiseam.h"
#include "platform/system/urlopener.h"
#include "shell/helpdisplay.h"
#include "shell/mainshellwindow.h"
#include "shell/windowplacement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using shelltest::clearSettings;

// Processing events alone does not deliver deferred deletions queued outside an event loop, so
// these are sent explicitly, to all objects. The second call then handles whatever the deletions
// left in the queue. Tests call this before they expect a QPointer to a closed window to be null.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class ShellCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearSettings();
        // The list of open archives is shared by the whole program rather than owned by a shell,
        // so a name left by another test would make OPENARCHIVE refuse here.
        openArchiveList().clear();
        shell = std::make_unique<MAINSHELLWINDOW>(nullptr, nullptr, recorder.tools());
        shell->resize(800, 600);
        shell->show();
        sys::setUrlOpener([this](const QUrl &url) {
            urls.append(url);
            return true;
        });
    }
    void TearDown() override
    {
        sys::setUrlOpener({});
        // The shell goes while the recorder and the answerer still exist; the shared list and the
        // settings are cleaned after it, so nothing its closing leaves there survives.
        shell.reset();
        openArchiveList().clear();
        clearSettings();
    }

    // Answers the next file dialog with path.
    void choose(const QString &path) { answers.fileAnswers.push_back({path}); }

    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scoped{&answers};
    shelltest::ToolRecorder recorder;
    // Declared after answers, scoped and recorder, so it is destroyed before them even if TearDown
    // did not reset it.
    std::unique_ptr<MAINSHELLWINDOW> shell;
    QList<QUrl> urls;
    QTemporaryDir folder;
};

TEST(ArchiveName, StripsTheExtensionOfTheFileNameOnly)
{
    // Only a dot after the last separator counts, and just the last such dot: photo.tar.dbf keeps
    // its .tar, and the dot in set.2024 or arch.v2 is left alone. Slash and backslash both end the
    // folder part.
    const std::vector<std::pair<QString, QString>> cases = {
        {"/data/photo.tar.dbf", "/data/photo.tar"},
        {"/data/photos.dbf", "/data/photos"},
        {"/data/photos", "/data/photos"},
        {"/data/set.2024/photos", "/data/set.2024/photos"},
        {"C:\\arch.v2\\photos", "C:\\arch.v2\\photos"},
        {"C:\\arch.v2\\photos.dbf", "C:\\arch.v2\\photos"},
    };
    for (const auto &[chosen, expected] : cases)
        EXPECT_EQ(MAINSHELLWINDOW::archiveName(chosen), expected) << chosen.toStdString();
}

TEST_F(ShellCommands, OpenArchiveStartsFromTheLastUsedArchiveWhileItExists)
{
    // The stored name has no extension; the command adds ".dbf" both to look for the file and to
    // fill the dialog.
    const QString last = folder.filePath("kept");
    struct Case {
        const char *label;
        QString stored;
        bool fileExists;
        QString initial;
    };
    const std::vector<Case> cases = {
        {"nothing stored", "", false, "*.dbf"},
        {"stored and present", last, true, last + ".dbf"},
        {"stored but removed", last, false, "*.dbf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Drops the requests of the case before, so files[0] is the dialog of this one.
        answers.clear();
        ORVAN_SETRTREGSTRING("Last Used", "Archive", c.stored);
        // The second case creates the file, and the third needs the same stored name without it.
        QFile::remove(last + ".dbf");
        if (c.fileExists) {
            QFile f(last + ".dbf");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // No answer is queued, so the dialog counts as cancelled and only its request is examined.
        shell->OPENARCHIVE();
        ASSERT_EQ(answers.files.size(), 1u);
        const gui::FileDialogRequest &r = answers.files[0];
        EXPECT_EQ(r.kind, gui::FileDialogKind::Open);
        EXPECT_EQ(r.caption, "Open archive database");
        EXPECT_EQ(r.fileName, c.initial);
        EXPECT_EQ(r.filters, QStringList{"archive database (*.dbf)"});
    }
    EXPECT_TRUE(recorder.opened.isEmpty()); // every dialog was cancelled
}

TEST_F(ShellCommands, OpenArchiveOpensStoresAndRefusesASecondOpening)
{
    const QString name = folder.filePath("photo.tar");
    recorder.validArchives = {name};
    ORVAN_SETRTREGINT("Window", "ArchiveX", 15);
    ORVAN_SETRTREGINT("Window", "ArchiveY", 25);
    ORVAN_SETRTREGINT("Window", "ArchiveW", 300);
    choose(name + ".dbf");
    shell->OPENARCHIVE();
    // opened records the attempts and explorers the windows made from them. They agree here and
    // part further down, where an attempt fails.
    EXPECT_EQ(recorder.opened, QStringList{name});
    EXPECT_EQ(recorder.explorers, QStringList{name});
    EXPECT_EQ(ORVAN_QUERYRTREGSTRING("Last Used", "Archive"), name);
    EXPECT_TRUE(shell->childList().isEmpty()); // archive explorers are not in the list
    ASSERT_EQ(recorder.made.size(), 1u);
    EXPECT_TRUE(recorder.made[0]->subWindow()->isVisible());

    // The archive explorer adds its name to the open list; a second opening is refused.
    openArchiveList().append(name);
    choose(name + ".dbf");
    shell->OPENARCHIVE();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "This archive is already opened");
    EXPECT_EQ(answers.messages[0].caption, "Warning");
    // Still 1: the refusal comes before the archive is tried at all.
    EXPECT_EQ(recorder.opened.size(), 1);

    // Names are compared with their letter case.
    const QString upper = folder.filePath("PHOTO.tar");
    choose(upper + ".dbf");
    shell->OPENARCHIVE();
    // The upper-case name is not in the open list, so it is tried and counted. It is not a valid
    // archive either, so the attempt fails: no box, no new explorer and no change to the last used
    // name.
    EXPECT_EQ(recorder.opened.size(), 2);
    EXPECT_EQ(recorder.opened.last(), upper);
    EXPECT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(ORVAN_QUERYRTREGSTRING("Last Used", "Archive"), name); // a failed open writes nothing
    EXPECT_EQ(recorder.explorers.size(), 1);
}

TEST_F(ShellCommands, NewArchiveCreatesRefusesAnOpenArchiveAndReportsFailure)
{
    const QString name = folder.filePath("fresh");
    // Zoomed 1 is the normal state, and the stored height of 0 is no usable size; the new explorer
    // must still come up visible and not maximised.
    ORVAN_SETRTREGINT("Window", "ArchiveZoomed", 1);
    ORVAN_SETRTREGINT("Window", "ArchiveX", 12);
    ORVAN_SETRTREGINT("Window", "ArchiveY", 34);
    ORVAN_SETRTREGINT("Window", "ArchiveW", 320);
    ORVAN_SETRTREGINT("Window", "ArchiveH", 0);
    choose(name + ".dbf");
    shell->NEWARCHIVE();
    ASSERT_EQ(answers.files.size(), 1u);
    EXPECT_EQ(answers.files[0].kind, gui::FileDialogKind::Save);
    EXPECT_EQ(answers.files[0].caption, "Create a new archive database");
    EXPECT_EQ(answers.files[0].fileName, "*.dbf");
    // The tool receives the name without the ".dbf" the user chose.
    EXPECT_EQ(recorder.created, QStringList{name});
    ASSERT_EQ(recorder.made.size(), 1u);
    QMdiSubWindow *sub = recorder.made[0]->subWindow();
    EXPECT_TRUE(sub->isVisible());
    EXPECT_FALSE(sub->isMaximized());
    // Unlike opening, creating an archive does not make it the last used one.
    EXPECT_TRUE(ORVAN_QUERYRTREGSTRING("Last Used", "Archive").isEmpty());

    // The archive is open now: creating it again would replace its files under its explorer.
    openArchiveList().append(name);
    choose(name + ".dbf");
    shell->NEWARCHIVE();
    // The count stays at 1 because the open list is consulted before the tool is asked to create
    // anything.
    EXPECT_EQ(recorder.created.size(), 1);
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "This archive is already opened");

    // Declining to replace (or any failure) gives the error box.
    recorder.createSucceeds = false;
    // A different name, so the refusal of open archives cannot step in and the failure has to come
    // from the tool.
    choose(folder.filePath("other.dbf"));
    shell->NEWARCHIVE();
    ASSERT_EQ(answers.messages.size(), 2u);
    EXPECT_EQ(answers.messages[1].text, "Failed to create new archive database");
    EXPECT_EQ(answers.messages[1].icon, gui::MsgIcon::Error);
    // The one explorer is from the first call; neither the refusal nor the failure made another.
    EXPECT_EQ(recorder.explorers.size(), 1);
}

TEST_F(ShellCommands, CompactArchiveRefusesAnOpenArchive)
{
    const QString name = folder.filePath("books");
    // Stands for an archive explorer that has this archive open.
    openArchiveList().append(name);
    choose(name + ".dbf");
    shell->COMPACTARCHIVE();
    ASSERT_EQ(answers.files.size(), 1u);
    EXPECT_EQ(answers.files[0].caption, "Compact archive database");
    EXPECT_EQ(answers.files[0].fileName, "*.dbf");
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "This archive is opened.");
    // The name was refused before the repair tool saw it.
    EXPECT_TRUE(recorder.repaired.isEmpty());

    openArchiveList().removeAll(name); // its explorer closed
    choose(name + ".dbf");
    shell->COMPACTARCHIVE();
    EXPECT_EQ(recorder.repaired, QStringList{name});
    // Still the one warning from above: a successful run shows no box.
    EXPECT_EQ(answers.messages.size(), 1u);
}

TEST_F(ShellCommands, CloseAllClosesTheChildListNewestFirstAndSkipsClosedWindows)
{
    ORVAN_SETRTREGINT("Window", "ExplorerZoomed", 1);
    shell->BROWSEIMAGES();                      // explorer 1
    // Answers are taken in the order they were queued, so each path is queued right before the
    // command that asks for it.
    choose("/pictures/a.jpg");
    shell->IMAGEEDITOR();                       // editor 1
    shell->BROWSEIMAGES();                      // explorer 2
    choose("/pictures/b.jpg");
    shell->IMAGEEDITOR();                       // editor 2
    choose("/pictures/c.jpg");
    shell->IMAGEEDITOR();                       // editor 3
    recorder.validArchives = {"/arch/one"};
    choose("/arch/one.dbf");
    shell->OPENARCHIVE();                       // archive explorer: not in the list
    // Two explorers and three editors are listed. The archive explorer is the sixth window made,
    // but not one of them.
    ASSERT_EQ(shell->childList().size(), 5);
    ASSERT_EQ(recorder.made.size(), 6u);

    // Guarded before anything is destroyed: a raw pointer to a freed window cannot make one.
    QPointer<shelltest::FakeChild> archive = recorder.made[5];
    std::vector<QPointer<shelltest::FakeChild>> listed;
    // Indexes follow the order of opening: 0 explorer 1, 1 editor 1, 2 explorer 2, 3 editor 2, 4
    // editor 3. Index 5, the archive explorer, is held apart because it must survive.
    for (size_t i = 0; i < 5; ++i)
        listed.emplace_back(recorder.made[i]);

    // The user closes editor 2 first: it is destroyed and its entry reads null.
    QPointer<shelltest::FakeChild> closedEarly = recorder.made[3];
    closedEarly->closeWindow();
    // Closing only queues the destruction, so the pointer turns null after this call and not
    // before.
    flushDeletes();
    ASSERT_TRUE(closedEarly.isNull());
    // Removes the record of editor 2, so the list below holds only what CLOSEALL closed.
    recorder.closed.clear();
    shell->CLOSEALL();
    EXPECT_TRUE(shell->childList().isEmpty());
    // The reverse of the order of opening, with editor 2 passed over because its entry is null.
    const std::vector<QString> expected = {"editor 3 /pictures/c.jpg", "explorer 2", "editor 1 /pictures/a.jpg",
                                           "explorer 1"};
    EXPECT_EQ(recorder.closed, expected);
    flushDeletes();
    for (const auto &w : listed)
        EXPECT_TRUE(w.isNull()); // closed and destroyed
    ASSERT_FALSE(archive.isNull());
    EXPECT_TRUE(archive->subWindow()->isVisible());
    // The remaining frame is the archive explorer's.
    EXPECT_EQ(shell->mdiArea()->subWindowList().size(), 1);

    shell->CLOSEALL(); // an empty list does nothing
    EXPECT_EQ(shell->mdiArea()->subWindowList().size(), 1);
}

TEST_F(ShellCommands, CloseAllStopsAtAWindowThatKeepsItsChanges)
{
    choose("/pictures/a.jpg");
    shell->IMAGEEDITOR(); // editor 1
    choose("/pictures/b.jpg");
    shell->IMAGEEDITOR(); // editor 2: its user cancels the close
    choose("/pictures/c.jpg");
    shell->IMAGEEDITOR(); // editor 3
    ASSERT_EQ(recorder.made.size(), 3u);
    QPointer<shelltest::FakeChild> first = recorder.made[0];
    QPointer<shelltest::FakeChild> keeps = recorder.made[1];
    QPointer<shelltest::FakeChild> newest = recorder.made[2];
    keeps->refuseClose = true;

    // Works from the newest back: editor 3 closes, editor 2 refuses, and editor 1 is not reached
    // although it would have agreed.
    shell->CLOSEALL();
    flushDeletes();
    EXPECT_TRUE(newest.isNull());
    ASSERT_FALSE(keeps.isNull()); // its changes are not thrown away
    EXPECT_TRUE(keeps->subWindow()->isVisible());
    ASSERT_FALSE(first.isNull()); // the command stopped there
    // Editors 1 and 2 remain listed, so the command can simply be run again.
    EXPECT_EQ(shell->childList().size(), 2);

    keeps->refuseClose = false;
    // The second run takes up where the first stopped and empties the list.
    shell->CLOSEALL();
    flushDeletes();
    EXPECT_TRUE(keeps.isNull());
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(shell->childList().isEmpty());
}

TEST_F(ShellCommands, ImageEditorAsksForOneImageFile)
{
    // With no answer queued the dialog is cancelled: the request can be read, and no editor may be
    // made.
    shell->IMAGEEDITOR();
    ASSERT_EQ(answers.files.size(), 1u);
    const gui::FileDialogRequest &r = answers.files[0];
    EXPECT_EQ(r.kind, gui::FileDialogKind::Open);
    EXPECT_EQ(r.caption, "Select an image file to open ...");
    // Index 0 preselects the first filter, JPEG, not the "All Files" entry at the end.
    EXPECT_EQ(r.filterIndex, 0);
    const QStringList filters = {"JPEG (*.jpg)", "GIF (*.gif)", "PNG (*.png)", "TGA (*.tga)", "TIFF (*.tif)",
                                 "PCX (*.pcx)", "BMP (*.bmp)", "AVI (*.avi)", "EMF (*.emf)", "WMF (*.wmf)",
                                 "All Files (*.*)"};
    EXPECT_EQ(r.filters, filters);
    EXPECT_EQ(recorder.editorCount, 0); // cancelled

    choose("/pictures/x.png");
    shell->IMAGEEDITOR();
    ASSERT_EQ(recorder.editorCount, 1);
    EXPECT_TRUE(recorder.made.back()->subWindow()->isVisible());
    EXPECT_EQ(shell->childList().size(), 1); // the editor added itself
}

TEST_F(ShellCommands, ExplorerOpensAtItsStoredPlacement)
{
    struct Case {
        const char *label;
        // Raw settings values. Zoomed 2 means maximised, and a width or height of 0 means no
        // usable size is stored.
        int zoomed, iconic, x, y, w, h;
        bool maximised;
        QRect geometry; // empty: not checked
    };
    // The first case is maximised although its iconic value is 2 as well. In the second the width
    // of 0 is replaced by 400, while the position and the height of 250 are kept.
    const std::vector<Case> cases = {
        {"zoomed", 2, 2, 10, 10, 300, 300, true, {}},
        {"stored", 1, 1, 10, 20, 0, 250, false, {10, 20, 400, 250}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ORVAN_SETRTREGINT("Window", "ExplorerZoomed", c.zoomed);
        ORVAN_SETRTREGINT("Window", "ExplorerIconic", c.iconic);
        ORVAN_SETRTREGINT("Window", "ExplorerX", c.x);
        ORVAN_SETRTREGINT("Window", "ExplorerY", c.y);
        ORVAN_SETRTREGINT("Window", "ExplorerW", c.w);
        ORVAN_SETRTREGINT("Window", "ExplorerH", c.h);
        auto tools = recorder.tools();
        // Check the placement before the shell cascades the children.
        gui::ChildWindow *explorer = tools.makeExplorer(shell.get());
        // The same two steps a command needs, reading the settings under the "Explorer" prefix and
        // applying them, run here on their own. Values must therefore be stored before this line.
        placeChildWindow(explorer, readPlacement("Explorer"));
        EXPECT_TRUE(explorer->subWindow()->isVisible());
        EXPECT_EQ(explorer->subWindow()->isMaximized(), c.maximised);
        // An empty rectangle marks the maximised case, whose size depends on the shell and not on
        // the stored values.
        if (!c.geometry.isEmpty()) {
            EXPECT_EQ(explorer->subWindow()->geometry(), c.geometry);
        }
        // The frame owns the window inside it, so deleting it removes both and the next case
        // starts with an empty area.
        delete explorer->subWindow();
    }
    shell->BROWSEIMAGES();
    // Only the explorer opened by the command is listed; those placed by hand above are gone.
    EXPECT_EQ(shell->childList().size(), 1);
}

TEST_F(ShellCommands, HelpCommandsNeedTheHelpObject)
{
    // The fixture's shell was given no help object, and these commands must then stay silent: no
    // address opened and no box shown.
    for (auto command : {&MAINSHELLWINDOW::HELPINDEX, &MAINSHELLWINDOW::QUICKSTART, &MAINSHELLWINDOW::HOW2})
        (shell.get()->*command)();
    shell->SHOWHELPTOPIC("Wizards");
    EXPECT_TRUE(urls.isEmpty());
    EXPECT_TRUE(answers.messages.empty());

    // An empty file will do, since forProgram returns an object for the folder without needing any
    // content in it.
    QFile file(folder.filePath("Lumetra.hlp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Declared before withHelp because the shell gets only a raw pointer, so the help object has
    // to outlive it.
    std::unique_ptr<HelpDisplay> help = HelpDisplay::forProgram(folder.path());
    ASSERT_NE(help, nullptr);
    MAINSHELLWINDOW withHelp(nullptr, help.get(), recorder.tools());
    withHelp.HELPINDEX();
    withHelp.SHOWHELPTOPIC("Image Batch Editor");
    // One address for the index and one for the topic; only the index is compared in full.
    ASSERT_EQ(urls.size(), 2);
    EXPECT_EQ(urls[0], QUrl::fromLocalFile(folder.filePath("Lumetra.hlp")));
}

TEST_F(ShellCommands, SupportPageMissingIsReported)
{
    // The page is a file that does not exist here, so the command reports it and must not hand any
    // address to the opener.
    shell->CONTACTORVAN();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "File not found - check Help About for contact information");
    EXPECT_EQ(answers.messages[0].icon, gui::MsgIcon::Error);
    EXPECT_TRUE(urls.isEmpty());

    // The web command needs no such file: it goes straight to the opener and shows no box.
    shell->ORVANWEB();
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(urls[0].scheme(), "https");
}

TEST_F(ShellCommands, ArrangementsLayTheChildrenOut)
{
    std::vector<shelltest::FakeChild *> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(new shelltest::FakeChild(shell.get(), QStringLiteral("c%1").arg(i)));
        children.back()->showWindow();
    }
    // Taken from the viewport, the area the children are laid out in, and not from the shell with
    // its menu and tool bar.
    const QRect client = shell->mdiArea()->viewport()->rect();

    shell->ARRANGEHORIZONTAL();
    std::vector<QRect> rows;
    for (auto *c : children)
        rows.push_back(c->subWindow()->geometry());
    // Which child gets which row is left open, so the rows are sorted from top to bottom before
    // neighbours are compared.
    std::sort(rows.begin(), rows.end(), [](const QRect &a, const QRect &b) { return a.top() < b.top(); });
    EXPECT_EQ(rows.front().top(), 0);
    // The last row has to end exactly at the edge, so pixels left over when the height does not
    // divide by three may not stay uncovered.
    EXPECT_EQ(rows.back().bottom(), client.bottom());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].left(), 0);
        EXPECT_EQ(rows[i].width(), client.width());
        if (i > 0) {
            // QRect::bottom() is the last line inside the rectangle: a row at 0 with height 200
            // ends at 199, so the next must start at 200.
            EXPECT_EQ(rows[i].top(), rows[i - 1].bottom() + 1);
        }
    }

    shell->WINDOWCASCADE();
    EXPECT_LT(children[0]->subWindow()->geometry().top(), children[2]->subWindow()->geometry().top());

    shell->WINDOWTILE();
    // Sums the areas of the three frames. Frames that lie inside the client without overlapping
    // reach its full area only if they leave no gap.
    int covered = 0;
    for (auto *c : children)
        covered += c->subWindow()->geometry().width() * c->subWindow()->geometry().height();
    EXPECT_EQ(covered, client.width() * client.height());
}

TEST_F(ShellCommands, MenuToolBarAndAcceleratorsReachTheShell)
{
    gui::CommandMenu *menu = shell->menuTable();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->name(), "EMPTYSHELLMENU");
    ASSERT_NE(menu->windowPopup(), nullptr);
    EXPECT_EQ(menu->windowPopup()->title(), "&Window");

    // Choosing "&Compact archive database" runs COMPACTARCHIVE.
    EXPECT_TRUE(menu->raise(menus::shellItem::CompactArchive));
    // The menu item raised COMPACTARCHIVE; since no answer was queued, its dialog is cancelled and
    // the request is the whole effect.
    ASSERT_EQ(answers.files.size(), 1u);
    EXPECT_EQ(answers.files[0].caption, "Compact archive database");

    // The tool bar: six 32 x 32 buttons with their tips, raising the same items.
    auto *bar = shell->findChild<QToolBar *>("shellToolBar");
    ASSERT_NE(bar, nullptr);
    QStringList tips;
    // Separators are actions of the bar too and must not be counted among the buttons.
    for (QAction *a : bar->actions()) {
        if (!a->isSeparator())
            tips.append(a->toolTip());
    }
    EXPECT_EQ(tips, (QStringList{"Image Browser", "Image Editor", "Batch Processing", "Generate HTML pages",
                                 "Open images archive database", "Help"}));
    EXPECT_EQ(bar->iconSize(), QSize(32, 32));
    // The button is found by its tip, so the test does not depend on its place in the bar.
    for (QAction *a : bar->actions()) {
        if (a->toolTip() == "Batch Processing")
            a->trigger();
    }
    ASSERT_EQ(recorder.batchRuns.size(), 1u);
    // Started from the bar the tool gets no file list at all, which differs from an empty one;
    // callers that have files pass them as an argument.
    EXPECT_FALSE(recorder.batchRuns[0].has_value());

    // Accelerators: Alt+X ends the shell, F1 is the help index.
    QStringList keys;
    // PortableText spells the keys the same way on every platform and in every language, so they
    // can be compared as plain strings.
    for (QAction *a : menu->acceleratorActions())
        keys.append(a->shortcut().toString(QKeySequence::PortableText));
    EXPECT_EQ(keys, (QStringList{"Alt+X", "F1"}));
}

TEST_F(ShellCommands, BatchAndWebPageToolsGetTheCallersFiles)
{
    const QStringList files = {"/p/1.jpg", "/p/2.jpg"};
    // Called by name, as a tool window does that has only a general pointer to the shell; the list
    // must arrive unchanged.
    EXPECT_TRUE(gui::callMethod(shell.get(), "BATCHPROCESSING", {files}));
    EXPECT_TRUE(gui::callMethod(shell.get(), "HTMLCREATIONS", {files}));
    ASSERT_EQ(recorder.batchRuns.size(), 1u);
    ASSERT_EQ(recorder.htmlRuns.size(), 1u);
    EXPECT_EQ(recorder.batchRuns[0], files);
    EXPECT_EQ(recorder.htmlRuns[0], files);
}

TEST_F(ShellCommands, MissingToolsMakeTheirCommandsDoNothing)
{
    // None of the tools is set. The commands have to notice that before they ask for a file, so
    // neither a dialog nor a box may be recorded.
    MAINSHELLWINDOW bare(nullptr, nullptr, ToolSet{});
    for (auto command : {&MAINSHELLWINDOW::BROWSEIMAGES, &MAINSHELLWINDOW::IMAGEEDITOR,
                         &MAINSHELLWINDOW::OPENARCHIVE, &MAINSHELLWINDOW::NEWARCHIVE,
                         &MAINSHELLWINDOW::COMPACTARCHIVE})
        (bare.*command)();
    // Called outside the loop and without arguments, so their file list takes its default.
    bare.BATCHPROCESSING();
    bare.HTMLCREATIONS();
    EXPECT_TRUE(answers.files.empty());
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_TRUE(bare.childList().isEmpty());
}

TEST_F(ShellCommands, ClosingTheShellClosesItsToolWindowsFirst)
{
    shell->BROWSEIMAGES();
    recorder.validArchives = {"/arch/one"};
    choose("/arch/one.dbf");
    shell->OPENARCHIVE();
    ASSERT_EQ(recorder.made.size(), 2u);
    shell->EXITAPPLICATION();
    // Oldest first here, the opposite of CLOSEALL, and the archive explorer is closed too although
    // the child list does not hold it.
    EXPECT_EQ(recorder.closed, (std::vector<QString>{"explorer 1", "archive /arch/one"}));
    EXPECT_FALSE(shell->isVisible());
}

TEST_F(ShellCommands, DroppedFilesChangeNothing)
{
    // Called directly with one path: no window may open, yet the shell still declares that it
    // accepts drops.
    shell->DROP({"/p/1.jpg"});
    EXPECT_TRUE(shell->childList().isEmpty());
    EXPECT_TRUE(shell->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(shell->acceptDrops());
}

} // namespace
