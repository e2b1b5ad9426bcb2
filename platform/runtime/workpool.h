// The program's one pool of worker threads. It is Qt's global thread pool, so work started with
// QtConcurrent shares the same threads; nothing else in the program makes threads of its own.
#pragma once

#include <functional>

namespace rt {

// How many threads may work on one job at once, the calling thread included: the number of
// cores unless a test or benchmark has set it.
int workerCount();

// Sets the number of pool threads (at least 1); 0 or less goes back to the number of cores.
void setWorkerCount(int count);

// Queues task on the pool; it runs on a worker thread as soon as one is free.
void runOnPool(std::function<void()> task);

// Calls work(i) for every i in [0, count), spread over at most `threads` threads (0: workerCount())
// of which the calling thread is one, and returns when every call has returned. The calling
// thread takes items itself until none is left and waits only for items already begun, so a
// call from inside a pool task never waits for queued work and cannot deadlock.
void parallelFor(int count, const std::function<void(int)> &work, int threads = 0);

} // namespace rt
