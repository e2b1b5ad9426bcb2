// Saving web-page settings where they cannot be kept is reported; a base folder typed with
// blanks after it is the folder without them.
#include "webtesting.h"

#include "batch/htmlwin.h"
#include "foundation/lumetrasysserver.h"
#include "foundation/nameentry.h"
#include "foundation/shellservices.h"
#include "platform/gui/uiseam.h"

#include "common/fulldisk.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace {

void acceptNextPrompt()
{
    QTimer::singleShot(0, [] {
        if (auto *prompt = qobject_cast<GETNAMEWIN *>(QApplication::activeModalWidget()))
            prompt->PBOK();
    });
}

TEST(ToolSettingsSave, ASaveThatFailsIsReported)
{
    testutil::FullDisk disk;
    LUMETRA_NEED_FULL_DISK(disk);
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    LUMETRASYSSERVER server(disk.root());
    ASSERT_TRUE(server.ISVALID()) << server.LASTERRORMESSAGE().toStdString();
    setSystemDatabase(&server);
    ASSERT_TRUE(disk.fill());
    // The files' last pages still take a few records; the save that needs a new page fails.
    int saved = 0;
    {
        HTMLWIN win(nullptr, nullptr);
        for (int i = 0; i < 500 && answers.messages.empty(); ++i) {
            acceptNextPrompt();
            win.PBSAVE();
            if (answers.messages.empty())
                ++saved;
        }
    }
    setSystemDatabase(nullptr);
    ASSERT_EQ(answers.messages.size(), 1u) << "the disk never refused a save";
    EXPECT_EQ(answers.messages[0].caption, "Error");
    EXPECT_TRUE(answers.messages[0].text.startsWith("Fail to save settings\r\nError: "))
        << answers.messages[0].text.toStdString();
    disk.empty();
    EXPECT_EQ(server.GETALLHTMLDESC().size(), saved) << "the failed save left a record";
}

TEST(ToolSettingsSave, NoSystemDatabaseIsReported)
{
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    setSystemDatabase(nullptr);
    HTMLWIN win(nullptr, nullptr);
    acceptNextPrompt();
    win.PBSAVE();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "Fail to save settings");
}

TEST(ToolSettingsSave, TrailingBlanksOfTheBaseFolderAreNoPartOfIt)
{
    QTemporaryDir dir;
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    HTMLWIN win(nullptr, nullptr);
    QLineEdit *base = win.findChild<QLineEdit *>("BASEFOLDER");
    ASSERT_NE(base, nullptr);
    for (const QString &typed : {dir.path() + "   ", dir.path() + " \t", "  " + dir.path() + "/  "}) {
        SCOPED_TRACE(typed.toStdString());
        answers.clear();
        base->setText(typed);
        win.PBGO();
        // The folder is accepted; the next check is the missing source images.
        ASSERT_EQ(answers.messages.size(), 1u);
        EXPECT_EQ(answers.messages[0].text, "Select at least one source image file");
        EXPECT_EQ(base->text().trimmed(), dir.path() + "/");
    }
}

} // namespace
