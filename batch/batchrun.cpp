#include "batch/batchrun.h"

#include "batch/batchprogresswin.h"
#include "batch/batchrunfile.h"
#include "batch/memoryuse.h"
#include "engine/actions.h"
#include "engine/imagefiles.h"
#include "engine/naming.h"
#include "engine/previewft.h"
#include "foundation/messages.h"
#include "platform/runtime/workpool.h"
#include "platform/system/fileidentity.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace {

const QString notReplaced = QStringLiteral(" - Final file exist and will not be replaced");

constexpr std::uint64_t mostDefaultBudget = std::uint64_t(4) << 30;
constexpr std::uint64_t leastDefaultBudget = std::uint64_t(256) << 20;

std::atomic<std::uint64_t> budgetOverride{0};
BatchRunStats lastStats;

QString withFinalSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QDir::separator();
}

// The last place in the list of each source file, by its real path, so a result that would
// land on a source still to be read (or the one in hand) is recognised whatever the spelling.
QHash<QString, qsizetype> lastPlaceOfSources(const rt::Value &sources)
{
    QHash<QString, qsizetype> places;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const QString real = sys::canonicalPath(sources.at(i).toString());
        if (!real.isEmpty())
            places.insert(real, i);
    }
    return places;
}

// One name for a file however its path is spelt: the real path, or for a file not there yet the
// real folder and the name. Two files of a run that share a key must not be worked at once when
// one of them writes it.
QString fileKey(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    const QString real = sys::canonicalPath(path);
    if (!real.isEmpty())
        return real;
    const QString folder = sys::canonicalPath(info.absolutePath());
    return (folder.isEmpty() ? QDir::cleanPath(info.absolutePath()) : folder) + QLatin1Char('/') + info.fileName();
}

// Files every command list reads besides the source (overlay pictures).
QStringList commandReadKeys(const rt::Value &commands)
{
    QStringList keys;
    for (qsizetype c = 0; c < commands.size(); ++c) {
        const rt::Value command = commands.at(c);
        if (command.at(0).toInt() != Action::OverlayImage || !commandFitsLayout(command))
            continue;
        keys << fileKey(ActionValues(command).text(OverlayImageValue::File));
    }
    return keys;
}

// What a worker hands back, guarded by the mutex; shared so that a worker may finish its last
// step after the window thread has moved on.
struct Slot {
    bool previewReady = false;
    bool done = false;
    img::RgbImage preview;
    BatchFileOutcome outcome;
};

struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    unsigned long long version = 0; // bumped on every report
    std::vector<Slot> files;
    int inFlight = 0;
    std::uint64_t bytesInFlight = 0;
};

// The run on the window thread: it decides each file in source order (name, overwrite rule,
// question), hands the work to the pool within the worker and memory limits, and shows what
// comes back in source order.
class Scheduler {
public:
    Scheduler(QWidget *owner, BATCHPROGRESSWIN &window, const rt::Value &sourceFiles, long long format,
              const QString &folder, long long naming, const QString &prefix, const QString &suffix,
              long long overwrite, long long jpegQuality, long long progressive, const rt::Value &commands,
              bool showThumbnail, rt::Value &results)
        : owner_(owner), window_(window), format_(format), overwrite_(overwrite), jpegQuality_(jpegQuality),
          progressive_(progressive), commands_(commands), showThumbnail_(showThumbnail),
          sourcePlaces_(lastPlaceOfSources(sourceFiles)), commandReads_(commandReadKeys(commands)),
          workers_(rt::workerCount()), budget_(batchMemoryBudget()), shared_(std::make_shared<Shared>())
    {
        const qsizetype n = sourceFiles.size();
        const QString outputFolder = withFinalSeparator(folder);
        files_.resize(size_t(n));
        shared_->files.resize(size_t(n));
        for (qsizetype i = 0; i < n; ++i) {
            File &f = files_[size_t(i)];
            f.source = sourceFiles.at(i).toString();
            f.result = FINDNEWNAME(f.source, outputFolder, naming, prefix, suffix, format, i + 1);
            f.sourceKey = fileKey(f.source);
            f.resultKey = fileKey(f.result);
            results.append(f.result);
        }
        if (window_.preview())
            previewBox_ = window_.preview()->size();
    }

    void run()
    {
        const int n = int(files_.size());
        while (shown_ < n) {
            unsigned long long seen = 0;
            {
                std::lock_guard<std::mutex> lock(shared_->mutex);
                seen = shared_->version;
            }
            const bool moved = showReady();
            if (shown_ == n)
                break;
            if (dispatchNext() || moved)
                continue;
            std::unique_lock<std::mutex> lock(shared_->mutex);
            shared_->changed.wait(lock, [&] { return shared_->version != seen; });
        }
        lastStats = stats_;
    }

private:
    struct File {
        QString source, result, sourceKey, resultKey;
        bool decided = false;
        bool process = false;     // load, commands, save
        bool makePreview = false; // the worker fits the preview
        bool job = false;         // a worker has something to do
        bool headerShown = false;
        QString line;             // the line of a file ended by the overwrite rule
        std::uint64_t bytes = 0;
    };

