#include "explorer/thumbpageloader.h"

#include "platform/runtime/workpool.h"

#include <QMetaObject>

#include <atomic>
#include <mutex>

// What the loader shares with its queued jobs. A job that starts for a row no longer wanted
// (another generation, or off the page shown) does nothing; one that ends after the loader went
// posts nothing.
struct ThumbPageLoader::Share {
    std::mutex mutex;
    ThumbPageLoader *loader = nullptr; // cleared under the mutex when the loader stops
    std::atomic<quint64> generation{0};
    std::atomic<int> first{1};
    std::atomic<int> last{0};

    bool wanted(int row, quint64 g) const
    {
        return generation.load() == g && row >= first.load() && row <= last.load();
    }
};

ThumbPageLoader::ThumbPageLoader() : share_(std::make_shared<Share>())
{
    share_->loader = this;
}

ThumbPageLoader::~ThumbPageLoader()
{
    stop();
}

void ThumbPageLoader::restart(bool newRows)
{
    ++generation_;
    share_->generation = generation_;
    pending_.clear();
    if (newRows)
        cache_.clear();
}

void ThumbPageLoader::setPage(int first, int last)
{
    // Emptied first, so that a job never sees the new first row with the old last one.
    share_->last = -1;
    share_->first = first;
    share_->last = last;
}

void ThumbPageLoader::stop()
{
    if (stopped_)
        return;
    stopped_ = true;
    ++generation_;
    share_->generation = generation_;
    {
        std::lock_guard<std::mutex> lock(share_->mutex);
        share_->loader = nullptr;
    }
    pending_.clear();
    cache_.clear();
}

void ThumbPageLoader::submit(int row, ThumbJob job, ThumbLoader loader)
{
    if (stopped_ || isPending(row))
        return;
    auto running = std::make_shared<ThumbJob>(job);
    running->decode = cache_.take(job.key);
    job.decode = {};
    pending_.emplace(row, Queued{std::move(job), loader});
    std::shared_ptr<Share> share = share_;
    const quint64 g = generation_;
    rt::runOnPool([share, row, g, loader = std::move(loader), running] {
        auto result = std::make_shared<ThumbResult>();
        const bool done = share->wanted(row, g);
        if (done)
            *result = loader(*running);
        else
            result->decode = std::move(running->decode);
        std::lock_guard<std::mutex> lock(share->mutex);
        // Posted to the loader itself: should it be destroyed before the call is delivered, Qt
        // drops the call with it.
        if (ThumbPageLoader *to = share->loader)
            QMetaObject::invokeMethod(
                to, [to, row, g, done, result] { to->arrived(row, g, done, *result); }, Qt::QueuedConnection);
    });
}

void ThumbPageLoader::arrived(int row, quint64 generation, bool done, ThumbResult &result)
{
    if (stopped_ || generation != generation_)
        return;
    auto it = pending_.find(row);
    if (it == pending_.end())
        return;
    Queued queued = std::move(it->second);
    pending_.erase(it);
    if (!result.decode.isNull())
        cache_.put(queued.job.key, std::move(result.decode));
    if (!done) {
        // Dropped while the page was elsewhere; the page came back meanwhile.
        if (share_->wanted(row, generation_))
            submit(row, std::move(queued.job), std::move(queued.loader));
        return;
    }
    if (result.decoded)
        ++decodes_;
    emit rowLoaded(row, result);
}
