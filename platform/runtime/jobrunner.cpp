#include "platform/runtime/jobrunner.h"

#include "platform/runtime/workpool.h"

#include <QPointer>

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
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

namespace {

// The one schedule of the program's jobs. Jobs wait in the order they were added, whoever added
// them, and the first waiting one starts as soon as a worker is free and its estimate fits beside
// the bytes in work; the ones behind it wait for it, so a large job is never passed over for ever.
// It is never destroyed: pool threads may end jobs while the program's statics go.
class Scheduler {
public:
    using Task = std::function<void()>;

    static Scheduler &instance()
    {
        static Scheduler *const one = new Scheduler;
        return *one;
    }

    std::uint64_t newGroup() { return nextGroup_.fetch_add(1); }

    std::uint64_t add(std::uint64_t group, std::uint64_t bytes, Task task)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        const std::uint64_t ticket = nextTicket_++;
        waiting_.emplace(ticket, Entry{group, bytes, std::move(task)});
        dispatch(lock);
        return ticket;
    }

    bool drop(std::uint64_t group, std::uint64_t ticket)
    {
        Task gone; // destroyed after the lock: a task may own what owns a lock
        std::unique_lock<std::mutex> lock(mutex_);
        const auto it = waiting_.find(ticket);
        if (it == waiting_.end() || it->second.group != group)
            return false;
        gone = std::move(it->second.task);
        waiting_.erase(it);
        // The first waiting job may have been what held the others back.
        dispatch(lock);
        return true;
    }

    void dropGroup(std::uint64_t group)
    {
        std::vector<Task> gone;
        std::unique_lock<std::mutex> lock(mutex_);
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            if (it->second.group == group) {
                gone.push_back(std::move(it->second.task));
                it = waiting_.erase(it);
            } else {
                ++it;
            }
        }
        dispatch(lock);
    }

    int waiting(std::uint64_t group) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return int(std::count_if(waiting_.begin(), waiting_.end(),
                                 [group](const auto &entry) { return entry.second.group == group; }));
    }

    JobLoad load() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return {running_, bytes_, int(waiting_.size())};
    }

private:
    struct Entry {
        std::uint64_t group = 0;
        std::uint64_t bytes = 0;
        Task task;
    };

    // Hands the waiting jobs in order to the pool while workers and budget allow. Called with the
    // lock held; the pool is given the jobs after it is let go.
    void dispatch(std::unique_lock<std::mutex> &lock)
    {
        std::vector<Entry> starting;
        const int workers = workerCount();
        const std::uint64_t budget = memoryBudget();
        while (!waiting_.empty()) {
            const auto first = waiting_.begin();
            const std::uint64_t bytes = first->second.bytes;
            if (running_ >= workers || (running_ > 0 && bytes_ + bytes > budget))
                break;
            ++running_;
            bytes_ += bytes;
            starting.push_back(std::move(first->second));
            waiting_.erase(first);
        }
        if (starting.empty())
            return;
        lock.unlock();
        for (Entry &entry : starting)
            runOnPool([this, bytes = entry.bytes, task = std::move(entry.task)]() mutable {
                task();
                task = nullptr; // what the job holds is freed before its bytes are given back
                ended(bytes);
            });
        lock.lock();
    }

    void ended(std::uint64_t bytes)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        --running_;
        bytes_ -= bytes;
        dispatch(lock);
    }

    mutable std::mutex mutex_;
    std::map<std::uint64_t, Entry> waiting_; // by ticket: the order they were added in
    std::uint64_t nextTicket_ = 1;
    std::atomic<std::uint64_t> nextGroup_{1};
    int running_ = 0;
    std::uint64_t bytes_ = 0;
};

} // namespace

JobLoad jobLoad()
{
    return Scheduler::instance().load();
}

UnorderedJobs::UnorderedJobs() : group_(Scheduler::instance().newGroup()) {}

UnorderedJobs::~UnorderedJobs()
{
    dropAll();
}

std::uint64_t UnorderedJobs::add(std::uint64_t bytes, Task task)
{
    return Scheduler::instance().add(group_, bytes, std::move(task));
}