    // Shows, in source order, every file as far as its work allows: its number, bar and preview
    // once the preview exists, its steps and log line once it is done.
    bool showReady()
    {
        bool moved = false;
        const int n = int(files_.size());
        while (shown_ < n) {
            File &f = files_[size_t(shown_)];
            if (!f.decided)
                break;
            img::RgbImage preview;
            bool previewReady = false;
            bool done = !f.job;
            BatchFileOutcome outcome;
            {
                std::lock_guard<std::mutex> lock(shared_->mutex);
                Slot &slot = shared_->files[size_t(shown_)];
                if (f.job) {
                    previewReady = slot.previewReady;
                    done = slot.done;
                }
                if (!f.headerShown && (previewReady || done))
                    preview = std::move(slot.preview);
                if (done)
                    outcome = std::move(slot.outcome);
            }
            if (!f.headerShown) {
                if (f.makePreview && !previewReady && !done)
                    break;
                showHeader(shown_);
                if (showThumbnail_)
                    window_.showPreview(std::move(preview), f.source);
                moved = true;
            }
            if (!done)
                break;
            for (const QString &action : outcome.actions)
                window_.setCURRENTACTION(action);
            const QString line = f.job && f.process ? outcome.line : f.line;
            if (!line.isEmpty())
                window_.UPDATELOG(line);
            ++shown_;
            moved = true;
        }
        return moved;
    }

    void showHeader(int i)
    {
        File &f = files_[size_t(i)];
        window_.NOOFFILES(i + 1, qsizetype(files_.size()));
        window_.PB()->setValue(i + 1);
        window_.PB()->repaint();
        window_.setFILE(f.source);
        f.headerShown = true;
    }

    // Another file still in work that reads what this one may write, or writes what it reads.
    bool mustWaitFor(int i) const
    {
        const File &f = files_[size_t(i)];
        for (int j = shown_; j < i; ++j) {
            const File &g = files_[size_t(j)];
            if (!g.job || doneFlag(j))
                continue;
            const bool gWrites = g.process && !g.resultKey.isEmpty();
            if (!f.resultKey.isEmpty()) {
                if (f.resultKey == g.sourceKey || (gWrites && f.resultKey == g.resultKey))
                    return true;
                if (g.process && commandReads_.contains(f.resultKey))
                    return true;
            }
            if (gWrites && (g.resultKey == f.sourceKey || commandReads_.contains(g.resultKey)))
                return true;
        }
        return false;
    }

