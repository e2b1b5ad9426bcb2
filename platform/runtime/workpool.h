// The program's one pool of worker threads. It is a pool of our own, not Qt's global one: Qt's
// raster engine splits large fills across the global pool and waits for them on the window
// thread, so painting must never queue behind our decodes. Nothing else in the program makes
// threads of its own; long runs and a grid's rows go through the one schedule of jobrunner.h,
// which keeps them within the memory budget, and only short parallel loops come here directly.
#pragma once

#include <functional>

namespace rt {

// How many threads may work on one job at once, the calling thread included: the number of
// cores unless a test or benchmark has set it.
int workerCount();

// Sets the number of pool threads (at least 1); 0 or less goes back to the number of cores.
void setWorkerCount(int count);

// Called first thing in main, before any thread starts: the pool's threads share four allocator
// arenas instead of taking one each. Every arena keeps some of what was freed in it, resident,
// for reuse; with one per worker, paging a grid through 300 photos held 60-70 MiB where the grid
// itself holds 37, with four about 45. No slower: a decode makes few, large allocations.
void shareAllocatorArenas();

// Hands the free memory the allocator keeps back to the system, when a burst of pool work that
// allocated large buffers is over (a grid's page is loaded): otherwise the arenas keep the freed
// decode buffers, 100 MB after paging through 300 photos. It costs a few milliseconds, where
// making the allocator map and unmap every large buffer instead slowed each decode by a third.
void returnFreedMemory();

// Queues task on the pool; it runs on a worker thread as soon as one is free.
void runOnPool(std::function<void()> task);

// Waits up to msecs for every task queued or running on the pool to end; false when some are
// still going. For tests and benchmarks: the window thread never waits on the pool.
bool waitForPoolIdle(int msecs);

// Calls work(i) for every i in [0, count), spread over at most `threads` threads (0: workerCount())
// of which the calling thread is one, and returns when every call has returned. The calling
// thread takes items itself until none is left and waits only for items already begun, so a
// call from inside a pool task never waits for queued work and cannot deadlock.
void parallelFor(int count, const std::function<void(int)> &work, int threads = 0);

} // namespace rt
