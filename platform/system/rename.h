// Renaming within one file system without ever replacing what is there.
#pragma once

#include <QByteArray>

namespace sys {

// Renames from to to (native names); 0 or the errno of the failure: EEXIST when anything is at
// to, a dangling link too; EXDEV when the two are on different file systems.
int renameNoReplace(const QByteArray &from, const QByteArray &to);

} // namespace sys
