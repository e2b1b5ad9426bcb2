/*
 * Checks the settings file from both sides: values written through one section object are read
 * back through another, and the raw file is searched for the form they are stored in. The tests
 * share one file in the configuration folder named by XDG_CONFIG_HOME, so the test that puts a
 * folder in its place has to restore it.
 */
#include "platform/system/settingsstore.h"
#include "platform/system/lasterror.h"
#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

TEST(SettingsStore, LivesInTheIsolatedConfigFolder)
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_FALSE(config.isEmpty());
    EXPECT_TRUE(sys::settingsLocation().startsWith(config)) << sys::settingsLocation().toStdString();
    EXPECT_TRUE(sys::settingsLocation().endsWith("Orvan/Lumetra.conf"));
}

TEST(SettingsStore, IntegersAndTextsRoundTrip)
{
    auto section = sys::SettingsSection::open("Print Options");
    ASSERT_TRUE(section);
    // A missing value reads as no value, which differs from a stored 0.
    EXPECT_FALSE(section->readInt("Left Margin"));
    ASSERT_TRUE(section->writeInt("Left Margin", 12));
    ASSERT_TRUE(section->writeText("Company Logo", "C:\\logos\\orvan \"new\".bmp"));
    ASSERT_TRUE(section->writeInt("Big", 2147483647));

    auto again = sys::SettingsSection::open("Print Options");
    EXPECT_EQ(again->readInt("Left Margin"), 12);
    EXPECT_EQ(again->readInt("Big"), 2147483647);
    EXPECT_EQ(again->readText("Company Logo"), QString("C:\\logos\\orvan \"new\".bmp"));
    // A text that is not a number gives no integer.
    EXPECT_FALSE(again->readInt("Company Logo"));
    EXPECT_FALSE(sys::SettingsSection::open("Other")->readInt("Left Margin"));

    // Integers are written as numbers, under "1.00/<section>".
    const QByteArray ini = testutil::readFile(sys::settingsLocation());
    EXPECT_TRUE(ini.contains("[1.00]")) << ini.constData();
    // In the file a space becomes %20, and a backslash separates the section from the name.
    EXPECT_TRUE(ini.contains("Print%20Options\\Left%20Margin=12")) << ini.constData();
}

TEST(SettingsStore, AnUnusableStoreIsReported)
{
    const QString file = sys::settingsLocation();
    const QByteArray saved = testutil::readFile(file);
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file)); // a folder where the file should be
    sys::setLastError(0);
    EXPECT_FALSE(sys::SettingsSection::open("Window"));
    EXPECT_EQ(sys::lastError(), EISDIR);
    ASSERT_TRUE(QDir(file).removeRecursively());
    // Puts the former content back for whichever tests come later.
    testutil::writeFile(file, saved);
    EXPECT_TRUE(sys::SettingsSection::open("Window"));
}

} // namespace
