// A gate for the loads of a thumbnail grid's rows: a test holds the rows it names (or all) on
// their workers until it releases them, and sees which keys the workers were given.
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <mutex>

// Holds the loads of the keys it is told to hold (all when holdAll) until released, and records
// every key the workers load.
struct RowGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool holdAll = false;
    QStringList held;
    QStringList calls;

    void pass(const QString &key)
    {
        std::unique_lock<std::mutex> lock(mutex);
        calls << key;
        changed.notify_all();
        changed.wait(lock, [&] { return !holdAll && !held.contains(key); });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        holdAll = false;
        held.clear();
        changed.notify_all();
    }
    bool waitForCalls(int n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return calls.size() >= n; });
    }
    QStringList seen()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
};
