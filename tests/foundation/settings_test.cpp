/*
 * Exercises the settings functions against a real file, from single integers and texts to the
 * start-up pass that fills in defaults. GETINTFROMREG works from a table of known pairs and
 * replaces a missing or zero value by its default, while the ORVAN_ functions read and write what
 * they are given. Failures come back as 0, an empty text or false, and the first one also raises a
 * message box, which the fixture records. The fixture resets both the file and the remembered
 * failure, since that memory outlives a single call.
 */
#include "foundation/settings.h"
#include "platform/gui/uiseam.h"
#include "platform/system/settingsstore.h"
#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {

// Bytes QSettings cannot read as an INI file.
QByteArray damagedIni()
{
    // A section line that never closes.
    return QByteArray("[1.00/Window]\nMainX=5\n[1.00/Print Options\nOrientation=2\n");
}

// Every test starts from an empty store.
class Settings : public ::testing::Test {
protected:
    // Both steps are needed: the file holds the values, while the record of a failure already told
    // lives in the process and would silence the next test's message.
    void SetUp() override
    {
        QFile::remove(sys::settingsLocation());
        forgetSettingsStoreFailure();
    }
    void TearDown() override
    {
        const QString file = sys::settingsLocation();
        // One test puts a directory in the file's place, and QFile::remove does not delete
        // directories.
        if (QFileInfo(file).isDir())
            QDir(file).removeRecursively();
        QFile::remove(file);
    }
    // Reads the store directly, without the functions under test, so that looking at a value
    // cannot write its default. Gives -2 when the section does not open and -1 when the name is
    // not there or is no integer.
    static qint64 stored(const char *section, const char *name)
    {
        auto key = sys::SettingsSection::open(section);
        return key ? key->readInt(name).value_or(-1) : -2;
    }
    gui::RecordingAnswerer answerer;
    // Holds a pointer to answerer, so it must be declared after it and is thereby destroyed first.
    gui::ScopedAnswerer scope{&answerer};
};

TEST_F(Settings, TableOfDefaults)
{
    // The positions 0, 14, 21 and the last are fixed here, so a row inserted or moved in the table
    // makes this test fail.
    const auto &table = integerSettingsDefaults();
    EXPECT_STREQ(table.front().name, "Starting Row");
    EXPECT_EQ(table.front().value, 20);
    EXPECT_STREQ(table[14].name, "Bottom Margin");
    EXPECT_EQ(table[14].value, 25);
    EXPECT_STREQ(table[21].name, "OriginX");
    EXPECT_EQ(table[21].value, 0);
    EXPECT_STREQ(table.back().section, "General Options");
    EXPECT_STREQ(table.back().name, "Folders");
}

TEST_F(Settings, StartUpPassWritesEveryDefault)
{
    // Called without names it goes through the whole table and returns 0, which is not a setting's
    // value.
    EXPECT_EQ(GETINTFROMREG(), 0);
    for (const auto &row : integerSettingsDefaults())
        EXPECT_EQ(stored(row.section, row.name), row.value) << row.name;
    EXPECT_TRUE(answerer.messages.empty());
    // The INI format writes a space in a section name as %20, so the raw file is searched for that
    // form.
    const QByteArray ini = testutil::readFile(sys::settingsLocation());
    for (const char *section : {"Print%20Options", "View%20Options", "General%20Options"})
        EXPECT_TRUE(ini.contains(section)) << section;

    // A second pass finds only OriginX and OriginY at 0 and writes them again.
    ORVAN_SETRTREGINT("Print Options", "Left Margin", 33);
    GETINTFROMREG("", "");
    // 33 is not zero, so the second pass leaves it alone instead of putting back the default 10.
    EXPECT_EQ(stored("Print Options", "Left Margin"), 33);
    EXPECT_EQ(stored("View Options", "OriginX"), 0);
}

TEST_F(Settings, AStoredZeroReadsAsTheDefault)
{
    // Zero counts as not set: the read returns the default 10 and also writes it, so the stored 0
    // is gone afterwards. A stored 7 is returned as it is.
    ASSERT_TRUE(ORVAN_SETRTREGINT("Print Options", "Left Margin", 0));
    EXPECT_EQ(GETINTFROMREG("Print Options", "Left Margin"), 10);
    EXPECT_EQ(stored("Print Options", "Left Margin"), 10);
    ASSERT_TRUE(ORVAN_SETRTREGINT("Print Options", "Left Margin", 7));
    EXPECT_EQ(GETINTFROMREG("Print Options", "Left Margin"), 7);
    EXPECT_EQ(GETINTFROMREG("General Options", "Load"), 1);
    // The default itself is 0 here, so 0 is the right answer and raises no message.
    EXPECT_EQ(GETINTFROMREG("View Options", "OriginY"), 0);
    EXPECT_TRUE(answerer.messages.empty());
}

TEST_F(Settings, PairsTheTableDoesNotList)
{
    // An unknown name, a known pair whose section differs only in case, and a section outside the
    // table. The second shows that names are matched by exact case.
    struct Case { const char *section; const char *name; } cases[] = {
        {"Print Options", "Image"}, {"print options", "Orientation"}, {"Window", "MainX"},
    };
    for (const Case &c : cases) {
        answerer.clear();
        EXPECT_EQ(GETINTFROMREG(c.section, c.name), 0);
        ASSERT_EQ(answerer.messages.size(), 1u);
        EXPECT_EQ(answerer.messages[0].text, QString("Quering: ") + c.section + " - " + c.name);
        EXPECT_EQ(answerer.messages[0].caption, QString("Error"));
        EXPECT_EQ(answerer.messages[0].owner, nullptr);
        EXPECT_EQ(stored(c.section, c.name), -1); // nothing written
    }
}

