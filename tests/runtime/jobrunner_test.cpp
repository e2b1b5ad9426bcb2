// The ordered job runner: calls made on the window thread in the order the jobs were added
// whatever order the workers end them in, the worker and memory limits, dropped and stopped
// work, and a window thread that stays in its event loop meanwhile.
#include "platform/runtime/jobrunner.h"
#include "platform/runtime/workpool.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Worker count and memory budget belong to the whole process, so each test sets what it needs and
// the teardown puts both back to their defaults with 0.
class JobRunner : public ::testing::Test {
protected:
    void TearDown() override
    {
        rt::setWorkerCount(0);
        rt::setMemoryBudget(0);
        // Jobs may still be in work when a test body returns. Waiting for them and then emptying
        // the event queue keeps late calls out of the next test.
        EXPECT_TRUE(rt::waitForPoolIdle(20000));
        QCoreApplication::processEvents();
    }

    // Runs the runner to its finished signal from the event loop.
    static bool runToEnd(rt::OrderedRunner &runner)
    {
        // The signal is connected before close(), so the flag is set even if the runner finishes
        // at once. The runner takes its end from close(), so jobs have to be added before this.
        bool finished = false;
        QObject::connect(&runner, &rt::OrderedRunner::finished, [&] { finished = true; });
        runner.close();
        return QTest::qWaitFor([&] { return finished; }, 20000);
    }
};

// A gate the test opens; jobs wait on it.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    // Counts the arrivals and is never lowered. It is atomic so that the window thread can poll it
    // without taking the mutex.
    std::atomic<int> waiting{0};
    void pass()
    {
        // The wait gives the mutex back while it sleeps, which lets further jobs arrive and
        // release() get in. Once the gate is open it stays open, so a later job passes straight
        // through.
        std::unique_lock<std::mutex> lock(mutex);
        ++waiting;
        opened.wait(lock, [&] { return open; });
    }
    void release()
    {
        // The flag changes under the mutex, so a job that has just found the gate closed cannot
        // miss the wake-up before it sleeps.
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        opened.notify_all();
    }
};

TEST_F(JobRunner, CallsComeOnTheWindowThreadInTheOrderJobsWereAdded)
{
    struct Case { int workers, jobs; };
    for (const Case c : {Case{1, 5}, Case{4, 40}, Case{8, 25}}) {
        rt::setWorkerCount(c.workers);
        rt::OrderedRunner runner;
        std::vector<int> seen;
        std::atomic<int> running{0}, most{0};
        bool offThread = false;
        for (int i = 0; i < c.jobs; ++i) {
            // Indices 3, 10, 17 and so on are plain calls with no job behind them; they must still
            // keep their place among the jobs' calls.
            if (i % 7 == 3) {
                runner.addCall([&seen, i] { seen.push_back(i); });
                continue;
            }
            runner.add(1, [&, i](const rt::OrderedRunner::Post &post) {
                offThread = offThread || QThread::currentThread() == qApp->thread();
                const int now = ++running;
                // Raises the peak to this job's count unless another worker has already stored a
                // higher one. A failed exchange reloads m, and the loop then compares again.
                for (int m = most; m < now && !most.compare_exchange_weak(m, now);) {
                }
                // Earlier jobs take longest, so the workers end them out of order.
                std::this_thread::sleep_for(std::chrono::milliseconds((c.jobs - i) % 5));
                // Each job posts twice, once in the middle and once at its end, to show that a
                // job's own calls stay together and in order.
                post([&seen, i] {
                    EXPECT_EQ(QThread::currentThread(), qApp->thread());
                    seen.push_back(i * 1000);
                });
                --running;
                post([&seen, i] { seen.push_back(i); });
            });
        }
        ASSERT_TRUE(runToEnd(runner));
        // For five jobs this gives 0, 0, 1000, 1, 2000, 2, 3, 4000, 4: two entries for each job
        // and one for the plain call at 3.
        std::vector<int> expected;
        for (int i = 0; i < c.jobs; ++i) {
            if (i % 7 != 3)
                expected.push_back(i * 1000);
            expected.push_back(i);
        }
        EXPECT_EQ(seen, expected) << c.workers;
        EXPECT_FALSE(offThread);
        EXPECT_LE(most.load(), c.workers);
        EXPECT_LE(runner.stats().mostJobsAtOnce, c.workers);
        // Counts entries added, not calls posted: a job with two posts counts once, and a plain
        // call counts too.
        EXPECT_EQ(runner.delivered(), c.jobs);
    }
}

