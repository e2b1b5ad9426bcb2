// The program's one schedule of pool work: the ordered runners and the unordered jobs (a grid's
// rows) share the workers and the memory budget, start in the order they were added, so none is
// passed over for ever, and a queued job that is dropped never runs. Jobs wait at gates the test
// opens one by one; what the schedule holds is read from it, never from timing.
#include "platform/runtime/jobrunner.h"
#include "platform/runtime/workpool.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// One gate per job name: a job records that it began and waits until its gate is opened.
struct Gates {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<int, bool> open;
    std::vector<int> begun;

    void pass(int job)
    {
        std::unique_lock<std::mutex> lock(mutex);
        begun.push_back(job);
        changed.notify_all();
        changed.wait(lock, [&] { return open[job]; });
    }
    void release(int job)
    {
        std::lock_guard<std::mutex> lock(mutex);
        open[job] = true;
        changed.notify_all();
    }
    void releaseAll()
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (int job : begun)
            open[job] = true;
        for (auto &gate : open)
            gate.second = true;
        changed.notify_all();
    }
    std::vector<int> seen()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return begun;
    }
    // The jobs begun so far, in name order: jobs handed out together reach their gates in any order.
    std::vector<int> begunSoFar()
    {
        std::vector<int> names = seen();
        std::sort(names.begin(), names.end());
        return names;
    }
};

class JobSchedule : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::setWorkerCount(8);
        rt::setMemoryBudget(100);
    }
    void TearDown() override
    {
        gates->releaseAll();
        EXPECT_TRUE(rt::waitForPoolIdle(20000));
        QCoreApplication::processEvents();
        rt::setWorkerCount(0);
        rt::setMemoryBudget(0);
    }

    rt::OrderedRunner::Work runnerJob(int name)
    {
        return [g = gates, name](const rt::OrderedRunner::Post &) { g->pass(name); };
    }
    rt::UnorderedJobs::Task unorderedJob(int name)
    {
        return [g = gates, name] { g->pass(name); };
    }

    // Waits until `begun` jobs have reached their gates so far, `running` of them are in work and
    // `waiting` are left in the queue: nothing else can start before another gate opens.
    bool settled(size_t begun, int running, int waiting)
    {
        return QTest::qWaitFor(
            [&] {
                const rt::JobLoad load = rt::jobLoad();
                return gates->seen().size() == begun && load.running == running && load.waiting == waiting;
            },
            10000);
    }
    static void expectLoad(int running, std::uint64_t bytes)
    {
        const rt::JobLoad load = rt::jobLoad();
        EXPECT_EQ(load.running, running);
        EXPECT_EQ(load.bytes, bytes);
    }

    std::shared_ptr<Gates> gates = std::make_shared<Gates>();
};

} // namespace

TEST_F(JobSchedule, TheBudgetBoundsTheBytesOfARunnerAndUnorderedJobsTogether)
{
    rt::OrderedRunner runner;
    rt::UnorderedJobs grid;
    runner.add(40, runnerJob(1));
    grid.add(40, unorderedJob(2));
    runner.add(40, runnerJob(3));
    grid.add(40, unorderedJob(4));
    grid.add(10, unorderedJob(5)); // would fit beside 1 and 2, but waits its turn behind 3

    ASSERT_TRUE(settled(2, 2, 3));
    EXPECT_EQ(gates->begunSoFar(), (std::vector<int>{1, 2}));
    expectLoad(2, 80);
    EXPECT_EQ(runner.waiting(), 1);
    EXPECT_EQ(grid.waiting(), 2);

    gates->release(1);
    ASSERT_TRUE(settled(3, 2, 2)); // 3 takes 1's room; 4 does not fit beside 2 and 3
    EXPECT_EQ(gates->begunSoFar(), (std::vector<int>{1, 2, 3}));
    expectLoad(2, 80);

    gates->release(2);
    ASSERT_TRUE(settled(5, 3, 0));
    expectLoad(3, 90);
    EXPECT_EQ(gates->begunSoFar(), (std::vector<int>{1, 2, 3, 4, 5}));

    gates->releaseAll();
    bool finished = false;
    QObject::connect(&runner, &rt::OrderedRunner::finished, [&] { finished = true; });
    runner.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 10000));
    EXPECT_LE(runner.stats().mostBytesAtOnce, 80u);
}