TEST_F(Settings, TextsUpTo199CharactersReadBack)
{
    // The limit lies between 199 and 200 characters. A longer text is still written with success,
    // but reads back as empty, not cut to 199.
    struct Case { qsizetype length; bool whole; } cases[] = {{0, true}, {1, true}, {199, true}, {200, false}, {500, false}};
    for (const Case &c : cases) {
        const QString text(c.length, QLatin1Char('t'));
        ASSERT_TRUE(ORVAN_SETRTREGSTRING("Print Options", "Company Logo", text));
        EXPECT_EQ(ORVAN_QUERYRTREGSTRING("Print Options", "Company Logo"), c.whole ? text : QString()) << c.length;
    }
    EXPECT_EQ(ORVAN_QUERYRTREGSTRING("Last Used", "Archive"), QString());
    // A missing section reads as 0 without a message; only GETINTFROMREG reports unknown pairs.
    EXPECT_EQ(ORVAN_QUERYRTREGINT("No Such Section", "Anything"), 0);
    ASSERT_TRUE(ORVAN_SETRTREGSTRING("Last Used", "Archive", "/home/me/my \"archive\""));
    EXPECT_EQ(ORVAN_QUERYRTREGSTRING("Last Used", "Archive"), QString("/home/me/my \"archive\""));
    // The value is there but is text, and reading it as an integer gives 0.
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Last Used", "Archive"), 0);
    EXPECT_TRUE(answerer.messages.empty());
}

TEST_F(Settings, IntegersAreThirtyTwoBit)
{
    // 2147483647 is the largest signed 32-bit integer, so it must survive the round trip without
    // wrapping.
    ASSERT_TRUE(ORVAN_SETRTREGINT("Window", "MainW", 2147483647));
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "MainW"), 2147483647);
    ASSERT_TRUE(ORVAN_SETRTREGINT("Window", "MainX", 0));
    // This function has no table behind it, so a stored 0 stays 0, and callers cannot tell it from
    // a missing value.
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "MainX"), 0);
}

TEST_F(Settings, AStoreThatCannotBeOpenedIsToldOncePerRun)
{
    // A directory at the file's path makes every open fail, whatever rights the test runs with.
    ASSERT_TRUE(QDir().mkpath(sys::settingsLocation()));
    EXPECT_FALSE(ORVAN_CREATEREGKEY("Window"));
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "MainX"), 0);
    EXPECT_EQ(ORVAN_QUERYRTREGSTRING("Last Used", "Archive"), QString());
    EXPECT_FALSE(ORVAN_SETRTREGINT("Window", "MainX", 5));
    EXPECT_FALSE(ORVAN_SETRTREGSTRING("Last Used", "Archive", "x"));
    // What start-up asks of the store: every default of the table, each read, written, read.
    EXPECT_EQ(GETINTFROMREG(), 0);
    EXPECT_EQ(GETINTFROMREG("Print Options", "Orientation"), 0);
    // All the calls above failed, each with its own failure value, yet together they raised a
    // single box.
    ASSERT_EQ(answerer.messages.size(), 1u);
    const auto &m = answerer.messages[0];
    EXPECT_EQ(m.caption, QString("Error creating - opening registry main key"));
    EXPECT_EQ(m.text, "Is a directory\r\n" + sys::settingsLocation());
    EXPECT_EQ(m.icon, gui::MsgIcon::Information);
    EXPECT_EQ(m.buttons, gui::MsgButtons::Ok);
    EXPECT_EQ(m.owner, nullptr);
    // A new run tells it again.
    forgetSettingsStoreFailure();
    answerer.clear();
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "MainX"), 0);
    EXPECT_EQ(answerer.messages.size(), 1u);
}

TEST_F(Settings, ADamagedSettingsFileGivesOneMessageNamingIt)
{
    const QString file = sys::settingsLocation();
    // The store has not been used yet in this test, so its folder may not exist.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(testutil::writeFile(file, damagedIni()));
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "MainX"), 0);
    // Later calls go on with what the store gives; none of them tells the damage again.
    ORVAN_SETRTREGINT("Window", "MainX", 5);
    GETINTFROMREG("Print Options", "Orientation");
    GETINTFROMREG();
    // One box in all, although the calls above include a write and a pass over the whole table.
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_EQ(answerer.messages[0].text, "The settings file is damaged\r\n" + file);
}

TEST_F(Settings, AValueThatCannotBeWrittenShowsItsBox)
{
    // File permissions do not stop the superuser, so the write below would succeed and the test
    // would prove nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes every file";
    ASSERT_TRUE(ORVAN_SETRTREGINT("Window", "MainX", 5));
    const QString file = sys::settingsLocation();
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
    // A save may rewrite the file in place or put a new one beside it and rename that, so both the
    // file and its folder lose the write right.
    ASSERT_TRUE(QFile::setPermissions(QFileInfo(file).path(), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_FALSE(ORVAN_SETRTREGINT("Window", "MainX", 6));
    EXPECT_FALSE(ORVAN_SETRTREGSTRING("Last Used", "Archive", "x"));
    // Restored before the assertions, since a failing ASSERT leaves the test at once and TearDown
    // must still be able to delete the file.
    QFile::setPermissions(QFileInfo(file).path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    // The write's box, once: the store then fails every call alike.
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_EQ(answerer.messages[0].caption, QString("Error creating - opening registry key"));
    EXPECT_EQ(answerer.messages[0].text, "Permission denied\r\n" + file);
    EXPECT_EQ(answerer.messages[0].icon, gui::MsgIcon::Information);
    EXPECT_EQ(answerer.messages[0].owner, nullptr);
    // The refused write of 6 left the earlier 5 in place.
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "MainX"), 5);
}

} // namespace
