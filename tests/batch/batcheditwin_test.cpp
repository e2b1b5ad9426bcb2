// The batch image editor: its pages, the checks of "Go", a run from it, and saved settings.
#include "batchtesting.h"

#include "batch/batcheditwin.h"
#include "batch/batchprogresswin.h"
#include "batch/commandlistpage.h"
#include "batch/finalimagespage.h"
#include "batch/sourceimagespages.h"
#include "engine/actions.h"
#include "foundation/lumetrasysserver.h"
#include "foundation/nameentry.h"
#include "foundation/savedsettings.h"
#include "foundation/shellservices.h"
#include "platform/gui/listbox.h"
#include "platform/gui/tabcontrol.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace batchtest;
using rt::Value;

namespace {

// These tests operate the batch editor as a user would, with mouse clicks and keys, and check its
// pages, its messages and the files it writes. The fixture supplies a system database in a
// temporary folder, an answerer that records message boxes, and an editor that is already showing.
// Settings flow from the pages into a run when Go is clicked, or into the database and back
// through the save and load prompts. The database is registered globally by raw pointer, so it has
// to be unregistered before the fixture destroys it.
class BatchEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        server = std::make_unique<LUMETRASYSSERVER>(dir.path());
        setSystemDatabase(server.get());
        editor.showModeless();
    }
    void TearDown() override { setSystemDatabase(nullptr); }
    // A simulated mouse click does nothing on a disabled button, unlike a direct call of its
    // handler, so the enabled state is tested too.
    void click(const char *button) { QTest::mouseClick(editor.control<QPushButton>(button), Qt::LeftButton); }

    QTemporaryDir dir;
    std::unique_ptr<LUMETRASYSSERVER> server;
    gui::RecordingAnswerer answerer;
    gui::ScopedAnswerer scoped{&answerer};
    QWidget shell;
    // The editor comes last because members are destroyed in reverse order: it goes before its
    // parent shell and before the answerer. It is also built before SetUp runs, so the constructor
    // works before the fixture has registered its database.
    BATCHEDITWIN editor{&shell};
};

TEST_F(BatchEditor, OpensOnTheSourcePageWithThreeTabs)
{
    EXPECT_EQ(editor.caption(), "Batch Image Editor");
    gui::TabControl *tabs = editor.tabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Source Images");
    EXPECT_EQ(tabs->tabText(1), "Final Images");
    EXPECT_EQ(tabs->tabText(2), "Editing Commands");
    EXPECT_EQ(tabs->currentIndex(), 0);
    // One page at a time, each filling the tab.
    EXPECT_TRUE(tabs->page(0)->isVisible());
    EXPECT_FALSE(tabs->page(1)->isVisible());
    EXPECT_FALSE(tabs->page(2)->isVisible());
    // Switching to the last page must hide the first one and place the new page at the tab's
    // origin.
    tabs->setCurrentIndex(2);
    EXPECT_FALSE(tabs->page(0)->isVisible());
    EXPECT_TRUE(tabs->page(2)->isVisible());
    EXPECT_EQ(tabs->page(2)->pos(), QPoint(0, 0));
    EXPECT_FALSE(editor.showThumbBox()->isChecked());
    EXPECT_FALSE(editor.windowIcon().isNull());
    EXPECT_EQ(editor.sourcePage()->SELECTEDFILES().size(), 0);
}

TEST(BatchEditorFiles, FileListPreloadsTheSelection)
{
    QWidget shell;
    const QStringList files = {"/p/c.jpg", "/p/a.jpg", "/p/b.jpg"};
    BATCHEDITWIN editor(&shell, &files);
    // The names are given out of alphabetical order on purpose: the selection must keep the order
    // c, a, b.
    EXPECT_EQ(strings(editor.sourcePage()->SELECTEDFILES()), files);
}

TEST_F(BatchEditor, GoChecksInOrder)
{
    struct Case { bool files; QString folder; int naming; QString prefix, suffix; QString message; };
    const QString existing = dir.path();
    // Each case passes the checks of the cases before it and fails the next one. The first also
    // has an empty folder, yet only the message about files may appear. Naming 2 requires a suffix
    // and 3 a prefix; the other text is filled in to show that it does not count.
    const Case cases[] = {
        {false, "", 1, "", "", "Select at least one image file"},
        {true, "  ", 1, "", "", "Please define final images folder"},
        {true, existing + "/missing", 1, "", "", "Output folder does not exist"},
        {true, existing, 2, "p", "", "Please define default suffix"},
        {true, existing + "/", 3, "", "s", "Please define default prefix"},
    };
    for (const Case &c : cases) {
        answerer.clear();
        // The same editor serves all cases, so the file left by the previous one is taken out
        // first.
        editor.sourcePage()->PBDESELECTALL();
        // The file does not exist, which is enough here: the check for a selection does not look
        // at the disk.
        if (c.files)
            editor.sourcePage()->LOADFILES(QStringList({existing + "/none.png"}));
        editor.finalPage()->setFOLDER(c.folder);
        editor.finalPage()->setNAMING(c.naming);
        editor.finalPage()->setTHEPREFIX(c.prefix);
        editor.finalPage()->setTHESUFFIX(c.suffix);
        click("PBGO");
        ASSERT_EQ(answerer.messages.size(), 1u) << c.message.toStdString();
        EXPECT_EQ(answerer.messages[0].text, c.message);
        EXPECT_EQ(answerer.messages[0].caption, "Info");
        // A refused start must not leave a progress window behind.
        EXPECT_TRUE(progressWindows(&editor).isEmpty());
    }
}