bool UnorderedJobs::drop(std::uint64_t ticket)
{
    return Scheduler::instance().drop(group_, ticket);
}

void UnorderedJobs::dropAll()
{
    Scheduler::instance().dropGroup(group_);
}

int UnorderedJobs::waiting() const
{
    return Scheduler::instance().waiting(group_);
}

// What the runner and its workers share, under the mutex. Workers hold it by a shared pointer,
// so a job may end after the runner is gone; the runner pointer is cleared first. The mutex is
// taken before the scheduler's, never after it.
struct OrderedRunner::State {
    enum class Phase { Queued, Running, Ended, Dropped };
    struct Job {
        Phase phase = Phase::Queued;
        std::uint64_t bytes = 0;
        std::uint64_t ticket = 0;
        Work work;
        std::deque<std::function<void()>> calls;
    };

    std::mutex mutex;
    OrderedRunner *runner = nullptr;
    std::uint64_t group = Scheduler::instance().newGroup();
    std::vector<Job> jobs;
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

    // No call of the job is made any more, and it leaves the schedule if it has not begun.
    void dropJob(Job &job)
    {
        if (job.phase == Phase::Queued)
            Scheduler::instance().drop(group, job.ticket);
        job.phase = Phase::Dropped;
        job.work = nullptr;
        job.calls.clear();
    }

    void runJob(const std::shared_ptr<State> &self, int index)
    {
        Work work;
        std::uint64_t bytes = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            Job &job = jobs[size_t(index)];
            // Dropped between leaving the schedule and reaching its worker.
            if (job.phase != Phase::Queued)
                return;
            job.phase = Phase::Running;
            work = std::move(job.work);
            bytes = job.bytes;
            ++running;
            bytesRunning += bytes;
            stats.mostJobsAtOnce = std::max(stats.mostJobsAtOnce, running);
            stats.mostBytesAtOnce = std::max(stats.mostBytesAtOnce, bytesRunning);
        }
        const Post post = [self, index](std::function<void()> call) {
            std::unique_lock<std::mutex> lock(self->mutex);
            Job &job = self->jobs[size_t(index)];
            if (job.phase == Phase::Dropped)
                return;
            job.calls.push_back(std::move(call));
            self->postDelivery(lock);
        };
        work(post);
        work = nullptr;
        std::unique_lock<std::mutex> lock(mutex);
        Job &job = jobs[size_t(index)];
        if (job.phase == Phase::Running)
            job.phase = Phase::Ended;
        --running;
        bytesRunning -= bytes;
        postDelivery(lock);
        if (runner)
            QMetaObject::invokeMethod(runner, [r = runner] { emit r->jobEnded(); }, Qt::QueuedConnection);
    }
};

OrderedRunner::OrderedRunner(QObject *parent) : QObject(parent), state_(std::make_shared<State>())
{
    state_->runner = this;
}

OrderedRunner::~OrderedRunner()
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->runner = nullptr;
    for (State::Job &job : state_->jobs)
        state_->dropJob(job);
}

int OrderedRunner::add(std::uint64_t bytes, Work work)
{
    std::unique_lock<std::mutex> lock(state_->mutex);
    State::Job job;
    job.bytes = bytes;
    if (state_->closed)
        job.phase = State::Phase::Dropped;
    else
        job.work = std::move(work);
    state_->jobs.push_back(std::move(job));
    const int index = int(state_->jobs.size()) - 1;
    if (!state_->closed) {
        // The job cannot begin before its ticket is kept: its worker waits for this lock.
        state_->jobs[size_t(index)].ticket = Scheduler::instance().add(
            state_->group, bytes, [self = state_, index] { self->runJob(self, index); });
    }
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
    state_->dropJob(state_->jobs[size_t(index)]);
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
    for (int i = state_->nextToDeliver; i < int(state_->jobs.size()); ++i)
        state_->dropJob(state_->jobs[size_t(i)]);
    state_->postDelivery(lock);
}

int OrderedRunner::waiting() const
{
    return Scheduler::instance().waiting(state_->group);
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
