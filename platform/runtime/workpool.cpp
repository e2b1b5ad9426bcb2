#include "platform/runtime/workpool.h"

#include <QThread>
#include <QThreadPool>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace rt {

namespace {

// What the helpers of one parallelFor share. Helpers that start after every item was taken
// return without touching the work, so the state may outlive the call.
struct Share {
    const std::function<void(int)> *work = nullptr;
    int count = 0;
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable allDone;
    int done = 0;

    // Takes and does items until none is left.
    void drain()
    {
        int finished = 0;
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            (*work)(i);
            ++finished;
        }
        if (finished == 0)
            return;
        std::lock_guard<std::mutex> lock(mutex);
        done += finished;
        if (done == count)
            allDone.notify_all();
    }
};

// Made on first use and ended after main returns, when its destructor waits for the tasks
// begun: a file a worker is writing is finished, never cut off, when the program quits.
QThreadPool &pool()
{
    static QThreadPool ours;
    return ours;
}

} // namespace

int workerCount()
{
    return std::max(1, pool().maxThreadCount());
}

void setWorkerCount(int count)
{
    pool().setMaxThreadCount(count > 0 ? count : std::max(1, QThread::idealThreadCount()));
}

void shareAllocatorArenas()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 4);
#endif
}

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void runOnPool(std::function<void()> task)
{
    pool().start(std::move(task));
}

bool waitForPoolIdle(int msecs)
{
    return pool().waitForDone(msecs);
}

void parallelFor(int count, const std::function<void(int)> &work, int threads)
{
    if (count <= 0)
        return;
    const int wanted = std::min(count, threads > 0 ? threads : workerCount());
    if (wanted <= 1) {
        for (int i = 0; i < count; ++i)
            work(i);
        return;
    }
    auto share = std::make_shared<Share>();
    share->work = &work;
    share->count = count;
    for (int t = 1; t < wanted; ++t)
        pool().start([share] { share->drain(); });
    share->drain();
    std::unique_lock<std::mutex> lock(share->mutex);
    share->allDone.wait(lock, [&] { return share->done == share->count; });
}

} // namespace rt
