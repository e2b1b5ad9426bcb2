#include "platform/runtime/jobrunner.h"

#include "platform/runtime/workpool.h"

#include <QPointer>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

namespace rt {

namespace {

constexpr std::uint64_t mostDefaultBudget = std::uint64_t(4) << 30;
constexpr std::uint64_t leastDefaultBudget = std::uint64_t(256) << 20;

std::atomic<std::uint64_t> budgetOverride{0};
std::atomic<std::uint64_t> machineMemory{0};

} // namespace

std::uint64_t memoryBudget()
{
    if (const std::uint64_t set = budgetOverride.load())
        return set;
    const std::uint64_t machine = machineMemory.load();
    if (machine == 0)
        return leastDefaultBudget * 4;
    return std::clamp(machine / 4, leastDefaultBudget, mostDefaultBudget);
}

void setMemoryBudget(std::uint64_t bytes)
{
    budgetOverride.store(bytes);
}

void setMachineMemory(std::uint64_t bytes)
{
    machineMemory.store(bytes);
}

std::uint64_t estimatedJobBytes(std::uint64_t fileBytes, std::uint64_t peakPixelBytes, std::uint64_t lastPixelBytes)
{
    return std::max(peakPixelBytes, lastPixelBytes + lastPixelBytes / 2) + fileBytes;
}

std::uint64_t unmeasuredJobBytes(std::uint64_t fileBytes)
{
    return std::max(fileBytes, memoryBudget() / std::uint64_t(workerCount()));
}

// What the runner and its workers share, under the mutex. Workers hold it by a shared pointer,
// so a job may end after the runner is gone; the runner pointer is cleared first.
struct OrderedRunner::State {
    enum class Phase { Queued, Running, Ended, Dropped };
    struct Job {
        Phase phase = Phase::Queued;
        std::uint64_t bytes = 0;
        Work work;
        std::deque<std::function<void()>> calls;
    };

    std::mutex mutex;
    OrderedRunner *runner = nullptr;
    int workers = 1;
    std::uint64_t budget = 0;
    std::vector<Job> jobs;
    int nextToStart = 0;
    int nextToDeliver = 0;
    int running = 0;
    std::uint64_t bytesRunning = 0;
    bool closed = false;
    bool deliveryPosted = false;
    Stats stats;

    // Asks the window thread for a delivery, once until it has come.
    void postDelivery(std::unique_lock<std::mutex> &)
    {
        if (deliveryPosted || !runner)
            return;
        deliveryPosted = true;
        QMetaObject::invokeMethod(runner, [r = runner] { r->deliver(); }, Qt::QueuedConnection);
    }

    // Starts queued jobs in order while workers and budget allow.
    void dispatch(std::unique_lock<std::mutex> &lock, const std::shared_ptr<State> &self)
    {
        std::vector<std::pair<int, Work>> starting;
        while (nextToStart < int(jobs.size())) {
            Job &job = jobs[size_t(nextToStart)];
            if (job.phase != Phase::Queued) {
                ++nextToStart;
                continue;
            }
            if (running >= workers || (running > 0 && bytesRunning + job.bytes > budget))
                break;
            job.phase = Phase::Running;
            ++running;
            bytesRunning += job.bytes;
            stats.mostJobsAtOnce = std::max(stats.mostJobsAtOnce, running);
            stats.mostBytesAtOnce = std::max(stats.mostBytesAtOnce, bytesRunning);
            starting.emplace_back(nextToStart, std::move(job.work));
            ++nextToStart;
        }
        lock.unlock();
        for (auto &started : starting)
            runOnPool([self, index = started.first, work = std::move(started.second)] { self->runJob(self, index, work); });
        lock.lock();
    }

