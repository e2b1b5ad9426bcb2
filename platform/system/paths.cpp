/*
 * Works out folders and file paths from the executable's location and from the data folders Qt
 * reports. The override is the one thing kept between calls: findProgramFile() and
 * writableProgramFolder() look at the disk anew, so their answers can change while the program
 * runs. The QCoreApplication object must exist before the executable's folder is asked for.
 */
#include "platform/system/paths.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace sys {

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}

bool folderWritable(const QString &folder)
{
    // QFileInfo::isWritable is not reliable for folders on every file system: try a real file.
    QTemporaryFile probe(folder + QStringLiteral("/.lumetra-write-probe-XXXXXX"));
    // QTemporaryFile deletes its file when it goes out of scope, so the probe leaves nothing
    // behind.
    return probe.open();
}
} // namespace

QString withTrailingSeparator(const QString &path)
{
    // An empty path stays empty; with a separator added it would name the root on Unix.
    if (path.isEmpty() || path.endsWith(QDir::separator()) || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QDir::separator();
}

QString programFolder()
{
    return withTrailingSeparator(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

QString findProgramFile(const QString &name)
{
    const QString beside = programFolder() + name;
    if (QFileInfo::exists(beside))
        return beside;
    const QString shared = QStandardPaths::locate(QStandardPaths::AppDataLocation, name);
    if (!shared.isEmpty())
        return QDir::toNativeSeparators(shared);
    // cleanPath() below folds the "..": /opt/app/bin/../share/lumetra/a.html becomes
    // /opt/app/share/lumetra/a.html.
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/lumetra/") + name;
    if (QFileInfo::exists(installed))
        return QDir::toNativeSeparators(QDir::cleanPath(installed));
    return {};
}

QString writableProgramFolder()
{
    if (!overrideFolder().isEmpty()) {
        QDir().mkpath(overrideFolder());
        return withTrailingSeparator(QDir::toNativeSeparators(overrideFolder()));
    }
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (folderWritable(exeDir))
        return withTrailingSeparator(QDir::toNativeSeparators(exeDir));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return withTrailingSeparator(QDir::toNativeSeparators(data));
}

void setWritableProgramFolderOverride(const QString &folder)
{
    overrideFolder() = folder;
}

qsizetype lastSeparator(const QString &path)
{
    // A missing separator counts as -1, so the larger index wins: "a/b\c" gives max(1, 3) = 3.
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

} // namespace sys
