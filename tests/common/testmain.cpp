// Test entry point: every test program runs headless with its own, empty settings and data
// folders, so no test reads or writes the user's real configuration.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Orvan");
    QApplication::setApplicationName("Lumetra");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
