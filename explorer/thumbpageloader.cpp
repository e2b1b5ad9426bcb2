#include "explorer/thumbpageloader.h"

#include "engine/imagefiles.h"
#include "platform/imaging/codecs/jpeg.h"
#include "platform/imaging/source.h"

#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <mutex>

std::uint64_t thumbJobBytes(int width, int height, int boxWidth, int boxHeight)
{
    int tw = 0, th = 0;
    CALCNEWDIMS(width, height, boxWidth, boxHeight, tw, th);
    tw = std::max(tw, 1);
    th = std::max(th, 1);
    // A JPEG is read at 1/8, 1/4 or 1/2 when that still covers the thumbnail; the other readers
    // shrink by a whole factor at least as large, so the JPEG's factor bounds them all.
    int factor = 1;
    while (factor < 8 && width / (factor * 2) >= tw && height / (factor * 2) >= th)
        factor *= 2;
    const std::uint64_t readWidth = std::uint64_t((width + factor - 1) / factor);
    const std::uint64_t readHeight = std::uint64_t((height + factor - 1) / factor);
    return (readWidth * readHeight + std::uint64_t(tw) * std::uint64_t(th)) * 3;
}

std::uint64_t storedThumbJobBytes(const QByteArray &stored, int boxWidth, int boxHeight)
{
    img::Source source = img::ISOpenMemorySource(stored);
    int width = 0, height = 0, bits = 0;
    const std::uint64_t bytes = std::uint64_t(stored.size());
    if (!img::ISGetJPGDims(source, width, height, bits) || width <= 0 || height <= 0)
        return bytes;
    int tw = 0, th = 0;
    CALCNEWDIMS(width, height, boxWidth, boxHeight, tw, th);
    return bytes + (std::uint64_t(width) * std::uint64_t(height) + std::uint64_t(tw) * std::uint64_t(th)) * 3;
}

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

void ThumbPageLoader::dropQueued(const std::function<bool(int row)> &keep)
{
    for (auto it = pending_.begin(); it != pending_.end();) {
        Queued &queued = it->second;
        if (keep(it->first) || !jobs_.drop(queued.ticket)) {
            ++it;
            continue;
        }
        if (!queued.running->decode.isNull())
            cache_.put(queued.job.key, std::move(queued.running->decode));
        it = pending_.erase(it);
    }
}

void ThumbPageLoader::restart(bool newRows)
{
    ++generation_;
    share_->generation = generation_;
    if (newRows)
        jobs_.dropAll();
    else
        dropQueued([](int) { return false; });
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
    // Rows off the page hold no place in the queue: the workers and the budget go to the rows
    // shown, and to the program's other work.
    dropQueued([first, last](int row) { return row >= first && row <= last; });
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
    jobs_.dropAll();
    pending_.clear();
    cache_.clear();
}

void ThumbPageLoader::submit(int row, ThumbJob job, ThumbLoader loader, std::uint64_t bytes)
{
    if (stopped_ || isPending(row))
        return;
    auto running = std::make_shared<ThumbJob>(job);
    running->decode = cache_.take(job.key);
    job.decode = {};
    std::shared_ptr<Share> share = share_;
    const quint64 g = generation_;
    const std::uint64_t ticket = jobs_.add(bytes, [share, row, g, loader, running] {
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
    pending_.emplace(row, Queued{std::move(job), std::move(loader), bytes, ticket, std::move(running)});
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
        // Begun just as the page went elsewhere; the page came back meanwhile.
        if (share_->wanted(row, generation_))
            submit(row, std::move(queued.job), std::move(queued.loader), queued.bytes);
        return;
    }
    if (result.decoded)
        ++decodes_;
    emit rowLoaded(row, result);
}
