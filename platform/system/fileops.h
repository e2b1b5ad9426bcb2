// File and folder operations that report failure through lastError(), as the system calls they
// stand for do. Sizes are 64-bit.
#pragma once

#include <QString>

namespace sys {

// The size in bytes of a file that can be opened for reading; -1 when it cannot.
qint64 fileSize(const QString &path);

// Copies source over target. The copy is written beside the target, synced, checked against the
// source's size and renamed over it only when it is whole, so a failure (a full disk too) leaves
// both files as they were and no temporary file. Refused (false) for a file onto
// itself, a missing source, a folder, a read-only target or a missing target folder. The copy
// gets the source's modification time and permissions.
bool copyFile(const QString &source, const QString &target);

// Moves (renames) a file or folder, never over anything at target (a dangling link included).
// Across file systems a file is copied as copyFile does and its source removed only once the
// copy is whole; a failed copy leaves the source as it was and no target. A source that another
// program removed after the copy was made leaves the copy, which is then the only one.
bool moveFile(const QString &source, const QString &target);

// Removes a file for good (never a folder; a link itself, not what it names).
bool deleteFile(const QString &path);

// Tests only: called between the copy and the removal of the source in a move across file
// systems (another program acting at that moment); nullptr for none.
void setMoveCopiedHookForTests(void (*hook)(const QString &source, const QString &target));

// True when both paths name the same existing file (also through links).
bool sameFile(const QString &first, const QString &second);

// True when path is a folder this process may enter; the current folder is never changed.
bool folderCanBeEntered(const QString &path);

// Creates one folder level; false (and lastError()) when it could not be made.
bool createFolder(const QString &path);

// True when name can be the name of a new folder inside another: one path component, not empty,
// not "." or "..", without a separator.
bool isSingleFolderName(const QString &name);

// The system's short (8.3) form of an existing path; the path itself where the file system has
// no short names.
QString shortPathName(const QString &path);

// The system's temporary folder, ending with the native separator.
QString temporaryFolder();

} // namespace sys