TEST_F(BatchEditor, GoRunsTheBatchAndStaysOpen)
{
    const QString src = dir.path() + "/in/";
    const QString out = dir.path() + "/out";
    QDir().mkpath(src);
    QDir().mkpath(out);
    ASSERT_TRUE(writeImage(src + "one.png", 30, 20));
    editor.sourcePage()->LOADFILES(QStringList({src + "one.png"}));
    editor.finalPage()->setFOLDER(out); // no final separator: the editor adds it
    // Together with naming 2 and the text "res", this type gives the first output the name
    // res0001.jpg.
    editor.finalPage()->setFORMATTYPE(3);
    editor.finalPage()->setNAMING(2);
    editor.finalPage()->setTHESUFFIX("res");
    // The source is 30 by 20, so the resize to 15 by 10 can be told from a plain copy by the
    // output's dimensions.
    editor.actionsPage()->setCOMMANDS(Value::array({Value::array({Action::Resize, "Resize", 4, 15, 10})}));
    editor.showThumbBox()->setChecked(true);
    click("PBGO");
    // The run has begun and goes on from the event loop; the editor cannot start or close
    // another meanwhile.
    EXPECT_FALSE(editor.control<QPushButton>("PBGO")->isEnabled());
    EXPECT_FALSE(editor.control<QPushButton>("PBCLOSE")->isEnabled());
    // qWaitFor keeps the event loop running, which the batch needs in order to advance; a plain
    // sleep would stall it. The close button serves as the sign that the run is over, and the
    // limit is 60 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.control<QPushButton>("PBCLOSE")->isEnabled(); }, 60000));
    EXPECT_TRUE(editor.control<QPushButton>("PBGO")->isEnabled());
    EXPECT_TRUE(answerer.messages.empty());
    const Identified id = identify(out + "/res0001.jpg");
    ASSERT_TRUE(id.ok);
    EXPECT_EQ(id.width, 15);
    EXPECT_EQ(id.height, 10);
    // The progress window stays open after the run, so its preview and log can still be read.
    const auto windows = progressWindows(&editor);
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows[0]->isVisible());
    EXPECT_FALSE(windows[0]->previewImage().isNull());
    EXPECT_EQ(logLines(windows[0]), QStringList({src + "one.png - Finished"}));
    EXPECT_TRUE(editor.isVisible());
    // The result is still 0, while closing the editor sets it to -1.
    EXPECT_EQ(editor.dialogResult(), 0);
}

TEST_F(BatchEditor, SavedSettingsRoundTrip)
{
    // The numeric options and the progressive flag differ from a new page's defaults (type 0,
    // naming 1, overwrite 2, quality 80, not progressive), so a value that failed to load would be
    // noticed.
    editor.finalPage()->setFORMATTYPE(4);
    editor.finalPage()->setFOLDER("/tmp/results/");
    editor.finalPage()->setNAMING(3);
    editor.finalPage()->setTHEPREFIX("pre");
    editor.finalPage()->setTHESUFFIX("suf");
    editor.finalPage()->setOVERWRITE(3);
    editor.finalPage()->setJPGQUALITY(61);
    editor.finalPage()->setPROGRESSIVE(true);
    const Value commands = Value::array({Value::array({4, "Flip"}), Value::array({6, "Resize", 1, 100, 80})});
    editor.actionsPage()->setCOMMANDS(commands);

    // The handler is registered before the click, since the prompt opens during the click. A name
    // of blanks only is replaced by the standard description.
    whenModal<GETNAMEWIN>([](GETNAMEWIN *prompt) {
        prompt->nameEdit()->setText("   ");
        QTest::mouseClick(prompt->control<QPushButton>("PBOK"), Qt::LeftButton);
    });
    click("PBSAVESETTINGS");
    const Value descriptions = server->GETALLBATCHDESC();
    ASSERT_EQ(descriptions.size(), 1);
    EXPECT_EQ(descriptions.at(0).at(0).toString(), "No description entered");

    // Cancelled prompt saves nothing.
    whenModal<GETNAMEWIN>([](GETNAMEWIN *prompt) {
        QTest::mouseClick(prompt->control<QPushButton>("PBCANCEL"), Qt::LeftButton);
    });
    // Cancelling must add no row, so the count stays at the one saved above.
    click("PBSAVESETTINGS");
    EXPECT_EQ(server->GETALLBATCHDESC().size(), 1);

    QWidget otherShell;
    const QStringList files = {"/keep/me.jpg"};
    // Loading goes into a second editor, so the values can only have come from the database. Its
    // own file shows whether loading disturbs the selection.
    BATCHEDITWIN other(&otherShell, &files);
    other.showModeless();
    whenModal<SETTINGSWIN>([](SETTINGSWIN *settings) {
        settings->list()->selectRow(0);
        QTest::mouseClick(settings->control<QPushButton>("PBLOAD"), Qt::LeftButton);
    });
    QTest::mouseClick(other.control<QPushButton>("PBLOADSETTINGS"), Qt::LeftButton);
    BEFINALIMAGESWIN *page = other.finalPage();
    EXPECT_EQ(page->FORMATTYPE(), 4);
    EXPECT_EQ(page->FOLDER(), "/tmp/results/");
    EXPECT_EQ(page->NAMING(), 3);
    EXPECT_EQ(page->THEPREFIX(), "pre");
    EXPECT_EQ(page->THESUFFIX(), "suf");
    EXPECT_EQ(page->OVERWRITE(), 3);
    EXPECT_EQ(page->JPGQUALITY(), 61);
    EXPECT_TRUE(page->PROGRESSIVE());
    // The nested command lists must come back with the same contents, not just the same count.
    EXPECT_TRUE(other.actionsPage()->COMMANDS().exactlyEquals(commands));
    EXPECT_EQ(other.actionsPage()->actionList()->count(), 2);
    // Source files are not part of the settings: the list given to this editor must survive the
    // load.
    EXPECT_EQ(strings(other.sourcePage()->SELECTEDFILES()), files);
}