// Two jobs of 40 fit in 100 and a third would make 120; three of 30 make 90 and a fourth 120. In
// the last case the bytes would allow all ten jobs, so the four workers set the limit.
TEST_F(JobRunner, EstimatesTogetherStayWithinTheBudget)
{
    struct Case { std::uint64_t budget; std::vector<std::uint64_t> bytes; int most; };
    const Case cases[] = {
        {100, {40, 40, 40, 40, 40, 40}, 2},
        {100, {30, 30, 30, 30, 30, 30, 30}, 3},
        {100, {500, 10, 500}, 1}, // larger than the budget: alone, never refused
        {1000, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}, 4},
    };
    for (const Case &c : cases) {
        rt::setWorkerCount(4);
        rt::setMemoryBudget(c.budget);
        rt::OrderedRunner runner;
        std::atomic<int> ran{0};
        for (std::uint64_t b : c.bytes)
            runner.add(b, [&ran](const rt::OrderedRunner::Post &) {
                std::this_thread::sleep_for(5ms);
                ++ran;
            });
        ASSERT_TRUE(runToEnd(runner));
        EXPECT_EQ(ran.load(), int(c.bytes.size()));
        EXPECT_EQ(runner.stats().mostJobsAtOnce, c.most) << c.budget;
        // The job of 500 exceeds its budget of 100 by design, so the byte peak is checked only
        // where jobs can share the budget.
        if (c.most > 1) {
            EXPECT_LE(runner.stats().mostBytesAtOnce, c.budget);
        }
    }
}

TEST_F(JobRunner, StopAndDropLeaveQueuedWorkUndone)
{
    // With one worker held at the gate by job 0, jobs 1 to 3 are sure to be still queued when job
    // 2 is dropped.
    rt::setWorkerCount(1);
    auto gate = std::make_shared<Gate>();
    rt::OrderedRunner runner;
    std::vector<int> calls;
    auto ran = std::make_shared<std::atomic<int>>(0);
    auto job = [&calls, gate, ran](int i) {
        return [&calls, gate, ran, i](const rt::OrderedRunner::Post &post) {
            if (i == 0)
                gate->pass();
            ++*ran;
            post([&calls, i] { calls.push_back(i); });
        };
    };
    for (int i = 0; i < 4; ++i)
        runner.add(1, job(i));
    runner.drop(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->waiting == 1; }, 5000));
    EXPECT_EQ(runner.waiting(), 2); // 1 and 3; 2 was dropped
    gate->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls.size() == 2; }, 5000));
    EXPECT_EQ(calls, std::vector<int>({0, 1}));
    runner.stop();
    runner.add(1, job(9)); // nothing more is taken once stopped
    bool finished = false;
    // Connected only after stop(), so the test also needs the signal to come later, from the event
    // loop, and not from within stop().
    QObject::connect(&runner, &rt::OrderedRunner::finished, [&] { finished = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 5000));
    EXPECT_TRUE(rt::waitForPoolIdle(5000));
    QCoreApplication::processEvents();
    // Job 3 may or may not have begun before stop() took effect, so both two and three calls are
    // accepted. Jobs 2 and 9 must not appear in either case.
    EXPECT_LE(calls.size(), 3u);
    for (int i : calls)
        EXPECT_NE(i, 2);
    EXPECT_LE(ran->load(), 3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 9), 0);
}

// The call of job 1 runs an event loop for 100 ms, long enough for the other jobs to end. Their
// calls must not be made from that inner loop, so -1 has to follow 1 directly.
TEST_F(JobRunner, AModalWindowInACallHoldsTheLaterCallsBack)
{
    rt::setWorkerCount(4);
    rt::OrderedRunner runner;
    std::vector<int> calls;
    for (int i = 0; i < 6; ++i)
        runner.add(1, [&calls, i](const rt::OrderedRunner::Post &post) {
            post([&calls, i] {
                calls.push_back(i);
                if (i == 1) {
                    // As a question box does: an event loop of its own while later jobs end.
                    QEventLoop loop;
                    QTimer::singleShot(100, &loop, &QEventLoop::quit);
                    loop.exec();
                    calls.push_back(-1);
                }
            });
        });
    ASSERT_TRUE(runToEnd(runner));
    EXPECT_EQ(calls, std::vector<int>({0, 1, -1, 2, 3, 4, 5}));
}

TEST_F(JobRunner, TheWindowThreadKeepsTakingEventsWhileJobsWork)
{
    rt::setWorkerCount(2);
    rt::OrderedRunner runner;
    for (int i = 0; i < 8; ++i)
        runner.add(1, [](const rt::OrderedRunner::Post &post) {
            std::this_thread::sleep_for(60ms);
            post([] {});
        });
    // The timer lives on the window thread and ticks only while its event loop turns. Eight jobs
    // of 60 ms on two workers take about 240 ms, room for some 48 ticks, so asking for 10 leaves
    // slack for a slow machine.
    QTimer ticks;
    int count = 0;
    QObject::connect(&ticks, &QTimer::timeout, [&] { ++count; });
    ticks.start(5);
    ASSERT_TRUE(runToEnd(runner));
    // Four rounds of 60 ms: a window thread held by the run would see no tick until the end.
    EXPECT_GE(count, 10);
}

