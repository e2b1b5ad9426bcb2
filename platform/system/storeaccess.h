// Whether the settings store can be read and written, as a system error code (0 = it can).
// QSettings reports only that access failed; this finds the system's reason.
#pragma once

#include <QString>

namespace sys {

int storeAccessError(const QString &storeLocation);

// Why the store cannot be written (0 = it can, as far as the system tells).
int storeWriteError(const QString &storeLocation);

} // namespace sys
