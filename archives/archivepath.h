// Where an archived file lies: the drive (the root of the mounted volume that holds it, ending
// with the separator), the folder below that root as PATH keeps it (beginning and ending with a
// separator, a single separator for the root) and the file name.
#pragma once

#include <QString>

struct ArchiveLocation {
    QString drive;
    QString folder;
    QString fileName;
    // FULLPATH: the folder followed by the file name, uncut.
    QString fullPath() const { return folder + fileName; }
};

// Splits a full file path; the drive is empty when no volume holds the path.
ArchiveLocation splitArchivePath(const QString &fullPath);
