#include "platform/system/lasterror.h"

#include <cerrno>
#include <cstring>

namespace sys {

namespace {
thread_local int threadLastError = 0;
} // namespace

int lastError()
{
    return threadLastError;
}

void setLastError(int code)
{
    threadLastError = code;
}

int captureErrno(int fallback)
{
    threadLastError = errno != 0 ? errno : fallback;
    return threadLastError;
}

QString errorText(int code)
{
#if defined(__GLIBC__)
    // strerror invents "Unknown error N" for codes it does not know; the description table does
    // not, so an unknown code gives no text.
    const char *text = strerrordesc_np(code);
    return text ? QString::fromLocal8Bit(text) : QString();
#else
    return QString::fromLocal8Bit(std::strerror(code));
#endif
}

} // namespace sys
