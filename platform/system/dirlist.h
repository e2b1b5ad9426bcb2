// Listing a folder the way the system's find-first/find-next does: a folder path followed by a
// mask with "*" and "?", matched without regard to case. The current folder is never changed.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <set>
#include <vector>

#include "platform/system/fileidentity.h"

namespace sys {

// The file attribute bits of the original platform; the file system's state is mapped onto them.
enum FileAttribute : quint32 {
    AttrReadOnly = 0x1,
    AttrHidden = 0x2,
    AttrSystem = 0x4,
    AttrDirectory = 0x10,
    AttrArchive = 0x20,
    AttrNormal = 0x80,
    AttrTemporary = 0x100,
    AttrCompressed = 0x800,
};

struct DirEntry {
    QString name;       // no folder part
    qint64 size = 0;    // 0 for folders
    quint32 attributes = 0;
    QDateTime lastWrite; // invalid when the file system gives none
};

// The entries matching the pattern: "." and ".." first when the mask matches them, then the
// others by name without regard to case. Empty when nothing matches, the folder is missing or it
// cannot be read.
std::vector<DirEntry> findEntries(const QString &pattern);

// The entries of folder matching any of masks, from one read of the folder: the entries of each
// mask in turn, ordered as findEntries orders them, an entry that two masks match only under the
// first. The same as findEntries(folder + mask) for each mask one after another, without reading
// a large folder (or one on a slow share) once per mask.
std::vector<DirEntry> findEntries(const QString &folder, const QStringList &masks);

// True when name matches mask ("*" any run, "?" one character, case ignored; "*.*" is
// everything, as on the original platform).
bool maskMatches(const QString &mask, const QString &name);

// The attribute bits of one existing path (hidden: a name starting with "."; read-only: the
// owner may not write; normal: none of the others).
quint32 fileAttributes(const QString &path);

// Windows file times: 100-nanosecond steps since 1601-01-01 UTC.
qint64 toWindowsFileTime(const QDateTime &time);
QDateTime fromWindowsFileTime(qint64 fileTime); // invalid for a negative or unrepresentable time

// For recursive walks: enter() is true once per folder; a link to a folder, and a folder
// already entered under any name, are refused.
class VisitedFolders {
public:
    bool enter(const QString &folder);

private:
    std::set<FolderIdentity> seen;
};

} // namespace sys
