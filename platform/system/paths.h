// Where the program's own files live.
//
// Read-only files (help, support page) are looked up beside the executable, then in the installed
// share folder. Writable files (the system database) live beside the executable when that folder
// is writable, else in the user's data folder.
#pragma once

#include <QString>

namespace sys {

// The folder of the executable, ending with the native separator.
QString programFolder();

// The full path of a read-only file shipped with the program, or "" when it is nowhere.
QString findProgramFile(const QString &name);

// The folder for the program's writable files, ending with the native separator; created when
// missing.
QString writableProgramFolder();

// Replaces writableProgramFolder() (tests point it at a temporary folder); "" restores it.
void setWritableProgramFolderOverride(const QString &folder);

// The index of the path's last separator of either kind, '/' or '\\', or -1 when it has none.
// Paths typed by users and paths kept in stored records may use either, whatever the platform.
qsizetype lastSeparator(const QString &path);

// Appends the native separator unless the path already ends with one (or is empty).
QString withTrailingSeparator(const QString &path);

} // namespace sys
