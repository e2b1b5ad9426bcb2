// The program's one way to run work on the worker pool within its memory budget. Every job is
// given an estimate of the memory it holds; all jobs of the program together, whoever added them,
// run as many at once as there are workers and their estimates fit the one budget, and they start
// in the order they were added, so a run whose next job is large is never passed over for ever by
// a stream of small ones. Two ways in:
// - the ordered job runner (long work: a batch run, adding images, web pages), whose jobs hand
//   back calls made on the window thread in the order the jobs were added. The window thread
//   never waits: each result comes as a queued call, and between results it is back in the event
//   loop, painting and taking input;
// - a set of unordered jobs (the rows of a thumbnail grid's page), each of which brings its own
//   result back, so that a slow file holds back no other; queued ones can be dropped.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

namespace rt {

// The memory all jobs of the program may hold at once, by their estimates. By default a quarter of
// the machine's memory (see setMachineMemory), between 256 MiB and 4 GiB: fifteen camera-sized
// pictures turned a quarter at once.
std::uint64_t memoryBudget();
// For tests and benchmarks; 0 goes back to the default.
void setMemoryBudget(std::uint64_t bytes);
// The machine's physical memory, told once at start by whoever can ask the system; until then
// the default budget is 1 GiB.
void setMachineMemory(std::uint64_t bytes);

// The one memory estimate of a job that reads a file whole and works on its pixels: the file's
// bytes, the most pixel bytes it holds at once, and the writer's buffers (palette indices, the
// encoded file), which stay below half the last image.
std::uint64_t estimatedJobBytes(std::uint64_t fileBytes, std::uint64_t peakPixelBytes,
                                std::uint64_t lastPixelBytes);
// A job whose picture size cannot be read beforehand: it is given a worker's share of the budget,
// at least its file.
std::uint64_t unmeasuredJobBytes(std::uint64_t fileBytes);

// What the jobs of the whole program hold at this moment: those handed to a worker, their
// estimated bytes, and those waiting for a worker or for room in the budget.
struct JobLoad {
    int running = 0;
    std::uint64_t bytes = 0;
    int waiting = 0;
};
JobLoad jobLoad();

// Jobs that need no order among them, on the program's one schedule.
class UnorderedJobs {
public:
    // Runs on a worker thread. It must own (copy) everything it reads and bring its result back
    // itself: the set and its owner may be gone before it ends.
    using Task = std::function<void()>;

    UnorderedJobs();
    // Drops the jobs not begun; those begun run to their end.
    ~UnorderedJobs();
    UnorderedJobs(const UnorderedJobs &) = delete;
    UnorderedJobs &operator=(const UnorderedJobs &) = delete;

    // Queues a job of the estimated size behind every job of the program added before it; answers
    // the ticket that drops it.
    std::uint64_t add(std::uint64_t bytes, Task task);
    // True when the job had not begun: it never will, and its task is gone. False when it has
    // begun (or was no job of this set).
    bool drop(std::uint64_t ticket);
    // Drops every job not begun.
    void dropAll();
    // Jobs of this set that have not been handed to a worker yet.
    int waiting() const;

private:
    std::uint64_t group_;
};

class OrderedRunner : public QObject {
    Q_OBJECT
public:
    // Hands a call to the window thread, made in the job's turn: after every call of the jobs
    // added before it, and before the job's own later calls.
    using Post = std::function<void(std::function<void()> call)>;
    // Runs on a worker thread. It must own (copy) everything it reads: the runner and its owner
    // may be gone before it ends.
    using Work = std::function<void(const Post &post)>;

    struct Stats {
        int mostJobsAtOnce = 0;            // of this runner's own
        std::uint64_t mostBytesAtOnce = 0; // estimated, of this runner's own
    };

    // Its jobs share the workers (workerCount()) and the budget (memoryBudget()) with every other
    // job of the program.
    explicit OrderedRunner(QObject *parent = nullptr);
    // Drops the queued jobs; jobs already begun run to their end and their calls are dropped.
    ~OrderedRunner() override;

    // Appends a job of the estimated size; it starts in its turn among the program's jobs, as soon
    // as a worker is free and the budget allows (a job larger than the budget runs alone).
    // Answers its number: 0, 1, 2...
    int add(std::uint64_t bytes, Work work);
    // Appends a job with nothing to do off the window thread: call is made in its turn.
    int addCall(std::function<void()> call);
    // A queued job is not started; a begun one ends, but none of its calls is made any more.
    void drop(int job);
    // No more jobs come: finished() follows the last call.
    void close();
    // Drops every job not begun and every call not yet made; finished() follows once the jobs
    // begun have ended.
    void stop();

    // Jobs added that wait for a worker or for room in the budget.
    int waiting() const;
    // Jobs whose calls have all been made (or were dropped), counted from the first.
    int delivered() const;
    Stats stats() const;

signals:
    // Every job ended and every call made (once close() or stop() was called).
    void finished();
    // A job has ended, whether or not its turn has come: a client that adds jobs a few at a time
    // adds more, so the workers never wait behind an early job that takes long.
    void jobEnded();

private:
    struct State;
    void deliver();

    std::shared_ptr<State> state_;
    bool delivering_ = false;
    bool finishedSent_ = false;
};

} // namespace rt
