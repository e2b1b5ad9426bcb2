// What the file system says about one path: identity, access, read-only state, short names.
#pragma once

#include <QDateTime>
#include <QFileDevice>
#include <QString>

namespace sys {

bool sameFileIdentity(const QString &first, const QString &second);
bool canEnterFolder(const QString &path); // sets lastError() when not
bool isReadOnlyFile(const QString &path);
bool isDirectoryLink(const QString &path);
QString systemShortPathName(const QString &path);

// A folder's identity (device and inode); false when the path cannot be examined.
struct FolderIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator<(const FolderIdentity &o) const { return device != o.device ? device < o.device : inode < o.inode; }
};
bool folderIdentity(const QString &path, FolderIdentity *identity);

// One path's state, read by its real bytes (also for names Qt cannot carry). A link is followed
// for everything but isLink; a link whose target is missing is isLink without exists.
struct PathStatus {
    bool exists = false;
    bool isLink = false;
    bool isDir = false;
    qint64 size = 0;
    QDateTime modified;
    QDateTime accessed;
    QDateTime created; // invalid where the file system keeps no birth time
    QFileDevice::Permissions permissions;
};
PathStatus pathStatus(const QString &path);

// The absolute path with every link, "." and ".." resolved, read by its real bytes; "" when the
// path does not exist.
QString canonicalPath(const QString &path);

} // namespace sys
