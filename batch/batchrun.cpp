#include "batch/batchrun.h"

#include "batch/batchprogresswin.h"
#include "batch/batchrunfile.h"
#include "engine/actions.h"
#include "engine/imagefiles.h"
#include "engine/naming.h"
#include "engine/previewft.h"
#include "foundation/messages.h"
#include "foundation/waitwin.h"
#include "platform/runtime/jobrunner.h"
#include "platform/runtime/workpool.h"
#include "platform/system/fileidentity.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString notReplaced = QStringLiteral(" - Final file exist and will not be replaced");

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

// One run, on the window thread: it decides each file in source order (name, overwrite rule,
// question), hands its work to the runner, and shows what comes back in source order. It
// belongs to no window: when its owner or its window goes, the files in work are still finished
// and written whole, and nothing more is shown.
class BatchRun : public QObject {
public:
    BatchRun(QWidget *owner, BATCHPROGRESSWIN *window, const rt::Value &sourceFiles, long long format,
             const QString &folder, long long naming, const QString &prefix, const QString &suffix,
             long long overwrite, long long jpegQuality, long long progressive, const rt::Value &commands,
             bool autoClose, bool showThumbnail, BatchFinished finished)
        : owner_(owner), window_(window), format_(format), overwrite_(overwrite), jpegQuality_(jpegQuality),
          progressive_(progressive), commands_(commands), autoClose_(autoClose), showThumbnail_(showThumbnail),
          sourcePlaces_(lastPlaceOfSources(sourceFiles)), commandReads_(commandReadKeys(commands)),
          workers_(rt::workerCount()), results_(rt::Value::array()), finished_(std::move(finished)),
          runner_(new rt::OrderedRunner(this))
    {
        const qsizetype n = sourceFiles.size();
        const QString outputFolder = withFinalSeparator(folder);
        files_.resize(size_t(n));
        for (qsizetype i = 0; i < n; ++i) {
            File &f = files_[size_t(i)];
            f.source = sourceFiles.at(i).toString();
            f.result = FINDNEWNAME(f.source, outputFolder, naming, prefix, suffix, format, i + 1);
            f.sourceKey = fileKey(f.source);
            f.resultKey = fileKey(f.result);
            results_.append(f.result);
        }
        if (window->preview())
            previewBox_ = window->preview()->size();
        connect(runner_, &rt::OrderedRunner::finished, this, [this] { end(); });
        connect(runner_, &rt::OrderedRunner::jobEnded, this, [this] { pump(); });
        // With its window (and so its owner) gone the run has nobody to tell: the files in work
        // are finished and written whole, the others are not begun.
        connect(window, &QObject::destroyed, this, [this] {
            closed_ = true;
            runner_->stop();
        });
        QMetaObject::invokeMethod(this, [this] { pump(); }, Qt::QueuedConnection);
    }

private:
    struct File {
        QString source, result, sourceKey, resultKey;
        bool process = false;     // load, commands, save
        bool makePreview = false; // the worker fits the preview
        bool job = false;         // a worker has something to do
        bool headerShown = false;
        QString line;             // the line of a file ended by the overwrite rule
    };

    // Decides and hands out files in source order, a few ahead of the workers, until one must
    // wait: for earlier files that touch its result, or for its question's turn.
    void pump()
    {
        if (pumping_ || closed_)
            return;
        pumping_ = true;
        const int n = int(files_.size());
        while (next_ < n && runner_->waiting() < workers_) {
            if (mustWaitFor(next_) || !decide(next_))
                break;
            submit(next_);
            ++next_;
        }
        pumping_ = false;
        if (next_ == n && !closed_) {
            closed_ = true;
            runner_->close();
        }
    }

    void showHeader(int i)
    {
        File &f = files_[size_t(i)];
        f.headerShown = true;
        if (!window_)
            return;
        window_->NOOFFILES(i + 1, qsizetype(files_.size()));
        window_->setPosition(i + 1);
        window_->setFILE(f.source);
    }

    // The file's number, bar and preview, once, when its turn has come and its preview exists.
    void showHeader(int i, img::RgbImage preview)
    {
        if (files_[size_t(i)].headerShown)
            return;
        showHeader(i);
        if (showThumbnail_ && window_)
            window_->showPreview(std::move(preview), files_[size_t(i)].source);
    }

    // The file is done: its steps and its log line, and the files after it may go on.
    void showDone(int i, const BatchFileOutcome &outcome)
    {
        const File &f = files_[size_t(i)];
        showHeader(i, img::RgbImage());
        if (window_) {
            for (const QString &action : outcome.actions)
                window_->setCURRENTACTION(action);
            const QString line = f.job && f.process ? outcome.line : f.line;
            if (!line.isEmpty())
                window_->UPDATELOG(line);
        }
        shown_ = i + 1;
        pump();
    }

