/*
 * Runs the explorer's file commands (copy, move, remove, rename, save as) on small generated
 * pictures and checks both the messages shown and the files left on disk. A test selects captions,
 * queues answers for the message and file dialogs, arms a handler for the folder or name window,
 * and only then calls the command, since the command waits for those answers. Results are read
 * back with identify, which gives format and size, so a replaced file can be told from an
 * untouched one. Files that must survive are junk of a known length.
 */
#include "explorer/fileexplorer.h"
#include "explorer/imagethumbswin.h"
#include "gridfixtures.h"
#include "engine/jpegoptions.h"
#include "foundation/folderselect.h"
#include "foundation/nameentry.h"
#include "platform/gui/uiseam.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "common/testutil.h"

using namespace gridfixtures;

namespace {

// The explorer shows folder, while other serves as a target outside the view. The two pictures
// differ in size (40x30 and 50x20), so identify tells which one ended up under a name.
class FileOps : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.picture("a.png", 40, 30, 10);
        folder.picture("b.png", 50, 20, 20);
        explorer = std::make_unique<FILEEXPLORER>(nullptr);
        explorer->resize(700, 420);
        explorer->setCURRENTDIR(folder.path());
        explorer->REFRESHTHUMBNAILS();
        scope = std::make_unique<gui::ScopedAnswerer>(&answers);
    }
    // Replaces the selection: the old one is cleared, then each call adds one caption. The
    // captions must already be listed in the grid.
    void select(const QStringList &captions)
    {
        explorer->grid()->UNSELECTALL(true);
        for (const QString &c : captions)
            explorer->grid()->MOUSECLICKONCAPTION(c);
    }
    // Only arms the handler, so it must come before the command that opens the folder window.
    void chooseFolder(const QString &path)
    {
        onModal<GETDIRWIN>([path](GETDIRWIN *d) {
            d->pathLabel()->setText(path);
            d->PBOK();
        });
    }
    void typeName(const QString &name)
    {
        onModal<GETNAMEWIN>([name](GETNAMEWIN *d) {
            d->nameEdit()->setText(name);
            d->PBOK();
        });
    }
    // Each message as "caption|first line". What follows the first line break, such as the
    // system's error text, is cut off so that whole lists can be compared.
    QStringList texts() const
    {
        QStringList out;
        for (const auto &m : answers.messages)
            out << m.caption + "|" + m.text.section("\r\n", 0, 0);
        return out;
    }
    PictureFolder folder;
    PictureFolder other;
    std::unique_ptr<FILEEXPLORER> explorer;
    // Declared before scope, so the scope ends first, while the answerer it points to still
    // exists.
    gui::RecordingAnswerer answers;
    std::unique_ptr<gui::ScopedAnswerer> scope;
};

} // namespace

TEST_F(FileOps, EmptySelectionIsAnsweredForEveryCommand)
{
    struct Case { const char *method; const char *text; };
    const Case cases[] = {
        {"COPYFILE", "Select files to copy"},
        {"MOVEFILE", "Select files to move"},
        {"REMOVEFILE", "Select files to remove"},
        {"RENAMEFILE", "Select a file to rename"},
        {"SAVEASFILE", "Select at least one file to save in a different format"},
        {"COPYIMAGE2CLIPBOARD", "Select an image file to copy to clipboard"},
        {"EDITIMAGE", "Select an image file to edit"},
        {"SPLITIMAGE", "Select an image file to split"},
        {"CREATECONTACTSHEET", "Select at least two files for the contact sheet"},
        {"FILEPROPERTIES", "Select the file to view properties"},
        {"SLIDESHOW", "Select files to slide show"},
        {"FULLSCREEN", "Select a file to view in full screen mode"},
        {"PREVIEWFILES", "Select at least one file for preview"},
        {"PRINTFILES", "Select at least one file for print"},
        {"PREVIEWORIGINAL", "Select a file for preview"},
        {"BATCHEDIT", "Select at least one image file"},
    };
    for (const Case &c : cases) {
        answers.clear();
        // Called by name through Qt's meta-object. The result is not checked, but a name that
        // cannot be invoked would leave no message and fail the comparison below.
        QMetaObject::invokeMethod(explorer.get(), c.method);
        EXPECT_EQ(texts(), QStringList{QString("Info|") + c.text}) << c.method;
    }
}

