/*
 * Keeps bytes_ equal to the summed size of the held entries by changing both together.
 */
#include "editor/undostack.h"

#include <utility>

bool UndoStack::push(UndoEntry entry)
{
    const int64_t size = entry.bytes();
    if (!canHold(size))
        return false;
    // Ends at the latest with an empty stack, where canHold has ensured that the entry fits.
    while (limit_ - bytes_ < size && !entries_.empty()) {
        bytes_ -= entries_.front().bytes();
        entries_.pop_front();
    }
    bytes_ += size;
    entries_.push_back(std::move(entry));
    lastPushed_ = true;
    return true;
}

void UndoStack::dropOperationEntry()
{
    if (lastPushed_ && !entries_.empty()) {
        bytes_ -= entries_.back().bytes();
        entries_.pop_back();
    }
    lastPushed_ = false;
}

UndoEntry UndoStack::takeNewest()
{
    UndoEntry entry = std::move(entries_.back());
    entries_.pop_back();
    bytes_ -= entry.bytes();
    // The newest entry left belongs to an earlier operation, so dropOperationEntry must not take
    // it.
    lastPushed_ = false;
    return entry;
}

void UndoStack::clear()
{
    entries_.clear();
    bytes_ = 0;
    lastPushed_ = false;
}