    // Another file still in work that reads what this one may write, or writes what it reads.
    bool mustWaitFor(int i) const
    {
        const File &f = files_[size_t(i)];
        for (int j = shown_; j < i; ++j) {
            const File &g = files_[size_t(j)];
            if (!g.job)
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
                if (showThumbnail_ && window_)
                    window_->PREVIEWFILE(f.source);
                previewShown = true;
                f.process = CONFIRMDELETE(owner_, QStringLiteral("File: ") + f.result
                                                      + QStringLiteral(" exist and will be overwritten"));
            }
            if (!f.process)
                f.line = f.source + notReplaced;
        }
        f.makePreview = showThumbnail_ && !previewShown;
        f.job = f.process || f.makePreview;
        return true;
    }

    std::uint64_t estimateBytes(const File &f) const
    {
        int width = 0, height = 0, bits = 0;
        QString error;
        const std::uint64_t fileBytes = std::uint64_t(std::max<qint64>(0, sys::pathStatus(f.source).size));
        if (!GETIMAGEDIMS(f.source, width, height, bits, error))
            return rt::unmeasuredJobBytes(fileBytes);
        if (!f.process)
            return rt::estimatedJobBytes(fileBytes, std::uint64_t(width) * std::uint64_t(height) * 3, 0);
        return estimatedWorkBytes(width, height, fileBytes, commands_);
    }

    void submit(int i)
    {
        const File &f = files_[size_t(i)];
        if (!f.job) {
            runner_->addCall([this, i] { showDone(i, {}); });
            return;
        }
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
        // Only the worker's own copies travel; the calls it posts come back to this run on the
        // window thread, and are dropped with the runner if the run is gone.
        runner_->add(estimateBytes(f), [this, i, job = std::move(job)](const rt::OrderedRunner::Post &post) {
            if (!job.makePreview)
                post([this, i] { showHeader(i, img::RgbImage()); });
            std::function<void(img::RgbImage)> previewReady;
            if (job.makePreview)
                previewReady = [&](img::RgbImage preview) {
                    post([this, i, p = std::make_shared<img::RgbImage>(std::move(preview))]() mutable {
                        showHeader(i, std::move(*p));
                    });
                };
            auto outcome = std::make_shared<BatchFileOutcome>(workBatchFile(job, previewReady));
            post([this, i, outcome] { showDone(i, *outcome); });
        });
    }

    // The window goes idle, the caller hears the results, and the run is over.
    void end()
    {
        lastStats.mostFilesAtOnce = runner_->stats().mostJobsAtOnce;
        lastStats.mostBytesAtOnce = runner_->stats().mostBytesAtOnce;
        if (window_) {
            window_->setCURRENTACTION(QStringLiteral("Idle"));
            window_->setFILE(QString());
            window_->THEBUTTON()->setEnabled(true);
            if (autoClose_) {
                window_->ENDDIALOG(1);
            } else {
                // The log stays beside its owner, which takes input again.
                window_->hide();
                window_->setWindowModality(Qt::NonModal);
                window_->showModeless();
            }
        }
        if (finished_)
            finished_(results_);
        deleteLater();
    }

    QPointer<QWidget> owner_;
    QPointer<BATCHPROGRESSWIN> window_;
    const long long format_, overwrite_, jpegQuality_, progressive_;
    const rt::Value commands_;
    const bool autoClose_, showThumbnail_;
    const QHash<QString, qsizetype> sourcePlaces_;
    const QStringList commandReads_;
    const int workers_;
    rt::Value results_;
    BatchFinished finished_;
    rt::OrderedRunner *runner_;
    QSize previewBox_;
    std::vector<File> files_;
    int next_ = 0;  // the next file to decide and hand out
    int shown_ = 0; // the files whose log line is out
    bool pumping_ = false;
    bool closed_ = false;
};

} // namespace

BatchRunStats lastBatchRunStats()
{
    return lastStats;
}

void BATCHPROCESS(QWidget *owner, const rt::Value &sourceFiles, long long format, const QString &folder,
                  long long naming, const QString &prefix, const QString &suffix, long long overwrite,
                  long long jpegQuality, long long progressive, const rt::Value &commands, bool autoClose,
                  const QString &caption, bool showThumbnail, BatchFinished finished)
{
    const qsizetype n = sourceFiles.isArray() ? sourceFiles.size() : 0;

    auto *window = new BATCHPROGRESSWIN(owner);
    window->setCaption(caption);
    window->PB()->setRange(n > 0 ? 1 : 0, n > 0 ? int(n) : 1);
    window->PB()->setValue(0);
    // While the run works nothing else of the program takes input, as when it held the window
    // thread, so neither the owner nor the shell can be closed under it; the windows still paint,
    // move and resize. The question of the overwrite rule opens over it.
    window->setWindowModality(Qt::ApplicationModal);
    window->showModeless();
    window->THEBUTTON()->setEnabled(false);
    window->SHOWCONTROLS();
    // Painted whole before the workers take every core: its first paint, behind them, held the
    // window thread for a tenth of a second.
    showAndPaintNow(window);

    const rt::Value sources = n > 0 ? sourceFiles : rt::Value::array();
    const rt::Value list = commands.isArray() ? commands : rt::Value::array();
    new BatchRun(owner, window, sources, format, folder, naming, prefix, suffix, overwrite, jpegQuality, progressive,
                 list, autoClose, showThumbnail, std::move(finished));
}
