#include "platform/system/storeaccess.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

int storeAccessError(const QString &storeLocation)
{
    const QFileInfo file(storeLocation);
    const QByteArray path = QFile::encodeName(file.absoluteFilePath());
    struct stat st {};
    if (::stat(path.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return EISDIR;
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return errno;
        ::close(fd);
        return 0;
    }
    if (errno != ENOENT)
        return errno;
    // A missing file is created on the first write: its folder must be reachable then. Walk up
    // to the first level that exists; it must be a folder we may write in.
    QString folder = file.absolutePath();
    while (true) {
        const QByteArray dir = QFile::encodeName(folder);
        if (::stat(dir.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return ENOTDIR;
            if (::access(dir.constData(), W_OK | X_OK) != 0)
                return errno;
            return 0;
        }
        if (errno != ENOENT)
            return errno;
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            return ENOENT;
        folder = parent;
    }
}

int storeWriteError(const QString &storeLocation)
{
    const QByteArray path = QFile::encodeName(QFileInfo(storeLocation).absoluteFilePath());
    if (::access(path.constData(), W_OK) != 0 && errno != ENOENT)
        return errno;
    const QByteArray folder = QFile::encodeName(QFileInfo(storeLocation).absolutePath());
    return ::access(folder.constData(), W_OK | X_OK) != 0 ? errno : 0;
}

} // namespace sys