TEST_F(JobSchedule, ALargeJobIsNotPassedOverByAGridThatKeepsPaging)
{
    rt::setWorkerCount(4);
    rt::OrderedRunner batch;
    rt::UnorderedJobs grid;
    for (int row = 1; row <= 3; ++row)
        grid.add(30, unorderedJob(row));
    batch.add(150, runnerJob(100)); // larger than the budget: it waits to run alone
    ASSERT_TRUE(settled(3, 3, 1));
    EXPECT_EQ(gates->begunSoFar(), (std::vector<int>{1, 2, 3}));
    // The grid pages on: its new rows would fit as the old ones end, but come after the run's job.
    grid.add(30, unorderedJob(4));
    grid.add(30, unorderedJob(5));
    gates->release(1);
    gates->release(2);
    ASSERT_TRUE(settled(3, 1, 3));
    expectLoad(1, 30);
    gates->release(3);
    ASSERT_TRUE(settled(4, 1, 2));
    EXPECT_EQ(gates->seen().back(), 100);
    expectLoad(1, 150);
    gates->release(100);
    ASSERT_TRUE(settled(6, 2, 0));
    expectLoad(2, 60);
    EXPECT_EQ(gates->begunSoFar(), (std::vector<int>{1, 2, 3, 4, 5, 100}));
}

TEST_F(JobSchedule, AQueuedJobDroppedNeverRuns)
{
    rt::setWorkerCount(1);
    rt::UnorderedJobs jobs;
    const std::uint64_t first = jobs.add(1, unorderedJob(1));
    const std::uint64_t second = jobs.add(1, unorderedJob(2));
    jobs.add(1, unorderedJob(3));
    jobs.add(1, unorderedJob(4));
    ASSERT_TRUE(settled(1, 1, 3));

    EXPECT_FALSE(jobs.drop(first)); // begun: it runs to its end
    EXPECT_TRUE(jobs.drop(second));
    EXPECT_FALSE(jobs.drop(second));
    EXPECT_EQ(jobs.waiting(), 2);
    {
        rt::UnorderedJobs other; // another set's ticket is not this one's to drop
        EXPECT_FALSE(other.drop(first + 2));
        other.add(1, unorderedJob(9));
    } // and its queued job goes with it
    EXPECT_EQ(jobs.waiting(), 2);
    EXPECT_EQ(rt::jobLoad().waiting, 2);

    jobs.dropAll();
    EXPECT_EQ(jobs.waiting(), 0);
    EXPECT_EQ(rt::jobLoad().waiting, 0);
    gates->releaseAll();
    ASSERT_TRUE(rt::waitForPoolIdle(10000));
    EXPECT_EQ(gates->seen(), std::vector<int>{1});
    expectLoad(0, 0);
}

TEST_F(JobSchedule, DroppingTheJobThatHeldTheQueueLetsTheOthersStart)
{
    struct Case { const char *what; bool dropRunner; };
    for (const Case c : {Case{"an unordered job", false}, Case{"a runner's job", true}}) {
        gates = std::make_shared<Gates>();
        rt::OrderedRunner runner;
        rt::UnorderedJobs grid;
        grid.add(60, unorderedJob(1));
        std::uint64_t ticket = 0;
        int index = -1;
        if (c.dropRunner)
            index = runner.add(60, runnerJob(2));
        else
            ticket = grid.add(60, unorderedJob(2));
        grid.add(30, unorderedJob(3)); // fits beside 1, waits behind 2
        ASSERT_TRUE(settled(1, 1, 2)) << c.what;
        if (c.dropRunner)
            runner.drop(index);
        else
            EXPECT_TRUE(grid.drop(ticket));
        ASSERT_TRUE(settled(2, 2, 0)) << c.what;
        expectLoad(2, 90);
        EXPECT_EQ(gates->seen(), (std::vector<int>{1, 3})) << c.what;
        gates->releaseAll();
        ASSERT_TRUE(rt::waitForPoolIdle(10000));
        runner.stop();
        QCoreApplication::processEvents();
    }
}
