/*
 * Carries out file and folder operations and leaves an errno code for lastError() when a system
 * call fails. Paths are examined with pathStatus and reach the system as real bytes. moveFile
 * first tries a plain rename and falls back on copyFile, then unlink, only when the two paths lie
 * on different file systems. copyFile writes through a SafeFile and commits it last, after the
 * byte count has been checked. Where captureErrno follows, errno is cleared beforehand, because
 * the fallback code counts only when errno is 0.
 */
#include "platform/system/fileops.h"

#include "platform/system/fileidentity.h"
#include "platform/system/filenames.h"
#include "platform/system/lasterror.h"
#include "platform/system/paths.h"
#include "platform/system/rename.h"
#include "platform/system/safefile.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {
// Atomic, so that setting the hook on one thread while another is moving a file is no data race.
std::atomic<void (*)(const QString &, const QString &)> moveCopiedHook{nullptr};
} // namespace

qint64 fileSize(const QString &path)
{
    QFile file;
    errno = 0;
    // Folders are ruled out first, since a plain open for reading can succeed on a folder.
    const bool isDir = pathStatus(path).isDir;
    if (isDir || !openFile(file, path, QIODevice::ReadOnly)) {
        captureErrno(isDir ? EISDIR : ENOENT);
        return -1;
    }
    return file.size();
}

bool sameFile(const QString &first, const QString &second)
{
    return sameFileIdentity(first, second);
}

bool copyFile(const QString &source, const QString &target)
{
    const PathStatus sourceInfo = pathStatus(source);
    if (!sourceInfo.exists) {
        setLastError(ENOENT);
        return false;
    }
    if (sourceInfo.isDir) {
        setLastError(EISDIR);
        return false;
    }
    const PathStatus targetInfo = pathStatus(target);
    if (targetInfo.exists) {
        // Hard links to one file count as the same file, so copying between them is refused with
        // EEXIST.
        if (sameFile(source, target)) {
            setLastError(EEXIST);
            return false;
        }
        if (targetInfo.isDir) {
            setLastError(EISDIR);
            return false;
        }
        // The renaming below would replace a read-only file without asking: the system's copy
        // refuses to.
        if (isReadOnlyFile(target)) {
            setLastError(EACCES);
            return false;
        }
    }

    QFile in;
    errno = 0;
    if (!openFile(in, source, QIODevice::ReadOnly)) {
        captureErrno(EACCES);
        return false;
    }
    // The size at opening is what the copy is measured against below. A source that grows
    // meanwhile fails as well: 1000 bytes expected and 1200 written gives EIO.
    const qint64 expected = in.size();
    SafeFile out(target);
    out.setModificationTime(sourceInfo.modified);
    out.setPermissions(sourceInfo.permissions);
    if (!out.open())
        return false;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    while (true) {
        errno = 0;
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got < 0) {
            captureErrno(EIO);
            return false; // out removes its temporary file
        }
        if (got == 0)
            break;
        // Only the bytes just read are valid in the buffer. With full reads, a source of 2500000
        // bytes comes as 1048576 twice and then 402848.
        if (!out.write(buffer.constData(), got))
            return false;
    }
    // A source that shrank while it was read (or a short read the device did not report) must
    // not pass for a whole copy: a move deletes its source after this.
    if (out.written() != expected) {
        setLastError(EIO);
        return false;
    }
    return out.commit();
}

bool moveFile(const QString &source, const QString &target)
{
    const PathStatus from = pathStatus(source);
    // A dangling link has exists false but can still be renamed, so it is let through.
    if (!from.exists && !from.isLink) {
        setLastError(ENOENT);
        return false;
    }
    const QByteArray sourceName = nativeFileName(source);
    const QByteArray targetName = nativeFileName(target);
    int code = renameNoReplace(sourceName, targetName);
    if (code == 0)
        return true;
    // Only a file crossing file systems goes on to the copy. A folder, or a link to one, fails
    // with EXDEV.
    if (code != EXDEV || from.isDir) {
        setLastError(code);
        return false;
    }
    // copyFile replaces an existing target, so the rule of never moving over anything has to be
    // enforced here.
    const PathStatus there = pathStatus(target);
    if (there.exists || there.isLink) {
        setLastError(EEXIST);
        return false;
    }
    // copyFile syncs the copy and checks it against the bytes read: only a whole copy gets here.
    if (!copyFile(source, target))
        return false;
    // Loaded once, so the pointer tested is the pointer called even if the hook is reset in
    // between.
    if (auto hook = moveCopiedHook.load())
        hook(source, target);
    // This removes the source name itself: when it is a link, the file it points to stays.
    if (::unlink(sourceName.constData()) == 0)
        return true;
    // Saved now because the unlink of the copy below may overwrite errno.
    code = errno;
    // Gone already (removed by another program after the copy): the copy is now the file's
    // only instance, so it stays.
    if (code == ENOENT)
        return true;
    ::unlink(targetName.constData());
    setLastError(code);
    return false;
}

bool deleteFile(const QString &path)
{
    const PathStatus status = pathStatus(path);
    // A link to a folder passes this test, and unlink then removes just the link.
    if (status.isDir && !status.isLink) {
        setLastError(EISDIR);
        return false;
    }
    errno = 0;
    if (::unlink(nativeFileName(path).constData()) != 0) {
        captureErrno(EIO);
        return false;
    }
    return true;
}

void setMoveCopiedHookForTests(void (*hook)(const QString &source, const QString &target))
{
    moveCopiedHook.store(hook);
}

bool folderCanBeEntered(const QString &path)
{
    if (path.isEmpty())
        return false;
    return canEnterFolder(path);
}

bool createFolder(const QString &path)
{
    errno = 0;
    // The umask narrows 0777: with 022 the folder gets 0755. An empty path never reaches mkdir, so
    // errno stays 0 and ENOENT is reported.
    if (!path.isEmpty() && ::mkdir(nativeFileName(path).constData(), 0777) == 0)
        return true;
    captureErrno(ENOENT);
    return false;
}

bool isSingleFolderName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // The backslash is refused although POSIX allows it in a name.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QDir::separator()))
        return false;
    // A null character would end the name early in the system call, so "a", null, "b" would create
    // "a".
    return !name.contains(QChar(0));
}

QString shortPathName(const QString &path)
{
    return systemShortPathName(path);
}

QString temporaryFolder()
{
    return withTrailingSeparator(QDir::toNativeSeparators(QDir::tempPath()));
}

} // namespace sys
