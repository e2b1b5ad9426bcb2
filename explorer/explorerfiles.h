// File moves and removals for the explorer's file commands. Each reports failure through the
// system's last error, so SDKERRSTRING right after the call tells why.
#pragma once

#include <QString>

namespace explorerfiles {

// Moves (renames) a file; never over an existing file. Across file systems the file is copied
// and synced, and the source removed only then; a failed copy (a full disk) leaves the source
// as it was and no target; a copy whose source cannot be removed is taken back.
bool moveFile(const QString &source, const QString &target);

// Removes a file for good (not into a recycle bin).
bool deleteFile(const QString &path);

// The folder part (with its separator) and the name of a path; false when it has no separator.
bool splitPath(const QString &path, QString &folder, QString &name);

} // namespace explorerfiles
