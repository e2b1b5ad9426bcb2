// The undo stack of one editor window: snapshots in push order, bounded by a byte limit that
// drops the oldest first. It asks nothing and shows nothing; the window asks the user when a
// snapshot cannot fit at all.
#pragma once

#include "editor/undoentry.h"

#include <cstdint>
#include <deque>

class UndoStack {
public:
    explicit UndoStack(int64_t limit = undoLimit) : limit_(limit) {}

    int64_t limit() const { return limit_; }
    int64_t byteCount() const { return bytes_; }
    const std::deque<UndoEntry> &entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

    // True when a snapshot of this many bytes can be held at all (alone, if need be).
    bool canHold(int64_t bytes) const { return bytes <= limit_; }
    // An operation starts: until it pushes, it has no entry to take back.
    void beginOperation() { lastPushed_ = false; }
    // Appends the snapshot for the operation in hand after dropping the oldest entries until it
    // fits. A snapshot that canHold() refuses is not stored.
    bool push(UndoEntry entry);
    // Takes back the snapshot of the operation in hand, when it pushed one; nothing else.
    void dropOperationEntry();
    // Removes and hands back the newest entry; the stack must not be empty.
    UndoEntry takeNewest();
    void clear();

private:
    int64_t limit_;
    int64_t bytes_ = 0;
    std::deque<UndoEntry> entries_;
    bool lastPushed_ = false; // the operation in hand pushed the newest entry
};