    void runJob(const std::shared_ptr<State> &self, int index, const Work &work)
    {
        const Post post = [self, index](std::function<void()> call) {
            std::unique_lock<std::mutex> lock(self->mutex);
            Job &job = self->jobs[size_t(index)];
            if (job.phase == Phase::Dropped)
                return;
            job.calls.push_back(std::move(call));
            self->postDelivery(lock);
        };
        work(post);
        std::unique_lock<std::mutex> lock(mutex);
        Job &job = jobs[size_t(index)];
        if (job.phase == Phase::Running)
            job.phase = Phase::Ended;
        --running;
        bytesRunning -= job.bytes;
        dispatch(lock, self);
        postDelivery(lock);
        if (runner)
            QMetaObject::invokeMethod(runner, [r = runner] { emit r->jobEnded(); }, Qt::QueuedConnection);
    }
};

OrderedRunner::OrderedRunner(QObject *parent) : QObject(parent), state_(std::make_shared<State>())
{
    state_->runner = this;
    state_->workers = workerCount();
    state_->budget = memoryBudget();
}

OrderedRunner::~OrderedRunner()
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->runner = nullptr;
    for (State::Job &job : state_->jobs) {
        if (job.phase != State::Phase::Ended)
            job.phase = State::Phase::Dropped;
        job.work = nullptr;
        job.calls.clear();
    }
}

int OrderedRunner::add(std::uint64_t bytes, Work work)
{
    std::unique_lock<std::mutex> lock(state_->mutex);
    State::Job job;
    job.bytes = bytes;
    job.work = std::move(work);
    if (state_->closed)
        job.phase = State::Phase::Dropped;
    state_->jobs.push_back(std::move(job));
    const int index = int(state_->jobs.size()) - 1;
    state_->dispatch(lock, state_);
    return index;
}

int OrderedRunner::addCall(std::function<void()> call)
{
    std::unique_lock<std::mutex> lock(state_->mutex);
    State::Job job;
    job.phase = state_->closed ? State::Phase::Dropped : State::Phase::Ended;
    if (!state_->closed)
        job.calls.push_back(std::move(call));
    state_->jobs.push_back(std::move(job));
    state_->postDelivery(lock);
    return int(state_->jobs.size()) - 1;
}

void OrderedRunner::drop(int index)
{
    std::unique_lock<std::mutex> lock(state_->mutex);
    if (index < 0 || index >= int(state_->jobs.size()))
        return;
    State::Job &job = state_->jobs[size_t(index)];
    job.phase = State::Phase::Dropped;
    job.work = nullptr;
    job.calls.clear();
    state_->postDelivery(lock);
}

void OrderedRunner::close()
{
    std::unique_lock<std::mutex> lock(state_->mutex);
    state_->closed = true;
    state_->postDelivery(lock);
}

void OrderedRunner::stop()
{
    std::unique_lock<std::mutex> lock(state_->mutex);
    state_->closed = true;
    for (int i = state_->nextToDeliver; i < int(state_->jobs.size()); ++i) {
        State::Job &job = state_->jobs[size_t(i)];
        job.phase = State::Phase::Dropped;
        job.work = nullptr;
        job.calls.clear();
    }
    state_->postDelivery(lock);
}

int OrderedRunner::waiting() const
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    int count = 0;
    for (int i = state_->nextToStart; i < int(state_->jobs.size()); ++i)
        count += state_->jobs[size_t(i)].phase == State::Phase::Queued ? 1 : 0;
    return count;
}

int OrderedRunner::delivered() const
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->nextToDeliver;
}

OrderedRunner::Stats OrderedRunner::stats() const
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->stats;
}

void OrderedRunner::deliver()
{
    // A call may open a modal window, whose event loop brings the next delivery: that one waits
    // for this call, so the calls stay in order.
    if (delivering_)
        return;
    bool done = false;
    {
        std::unique_lock<std::mutex> lock(state_->mutex);
        // Cleared under the lock before looking: a delivery asked for while a call was in a
        // modal window was swallowed there, and is asked for again below.
        state_->deliveryPosted = false;
        while (state_->nextToDeliver < int(state_->jobs.size())) {
            State::Job &job = state_->jobs[size_t(state_->nextToDeliver)];
            if (!job.calls.empty()) {
                std::function<void()> call = std::move(job.calls.front());
                job.calls.pop_front();
                lock.unlock();
                // One call a delivery: the event loop runs between results.
                QPointer<OrderedRunner> alive(this);
                delivering_ = true;
                call();
                if (!alive)
                    return;
                delivering_ = false;
                lock.lock();
                state_->postDelivery(lock);
                return;
            }
            if (job.phase != State::Phase::Ended && job.phase != State::Phase::Dropped)
                break;
            ++state_->nextToDeliver;
        }
        done = state_->closed && state_->running == 0 && state_->nextToDeliver == int(state_->jobs.size());
    }
    if (done && !finishedSent_) {
        finishedSent_ = true;
        emit finished();
    }
}

} // namespace rt
