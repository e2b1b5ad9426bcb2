/*
 * Takes and drops byte-range locks through fcntl, using open-file-description locks where the
 * system headers define them and per-process record locks elsewhere. Each request passes through
 * applyLock. lockRangeWithin repeats the non-waiting lockRange and reads the errno it leaves
 * behind to tell a busy range from a real failure.
 */
#include "platform/xbase/filelock.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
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
        // A signal can interrupt a waiting lock, so EINTR means ask again.
        if (errno != EINTR)
            return false;
    }
}
} // namespace

bool lockRange(int fd, int64_t offset, int64_t length, LockKind kind, bool wait)
{
    return applyLock(fd, kind == LockKind::Write ? F_WRLCK : F_RDLCK, offset, length, wait);
}

bool lockRangeWithin(int fd, int64_t offset, int64_t length, LockKind kind, int waitMs)
{
    // Polled: a blocking lock cannot be given a time limit without signals.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (lockRange(fd, offset, length, kind, false))
            return true;
        // Only these two codes mean that another holder has the range; other errors would not go
        // away by waiting.
        if (errno != EAGAIN && errno != EACCES)
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        // The pauses run 1, 2, 4, 8, 16, 32 and then 50 ms, and the last is cut to the time left.
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

void unlockRange(int fd, int64_t offset, int64_t length)
{
    applyLock(fd, F_UNLCK, offset, length, false);
}

} // namespace xbase