TEST_F(FileOps, CopyAsksBeforeOverwritingAndRefusesOntoItself)
{
    other.junk("b.png", 7);
    select({"a.png", "b.png"});
    // One answer is enough: only b.png exists in the target, so a.png is copied without a
    // question.
    answers.messageAnswers = {gui::IdNo};
    chooseFolder(other.path());
    explorer->COPYFILE();
    EXPECT_EQ(texts(), QStringList{"Warning!|File : " + other.path() + "b.png exist and will be overwritten."});
    EXPECT_EQ(identify(other.path() + "a.png"), "PNG 40x30");
    // Still the 7 bytes of junk, so the No was respected.
    EXPECT_EQ(QFileInfo(other.path() + "b.png").size(), 7);
    // The selection stays: copying changes nothing here.
    EXPECT_EQ(explorer->grid()->selectedCount(), 2);

    answers.clear();
    // Copying onto itself gives two messages per file, the question and then the failure, so the
    // answers run Yes, OK for a.png and Yes, OK for b.png.
    answers.messageAnswers = {gui::IdYes, gui::IdOk, gui::IdYes, gui::IdOk};
    chooseFolder(folder.path());
    explorer->COPYFILE();
    ASSERT_EQ(answers.messages.size(), 4u);
    EXPECT_EQ(texts()[1], "Info|Unable to copy file " + folder.path() + "a.png to " + folder.path() + "a.png");
    EXPECT_EQ(answers.messages[1].icon, gui::MsgIcon::Error);
    // texts() drops the second line, so the system's error is looked for in the full message.
    EXPECT_TRUE(answers.messages[1].text.contains("\r\nError: "));
    // The failed copy must not have emptied or damaged the file that was both source and target.
    EXPECT_EQ(identify(folder.path() + "a.png"), "PNG 40x30");
}

TEST_F(FileOps, MoveRenamesOrCopiesThenDeletesAndNeverLosesTheOnlyCopy)
{
    other.junk("b.png", 7);
    select({"a.png", "b.png"});
    answers.messageAnswers = {gui::IdYes};
    chooseFolder(other.path());
    explorer->MOVEFILE();
    EXPECT_EQ(texts(), QStringList{"Warning!|File : " + other.path() + "b.png exist and will be overwritten."});
    EXPECT_FALSE(folder.exists("a.png"));
    EXPECT_FALSE(folder.exists("b.png"));
    EXPECT_EQ(identify(other.path() + "a.png"), "PNG 40x30");
    // 50x20 is the moved picture, so the junk of the same name was replaced.
    EXPECT_EQ(identify(other.path() + "b.png"), "PNG 50x20");
    // The test calls no refresh here: the move itself brings the list up to date.
    EXPECT_EQ(explorer->fileCount(), 0);

    // Into its own folder: the question, then the copy fails and the file stays.
    explorer->setCURRENTDIR(other.path());
    explorer->REFRESHTHUMBNAILS();
    select({"a.png"});
    answers.clear();
    answers.messageAnswers = {gui::IdYes};
    chooseFolder(other.path());
    explorer->MOVEFILE();
    ASSERT_EQ(answers.messages.size(), 2u);
    EXPECT_TRUE(texts()[1].startsWith("Info|Unable to copy file "));
    EXPECT_EQ(identify(other.path() + "a.png"), "PNG 40x30");
    EXPECT_EQ(explorer->grid()->selectedCount(), 1);
}

TEST_F(FileOps, RemoveAsksOnceAndDeletesForGood)
{
    select({"a.png", "b.png"});
    // One question covers both files, and No keeps the files as well as the selection.
    answers.messageAnswers = {gui::IdNo};
    explorer->REMOVEFILE();
    EXPECT_TRUE(folder.exists("a.png"));
    EXPECT_EQ(explorer->grid()->selectedCount(), 2);
    answers.clear();
    answers.messageAnswers = {gui::IdYes};
    explorer->REMOVEFILE();
    EXPECT_EQ(texts(), QStringList{"Warning!|Selected file(s) will be removed and they cannot be restored later."});
    EXPECT_FALSE(folder.exists("a.png"));
    EXPECT_FALSE(folder.exists("b.png"));
    EXPECT_EQ(explorer->statusText("NOOFFILES"), "Files: 0");
}

