// The thumbnail grid's loading machinery, apart from its widgets: it queues one job per row on the
// program's one schedule of pool work (rt::UnorderedJobs, beside the long runs and within the same
// memory budget), drops work for a page, folder or box no longer shown, keeps the decodes larger than
// a thumbnail in a bounded cache, and hands each finished row back on the window thread through
// rowLoaded. It is given plain data only (a row's key, stored thumbnail and sizes) and knows no
// grid: the workers reach it through a share that it cuts when it goes, so a job that ends after
// the loader (and so the grid that owns it) is gone posts nothing.
#pragma once

#include "explorer/decodecache.h"
#include "platform/imaging/rgbimage.h"
#include "platform/runtime/jobrunner.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

// What a worker gets to build one row's thumbnail: copies only, it touches no grid state.
struct ThumbJob {
    QString key;
    QByteArray stored; // the row's stored thumbnail, for grids that show those
    int boxWidth = 0;
    int boxHeight = 0;
    int width = 0; // the file's own size when known from an earlier decode
    int height = 0;
    img::RgbImage decode; // an earlier decode from the cache, none when there was none
};

struct ThumbResult {
    img::RgbImage thumbnail;
    int thumbWidth = 0;
    int thumbHeight = 0;
    int width = 0;
    int height = 0;
    img::RgbImage decode; // a decode worth caching (larger than the thumbnail), or none
    bool decoded = false; // a file or stored thumbnail was decoded (not only shrunk again)
};

// Runs on a worker: it must keep no reference to a window, which may be gone before it runs.
using ThumbLoader = std::function<ThumbResult(const ThumbJob &)>;

// The memory a row's job holds at most when it reads a picture of width x height to fit the box:
// the picture read at the scale the thumbnail road uses (a JPEG's DCT scale, a whole factor for
// the others) and the thumbnail.
std::uint64_t thumbJobBytes(int width, int height, int boxWidth, int boxHeight);
// The same for a stored thumbnail (a JPEG in memory), which is decoded whole: its bytes, its
// picture (from its header) and the thumbnail; its bytes alone when the header cannot be read.
std::uint64_t storedThumbJobBytes(const QByteArray &stored, int boxWidth, int boxHeight);

class ThumbPageLoader : public QObject {
    Q_OBJECT
public:
    ThumbPageLoader();
    ~ThumbPageLoader() override;
    ThumbPageLoader(const ThumbPageLoader &) = delete;
    ThumbPageLoader &operator=(const ThumbPageLoader &) = delete;

    // Drops every job queued so far: what they bring back is no longer wanted. With newRows the
    // cached decodes go too (the files may have changed since).
    void restart(bool newRows);
    // The rows (1-based) the page shows: the queued jobs of other rows are dropped, and one that
    // has already left the queue does nothing.
    void setPage(int first, int last);
    // Queues row's job of the estimated bytes unless one is queued for it already. The cached
    // decode of job.key travels with the job and comes back with its result (or to the cache when
    // the job is dropped before it begins).
    void submit(int row, ThumbJob job, ThumbLoader loader, std::uint64_t bytes);
    bool isPending(int row) const { return pending_.count(row) != 0; }
    // Drops everything and takes no result from now on.
    void stop();

    const DecodeCache &cache() const { return cache_; }
    // How many files (or stored thumbnails) the jobs decoded so far.
    int decodeCount() const { return decodes_; }

signals:
    // A row of the current rows and box has its thumbnail (none when the file could not be
    // read). Delivered on the window thread; the receiver may take what result holds.
    void rowLoaded(int row, ThumbResult &result);

private:
    struct Share;
    struct Queued {
        ThumbJob job; // without its decode, which travels with the running job
        ThumbLoader loader;
        std::uint64_t bytes = 0;
        std::uint64_t ticket = 0;
        std::shared_ptr<ThumbJob> running; // what the worker gets, its decode included
    };
    void arrived(int row, quint64 generation, bool done, ThumbResult &result);
    // Takes the queued jobs that have not begun off the schedule, their decodes back to the cache;
    // keep(row) says which stay.
    void dropQueued(const std::function<bool(int row)> &keep);

    std::shared_ptr<Share> share_;
    quint64 generation_ = 0;
    bool stopped_ = false;
    std::unordered_map<int, Queued> pending_; // rows queued or being loaded for this generation
    DecodeCache cache_;
    int decodes_ = 0;
    rt::UnorderedJobs jobs_; // the rows' jobs on the program's schedule
};
