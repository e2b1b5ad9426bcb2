// Deleting and moving one file as the system calls do, leaving the reason of a failure in the
// last error for SDKERRSTRING.
#pragma once

#include <QString>

namespace explorer {

// Deletes a file (never a folder).
bool deleteFile(const QString &path);
// Moves a file to a target that does not exist yet, also across volumes; a failure leaves the
// source where it was.
bool moveFile(const QString &source, const QString &target);

} // namespace explorer
