/*
 * Answers questions about files and folders from their path texts and leaves the disk work to the
 * sys functions and the dialog to the gui seam. Failures come back as plain values (0, false, an
 * empty text or the path unchanged), not as exceptions. Nothing is kept between calls. The folder
 * tests share DIREXIST, and CREATENESTEDDIRS uses it to skip levels already there.
 */
#include "foundation/files.h"

#include "platform/gui/uiseam.h"
#include "platform/system/fileops.h"
#include "platform/system/paths.h"

#include <QDir>

#include <algorithm>

namespace {

bool isSeparator(QChar c)
{
    return c == QDir::separator();
}

// The length of the drive prefix ("C:") the path starts with; 0 where paths have no drives.
qsizetype drivePrefixLength(const QString &path)
{
    // A backslash as native separator stands for Windows, where drive prefixes exist.
    if (QDir::separator() != QLatin1Char('\\'))
        return 0;
    // "C:\a" has its colon at 1 and gives 2, so left(2) is "C:" and mid(2) is "\a".
    const qsizetype colon = path.indexOf(QLatin1Char(':'));
    return colon < 0 ? 0 : colon + 1;
}

} // namespace

long long FILESIZEK(const QString &path)
{
    const qint64 size = sys::fileSize(path);
    if (size < 0)
        return 0;
    // An empty file gives 1 and one of 1024 bytes gives 2, so 0 is left to mean failure alone.
    return size / 1024 + 1;
}

bool SAFECOPY(const QString &source, const QString &target)
{
    return sys::copyFile(source, target);
}

bool DIREXIST(const QString &path)
{
    return sys::folderCanBeEntered(path);
}

bool FOLDEREXIST(const QString &path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty() || !isSeparator(trimmed.back()))
        return false;
    return DIREXIST(path);
}

bool CREATENESTEDDIRS(const QString &path)
{
    if (DIREXIST(path))
        return true;
    const QString trimmed = path.trimmed();
    const qsizetype drive = drivePrefixLength(trimmed);
    QString built = trimmed.left(drive);
    QString rest = trimmed.mid(drive);
    // The separator after the drive goes, as the loop below puts one before each level. "C:\a\b\"
    // becomes the levels "a" and "b", tried as "C:\a" and then "C:\a\b".
    if (!rest.isEmpty() && isSeparator(rest.front()))
        rest.remove(0, 1);

    QStringList levels;
    // A separator at the very start of the rest (a doubled one in the path) ends the cutting:
    // what follows is taken as one last level.
    while (true) {
        const qsizetype at = rest.indexOf(QDir::separator());
        if (at <= 0)
            break;
        levels << rest.left(at);
        rest = rest.mid(at + 1);
    }
    if (!rest.isEmpty())
        levels << rest;

    for (const QString &level : levels) {
        built += QDir::separator() + level;
        // Parents come before children, since each folder is made inside the one before it. Levels
        // made before a failure stay on the disk.
        if (!DIREXIST(built) && !sys::createFolder(built))
            return false;
    }
    return true;
}

QString PUREFILE(const QString &path)
{
    const qsizetype at = sys::lastSeparator(path);
    // A path ending with a separator gives an empty text, not the last folder's name.
    return at < 0 ? path : path.mid(at + 1);
}

QString EXTRACTFILENAME(const QString &path)
{
    return PUREFILE(path);
}

QString CHANGEFILEPATH(const QString &path, const QString &folder)
{
    // No separator is added here, so folder must bring its own: "C:\a\" and "D:\x.jpg" give
    // "C:\a\x.jpg".
    return folder + PUREFILE(path);
}

QString CONVERTTO83(const QString &path)
{
    const QString shortName = sys::shortPathName(path);
    return shortName.isEmpty() || shortName.size() > 500 ? path : shortName;
}

QString GETTEMPORARYDIR()
{
    return sys::temporaryFolder();
}

QStringList openImageFilters()
{
    return {
        QStringLiteral("JPEG (*.jpg)"), QStringLiteral("GIF (*.gif)"), QStringLiteral("PNG (*.png)"),
        QStringLiteral("TGA (*.tga)"),  QStringLiteral("TIFF (*.tif)"), QStringLiteral("PCX (*.pcx)"),
        QStringLiteral("BMP (*.bmp)"),  QStringLiteral("AVI (*.avi)"),  QStringLiteral("EMF (*.emf)"),
        QStringLiteral("WMF (*.wmf)"),  QStringLiteral("All Files (*.*)"),
    };
}

QString OPENIMAGEDIALOG(QWidget *owner, const QString &caption)
{
    gui::FileDialogRequest request;
    request.owner = owner;
    request.kind = gui::FileDialogKind::Open;
    request.caption = caption;
    request.fileName = QStringLiteral("*.jpg");
    request.filters = openImageFilters();
    // Index 0 is the JPEG filter, which agrees with the "*.jpg" preset above.
    request.filterIndex = 0;
    const QStringList chosen = gui::fileDialog(request);
    // Qt may return forward slashes, while the path code above cuts at the native separator.
    return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen.front());
}
