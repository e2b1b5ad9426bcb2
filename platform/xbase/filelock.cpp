#include "platform/xbase/filelock.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace xbase {

namespace {
#ifdef F_OFD_SETLKW
constexpr int setLockWait = F_OFD_SETLKW;
constexpr int setLockNoWait = F_OFD_SETLK;
#else
constexpr int setLockWait = F_SETLKW;
constexpr int setLockNoWait = F_SETLK;
#endif

bool applyLock(int fd, short type, int64_t offset, int64_t length, bool wait)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = length;
    fl.l_pid = 0; // must be 0 for open-file-description locks
    for (;;) {
        if (fcntl(fd, wait ? setLockWait : setLockNoWait, &fl) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}
} // namespace

bool lockRange(int fd, int64_t offset, int64_t length, LockKind kind, bool wait)
{
    return applyLock(fd, kind == LockKind::Write ? F_WRLCK : F_RDLCK, offset, length, wait);
}

void unlockRange(int fd, int64_t offset, int64_t length)
{
    applyLock(fd, F_UNLCK, offset, length, false);
}

} // namespace xbase
