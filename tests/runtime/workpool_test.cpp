// The worker pool: every item done exactly once, on as many threads as allowed, and nested use
// from inside pool tasks that never waits on queued work.
#include "platform/runtime/workpool.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

class WorkPool : public ::testing::Test {
protected:
    void TearDown() override { rt::setWorkerCount(0); }
};

TEST_F(WorkPool, EveryItemRunsExactlyOnce)
{
    struct Case { int workers, count, threads; };
    const Case cases[] = {{1, 0, 0}, {1, 7, 0}, {4, 1, 0}, {4, 1000, 0}, {8, 3, 0}, {8, 500, 2}, {3, 64, 16}};
    for (const Case &c : cases) {
        rt::setWorkerCount(c.workers);
        std::vector<std::atomic<int>> calls(size_t(c.count));
        rt::parallelFor(c.count, [&](int i) { calls[size_t(i)].fetch_add(1); }, c.threads);
        for (int i = 0; i < c.count; ++i)
            ASSERT_EQ(calls[size_t(i)].load(), 1) << "workers " << c.workers << " item " << i;
    }
}

TEST_F(WorkPool, ThreadsStayWithinTheLimit)
{
    struct Case { int workers, threads, most; };
    const Case cases[] = {{1, 0, 1}, {3, 0, 3}, {6, 2, 2}};
    for (const Case &c : cases) {
        rt::setWorkerCount(c.workers);
        EXPECT_EQ(rt::workerCount(), c.workers);
        std::mutex mutex;
        std::set<std::thread::id> seen;
        std::atomic<int> running{0};
        std::atomic<int> peak{0};
        rt::parallelFor(200, [&](int) {
            const int now = running.fetch_add(1) + 1;
            int before = peak.load();
            while (now > before && !peak.compare_exchange_weak(before, now)) {
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            running.fetch_sub(1);
            std::lock_guard<std::mutex> lock(mutex);
            seen.insert(std::this_thread::get_id());
        }, c.threads);
        EXPECT_LE(peak.load(), c.most) << c.workers;
        EXPECT_LE(int(seen.size()), c.most) << c.workers;
        if (c.most == 1) {
            EXPECT_EQ(seen, std::set<std::thread::id>({std::this_thread::get_id()}));
        }
    }
}

TEST_F(WorkPool, ItemsReallyRunSideBySide)
{
    // Two items that wait for each other finish only when they run at the same time.
    rt::setWorkerCount(2);
    std::mutex mutex;
    std::condition_variable cv;
    int arrived = 0;
    bool bothSeen = true;
    rt::parallelFor(2, [&](int) {
        std::unique_lock<std::mutex> lock(mutex);
        ++arrived;
        cv.notify_all();
        if (!cv.wait_for(lock, std::chrono::seconds(20), [&] { return arrived == 2; }))
            bothSeen = false;
    });
    EXPECT_TRUE(bothSeen);
}

TEST_F(WorkPool, NestedUseWhileEveryWorkerIsBusyCompletes)
{
    // Every pool thread runs an outer task that itself splits work: the inner helpers are queued
    // behind the outer tasks, so an inner call that waited for them would never return.
    const int workers = 3;
    rt::setWorkerCount(workers);
    std::mutex mutex;
    std::condition_variable cv;
    int finished = 0;
    std::vector<long long> sums(size_t(workers), 0);
    for (int t = 0; t < workers; ++t) {
        rt::runOnPool([&, t] {
            std::atomic<long long> sum{0};
            rt::parallelFor(1000, [&](int i) { sum.fetch_add(i); });
            std::lock_guard<std::mutex> lock(mutex);
            sums[size_t(t)] = sum.load();
            ++finished;
            cv.notify_all();
        });
    }
    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(60), [&] { return finished == workers; }));
    for (long long s : sums)
        EXPECT_EQ(s, 999LL * 1000 / 2);
}

TEST_F(WorkPool, ZeroRestoresTheCoreCount)
{
    rt::setWorkerCount(2);
    rt::setWorkerCount(0);
    EXPECT_EQ(rt::workerCount(), std::max(1, QThread::idealThreadCount()));
}

} // namespace