TEST_F(BatchEditor, CloseEndsWithMinusOne)
{
    click("PBCLOSE");
    EXPECT_EQ(editor.dialogResult(), -1);
}

TEST(FinalImagesPage, StartsFromTheJpegOptionsAndKeepsItsRules)
{
    QWidget owner;
    BEFINALIMAGESWIN page(&owner);
    page.showModeless();
    EXPECT_EQ(page.FORMATTYPE(), 0);
    EXPECT_EQ(page.formatList()->itemText(page.formatList()->count() - 1), "same as original");
    EXPECT_EQ(page.formatList()->itemText(0), ".bmp: Windows Bitmap");
    EXPECT_EQ(page.FOLDER(), "");
    EXPECT_EQ(page.NAMING(), 1);
    EXPECT_EQ(page.OVERWRITE(), 2);
    EXPECT_EQ(page.JPGQUALITY(), 80);
    EXPECT_FALSE(page.PROGRESSIVE());
    // Naming 1 uses neither text, so both fields start disabled; choosing 2 or 3 enables just the
    // one it needs.
    EXPECT_FALSE(page.edit("SUFFIX")->isEnabled());
    EXPECT_FALSE(page.edit("PREFIX")->isEnabled());

    page.setNAMING(2);
    EXPECT_TRUE(page.edit("SUFFIX")->isEnabled());
    EXPECT_FALSE(page.edit("PREFIX")->isEnabled());
    EXPECT_EQ(page.NAMING(), 2);
    // Valid choices run from 1 to 3. The values just outside are ignored and not clamped: 4 leaves
    // naming at 2 instead of moving it to 3.
    for (int bad : {0, 4}) {
        page.setNAMING(bad);
        page.setOVERWRITE(bad);
        EXPECT_EQ(page.NAMING(), 2);
        EXPECT_EQ(page.OVERWRITE(), 2);
    }
    QTest::mouseClick(page.radio("APPENDPREFIX"), Qt::LeftButton);
    EXPECT_EQ(page.NAMING(), 3);
    EXPECT_TRUE(page.edit("PREFIX")->isEnabled());
    EXPECT_FALSE(page.edit("SUFFIX")->isEnabled());

    QLineEdit *quality = page.edit("JPGQUALITY");
    quality->clear();
    // The text passes through 1 and 15 before 150 is cut to 100. Merely refusing the last digit
    // would have left 15.
    QTest::keyClicks(quality, "150");
    EXPECT_EQ(quality->text(), "100");
    EXPECT_EQ(page.qualitySlider()->value(), 100);
    quality->clear();
    // An empty field reads as 0, but the slider cannot go below its minimum of 1, so the two
    // differ here.
    EXPECT_EQ(page.JPGQUALITY(), 0);
    EXPECT_EQ(page.qualitySlider()->value(), 1);
    page.qualitySlider()->setFocus();
    // This checks the other direction: moving the slider to its end must write 100 into the field.
    QTest::keyClick(page.qualitySlider(), Qt::Key_End);
    EXPECT_EQ(quality->text(), "100");
    page.setJPGQUALITY(75);
    EXPECT_EQ(quality->text(), "75");
    EXPECT_EQ(page.qualitySlider()->value(), 75);
    page.setFOLDER("  /some/folder  ");
    // The folder is trimmed, which fits the editor's treatment of a blank folder as undefined.
    EXPECT_EQ(page.FOLDER(), "/some/folder");
    page.setFORMATTYPE(6);
    EXPECT_EQ(page.FORMATTYPE(), 6);
}

} // namespace
