// Byte-range locks that hold between processes and between two opens in one process.
//
// Open-file-description locks are used where the system has them, so closing one handle of a
// file never drops the locks another handle of the same process holds.
#pragma once

#include <cstdint>

namespace xbase {

enum class LockKind { Read, Write };

// Locks `length` bytes at `offset` of the open file `fd`. wait=false fails at once when the
// range is held by someone else. Returns false on failure.
bool lockRange(int fd, int64_t offset, int64_t length, LockKind kind, bool wait);
void unlockRange(int fd, int64_t offset, int64_t length);
// The same, waiting at most waitMs milliseconds for another holder to let go.
bool lockRangeWithin(int fd, int64_t offset, int64_t length, LockKind kind, int waitMs);

} // namespace xbase