TEST_F(FileOps, RenameTakesOneNameAndNeverReplacesAFile)
{
    struct Case { QString typed; bool renamed; };
    // The refused names are two with a path in them and one already taken. The valid name has to
    // come last, as it does away with the a.png that the other rounds select.
    const Case cases[] = {{"../b.png", false}, {"b.png", false}, {"sub/x.png", false}, {"c.png", true}};
    for (const Case &c : cases) {
        // b.png is clicked first, yet a.png is the one renamed: the "first" of the warning goes by
        // row, not by click.
        select({"b.png", "a.png"});
        answers.clear();
        typeName(c.typed);
        explorer->RENAMEFILE();
        const QStringList t = texts();
        ASSERT_GE(t.size(), 1);
        EXPECT_EQ(t[0], "Warning|You select more than one images. Only the first will be renamed");
        if (c.renamed) {
            EXPECT_EQ(t.size(), 1);
            EXPECT_FALSE(folder.exists("a.png"));
            EXPECT_EQ(identify(folder.path() + "c.png"), "PNG 40x30");
            // a.png stood in row 0; as c.png it follows b.png, so the list was put in order again
            // after the rename.
            EXPECT_EQ(explorer->grid()->rows()[1].caption, "c.png");
        } else {
            ASSERT_EQ(t.size(), 2) << c.typed.toStdString();
            EXPECT_EQ(t[1], "Info|Unable to rename file " + folder.path() + "a.png");
            EXPECT_EQ(identify(folder.path() + "a.png"), "PNG 40x30");
            EXPECT_EQ(identify(folder.path() + "b.png"), "PNG 50x20");
        }
    }
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "../b.png"));
}

TEST_F(FileOps, SaveAsWritesTheTypedFormat)
{
    select({"a.png"});
    // refreshes is how much the file count grows: 1 when the new file lands in the folder on view,
    // 0 when it goes elsewhere.
    struct Case { QString name; QString identified; int refreshes; };
    const Case cases[] = {
        {folder.path() + "a.bmp", "BMP3 40x30", 1},
        {other.path() + "a.tif", "TIFF 40x30", 0},
        {other.path() + "a.gif", "GIF 40x30", 0},
    };
    for (const Case &c : cases) {
        select({"a.png"});
        answers.clear();
        answers.fileAnswers = {QStringList{c.name}};
        const int before = explorer->fileCount();
        explorer->SAVEASFILE();
        ASSERT_EQ(answers.files.size(), 1u);
        EXPECT_EQ(answers.files[0].fileName, folder.path() + "a.png");
        EXPECT_EQ(answers.files[0].filterIndex, 4);
        EXPECT_EQ(answers.files[0].filters.size(), 9);
        EXPECT_TRUE(answers.messages.empty());
        // The typed extension decides the format; the filter index offered is the same 4 in all
        // three rounds.
        EXPECT_EQ(identify(c.name), c.identified);
        EXPECT_EQ(explorer->fileCount(), before + c.refreshes);
    }
}

TEST_F(FileOps, SaveAsRefusesUnknownExtensionsAndAsksBeforeOverwriting)
{
    select({"a.png"});
    // a.tiff is refused although a.tif is written in the test above: a longer spelling of a known
    // extension does not count.
    for (const QString &name : {QString("a.jpeg"), QString("a.tiff"), QString("noext")}) {
        answers.clear();
        answers.fileAnswers = {QStringList{other.path() + name}};
        explorer->SAVEASFILE();
        EXPECT_EQ(texts(), QStringList{"Error|File extension is not assosiated with a supported graphics format"});
        EXPECT_FALSE(other.exists(name));
    }
    other.junk("kept.png", 5);
    answers.clear();
    answers.fileAnswers = {QStringList{other.path() + "kept.png"}};
    answers.messageAnswers = {gui::IdNo};
    explorer->SAVEASFILE();
    EXPECT_EQ(texts(), QStringList{"Warning!|File : " + other.path() + "kept.png exist and will be overwritten."});
    EXPECT_EQ(QFileInfo(other.path() + "kept.png").size(), 5);

    // Junk under a picture's name can be listed and selected but not decoded; the save must then
    // leave no target file behind.
    folder.junk("bad.png");
    explorer->REFRESHTHUMBNAILS();
    select({"bad.png"});
    answers.clear();
    answers.fileAnswers = {QStringList{other.path() + "bad.bmp"}};
    explorer->SAVEASFILE();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].caption, "Error");
    EXPECT_FALSE(other.exists("bad.bmp"));
}

TEST(ExplorerPaths, SameFolderIgnoresCase)
{
    EXPECT_TRUE(FILEEXPLORER::INSAMEDIR("/Pics/a.bmp", "/PICS/b.jpg"));
    EXPECT_FALSE(FILEEXPLORER::INSAMEDIR("/Pics/a.bmp", "/Pics/x/b.jpg"));
    // A name without a folder is not taken to lie in the root.
    EXPECT_FALSE(FILEEXPLORER::INSAMEDIR("a.bmp", "/b.jpg"));
}