    bool doneFlag(int j) const
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        return shared_->files[size_t(j)].done;
    }

    // Decides the next file and hands it to a worker when the limits allow; false when it must
    // wait for work in hand.
    bool dispatchNext()
    {
        if (next_ >= int(files_.size()))
            return false;
        File &f = files_[size_t(next_)];
        if (!f.decided) {
            if (mustWaitFor(next_))
                return false;
            if (!decide(next_))
                return false;
        }
        if (f.job) {
            std::lock_guard<std::mutex> lock(shared_->mutex);
            if (shared_->inFlight >= workers_)
                return false;
            if (shared_->inFlight > 0 && shared_->bytesInFlight + f.bytes > budget_)
                return false;
            ++shared_->inFlight;
            shared_->bytesInFlight += f.bytes;
            stats_.mostFilesAtOnce = std::max(stats_.mostFilesAtOnce, shared_->inFlight);
            stats_.mostBytesAtOnce = std::max(stats_.mostBytesAtOnce, shared_->bytesInFlight);
        }
        if (f.job)
            submit(next_);
        ++next_;
        return true;
    }

    // The overwrite rule for file i, once no earlier file in work can change what it finds. The
    // question waits until every earlier file is shown, so it comes with this file's number,
    // name and preview on screen, as when files are worked one at a time.
    bool decide(int i)
    {
        File &f = files_[size_t(i)];
        bool previewShown = false;
        f.process = !f.result.isEmpty();
        if (f.process && sys::pathStatus(f.result).exists) {
            const QString realResult = sys::canonicalPath(f.result);
            const bool protectedSource = !realResult.isEmpty() && sourcePlaces_.value(realResult, -1) >= i;
            if (protectedSource || overwrite_ == OverwriteRule::Never) {
                f.process = false;
            } else if (overwrite_ == OverwriteRule::Ask) {
                if (shown_ < i)
                    return false;
                showHeader(i);
                if (showThumbnail_)
                    window_.PREVIEWFILE(f.source);
                previewShown = true;
                f.process = CONFIRMDELETE(owner_, QStringLiteral("File: ") + f.result
                                                      + QStringLiteral(" exist and will be overwritten"));
            }
            if (!f.process)
                f.line = f.source + notReplaced;
        }
        f.makePreview = showThumbnail_ && !previewShown;
        f.job = f.process || f.makePreview;
        if (f.job)
            f.bytes = estimateBytes(f);
        f.decided = true;
        return true;
    }

    std::uint64_t estimateBytes(const File &f) const
    {
        int width = 0, height = 0, bits = 0;
        QString error;
        const std::uint64_t fileBytes = std::uint64_t(std::max<qint64>(0, QFileInfo(f.source).size()));
        if (!GETIMAGEDIMS(f.source, width, height, bits, error))
            return std::max<std::uint64_t>(fileBytes, budget_ / std::uint64_t(std::max(1, workers_)));
        if (!f.process)
            return fileBytes + std::uint64_t(width) * std::uint64_t(height) * 3;
        return estimatedWorkBytes(width, height, fileBytes, commands_);
    }

    void submit(int i)
    {
        const File &f = files_[size_t(i)];
        BatchFileJob job;
        job.source = f.source;
        job.result = f.result;
        job.process = f.process;
        job.makePreview = f.makePreview;
        job.previewBox = previewBox_;
        job.format = format_;
        job.jpegQuality = jpegQuality_;
        job.progressive = progressive_;
        job.commands = commands_.clone();
        const std::uint64_t bytes = f.bytes;
        rt::runOnPool([shared = shared_, i, bytes, job = std::move(job)] {
            auto report = [&](auto &&change) {
                std::lock_guard<std::mutex> lock(shared->mutex);
                change(shared->files[size_t(i)]);
                ++shared->version;
                shared->changed.notify_all();
            };
            std::function<void(img::RgbImage)> previewReady;
            if (job.makePreview)
                previewReady = [&](img::RgbImage preview) {
                    report([&](Slot &slot) {
                        slot.preview = std::move(preview);
                        slot.previewReady = true;
                    });
                };
            BatchFileOutcome outcome = workBatchFile(job, previewReady);
            report([&](Slot &slot) {
                slot.outcome = std::move(outcome);
                slot.done = true;
                --shared->inFlight;
                shared->bytesInFlight -= bytes;
            });
        });
    }

    QWidget *owner_;
    BATCHPROGRESSWIN &window_;
    const long long format_, overwrite_, jpegQuality_, progressive_;
    const rt::Value &commands_;
    const bool showThumbnail_;
    const QHash<QString, qsizetype> sourcePlaces_;
    const QStringList commandReads_;
    const int workers_;
    const std::uint64_t budget_;
    QSize previewBox_;
    std::vector<File> files_;
    std::shared_ptr<Shared> shared_;
    int next_ = 0;  // the next file to decide and hand out
    int shown_ = 0; // the next file to show
    BatchRunStats stats_;
};

} // namespace

std::uint64_t batchMemoryBudget()
{
    if (const std::uint64_t set = budgetOverride.load())
        return set;
    const std::uint64_t machine = physicalMemory();
    if (machine == 0)
        return leastDefaultBudget * 4;
    return std::clamp(machine / 4, leastDefaultBudget, mostDefaultBudget);
}

void setBatchMemoryBudget(std::uint64_t bytes)
{
    budgetOverride.store(bytes);
}

BatchRunStats lastBatchRunStats()
{
    return lastStats;
}

rt::Value BATCHPROCESS(QWidget *owner, const rt::Value &sourceFiles, long long format, const QString &folder,
                       long long naming, const QString &prefix, const QString &suffix, long long overwrite,
                       long long jpegQuality, long long progressive, const rt::Value &commands,
                       bool autoClose, const QString &caption, bool showThumbnail)
{
    rt::Value results = rt::Value::array();
    const qsizetype n = sourceFiles.isArray() ? sourceFiles.size() : 0;

    auto *window = new BATCHPROGRESSWIN(owner);
    window->setCaption(caption);
    window->PB()->setRange(n > 0 ? 1 : 0, n > 0 ? int(n) : 1);
    window->PB()->setValue(0);
    window->showModeless();
    window->THEBUTTON()->setEnabled(false);
    window->SHOWCONTROLS();

    const rt::Value sources = n > 0 ? sourceFiles : rt::Value::array();
    const rt::Value list = commands.isArray() ? commands : rt::Value::array();
    Scheduler(owner, *window, sources, format, folder, naming, prefix, suffix, overwrite, jpegQuality, progressive,
              list, showThumbnail, results)
        .run();

    window->setCURRENTACTION(QStringLiteral("Idle"));
    window->setFILE(QString());
    window->THEBUTTON()->setEnabled(true);
    if (autoClose)
        window->ENDDIALOG(1);
    return results;
}
