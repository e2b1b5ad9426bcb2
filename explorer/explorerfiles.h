// Path helpers for the explorer's file commands (moving and removing go through sys::moveFile
// and sys::deleteFile, which leave the reason of a failure for SDKERRSTRING).
#pragma once

#include <QString>

namespace explorerfiles {

// The folder part (with its separator) and the name of a path; false when it has no separator.
bool splitPath(const QString &path, QString &folder, QString &name);

} // namespace explorerfiles