TEST_F(JobRunner, ARunnerGoneBeforeItsJobsEndIsNotCalledBack)
{
    rt::setWorkerCount(2);
    // The gate and counters are shared pointers because the jobs hold them beyond the block in
    // which the runner lives.
    auto gate = std::make_shared<Gate>();
    auto calls = std::make_shared<std::atomic<int>>(0);
    auto ended = std::make_shared<std::atomic<int>>(0);
    {
        // The runner is destroyed while two jobs still stand at the closed gate, so its destructor
        // must not wait for them: the gate opens only after the block.
        rt::OrderedRunner runner;
        for (int i = 0; i < 5; ++i)
            runner.add(1, [gate, calls, ended](const rt::OrderedRunner::Post &post) {
                gate->pass();
                post([calls] { ++*calls; });
                ++*ended;
            });
        ASSERT_TRUE(QTest::qWaitFor([&] { return gate->waiting == 2; }, 5000));
    }
    gate->release();
    EXPECT_TRUE(rt::waitForPoolIdle(5000));
    // Gives a call posted by mistake the chance to arrive before the count is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(ended->load(), 2); // the two begun end; the queued three never start
    EXPECT_EQ(calls->load(), 0);
}

TEST_F(JobRunner, AClientAddingAFewAtATimeKeepsTheWorkersBusyBehindASlowFirstJob)
{
    rt::setWorkerCount(2);
    auto gate = std::make_shared<Gate>();
    auto ended = std::make_shared<std::atomic<int>>(0);
    rt::OrderedRunner runner;
    int added = 0;
    constexpr int total = 12;
    // Tops the queue up until one job waits or all twelve are added. It runs once by hand and then
    // after each jobEnded, which must therefore come even while the ended job's calls are held
    // back.
    auto addSome = [&] {
        while (added < total && runner.waiting() < 1) {
            const int i = added++;
            runner.add(1, [gate, ended, i](const rt::OrderedRunner::Post &post) {
                // Job 0 keeps one worker at the gate, so the other worker has to do the remaining
                // eleven alone.
                if (i == 0)
                    gate->pass();
                ++*ended;
                post([] {});
            });
        }
    };
    QObject::connect(&runner, &rt::OrderedRunner::jobEnded, addSome);
    addSome();
    // The first job holds its turn, and so every call; the others still all get worked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended->load() == total - 1; }, 10000));
    EXPECT_EQ(runner.delivered(), 0);
    gate->release();
    ASSERT_TRUE(runToEnd(runner));
    EXPECT_EQ(runner.delivered(), total);
}

// With 100 as the third argument both times, 10 and 300 simply add up to 310, while 10 and 100
// come to 160, 50 above their sum.
TEST(JobEstimate, FileAndPixelsAndTheWriter)
{
    EXPECT_EQ(rt::estimatedJobBytes(10, 300, 100), 310u);
    EXPECT_EQ(rt::estimatedJobBytes(10, 100, 100), 160u);
    rt::setWorkerCount(4);
    rt::setMemoryBudget(4000);
    // Four workers share 4000, so an unmeasured file counts as at least 1000; a file of 5000 is
    // above that share and counts in full.
    EXPECT_EQ(rt::unmeasuredJobBytes(10), 1000u);
    EXPECT_EQ(rt::unmeasuredJobBytes(5000), 5000u);
    // This test has no fixture to restore the settings, and a budget left set would override the
    // machine-based default that the next test reads.
    rt::setMemoryBudget(0);
    rt::setWorkerCount(0);
}

// A quarter of 512 MiB is 128, raised to the lower bound of 256; a quarter of 8192 is 2048, taken
// as it is; a quarter of 65536 is 16384, cut to 4096. A machine size of 0 gives 1024 MiB.
TEST(JobEstimate, DefaultBudgetIsAQuarterOfTheMachineWithinItsBounds)
{
    struct Case { std::uint64_t machine, budget; };
    const std::uint64_t mib = std::uint64_t(1) << 20;
    for (const Case c : {Case{0, 1024 * mib}, Case{512 * mib, 256 * mib}, Case{8192 * mib, 2048 * mib},
                         Case{65536 * mib, 4096 * mib}}) {
        rt::setMachineMemory(c.machine);
        EXPECT_EQ(rt::memoryBudget(), c.budget) << c.machine;
    }
    // A budget set by hand wins over the derived one and is not held to its bounds.
    rt::setMemoryBudget(77);
    EXPECT_EQ(rt::memoryBudget(), 77u);
    rt::setMemoryBudget(0);
    rt::setMachineMemory(0);
}

} // namespace
