// The system's last error: the code the last failing system call left behind, kept per thread
// the way the original platform keeps it, and the system's text for a code.
#pragma once

#include <QString>

namespace sys {

// The code left by the last failure of a function of this library (an errno value here).
int lastError();
void setLastError(int code);

// Records errno as the last error, or fallback when errno is 0; returns the code recorded.
int captureErrno(int fallback);

// The system's message for a code; "" when the system does not know the code.
QString errorText(int code);

} // namespace sys
