// What the file system says about one path: identity, access, read-only state, short names.
#pragma once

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

} // namespace sys
