#include "archives/addimages.h"

#include "archives/addimageswin.h"
#include "archives/archivedb.h"
#include "archives/archivepath.h"
#include "archives/createthumb.h"
#include "archives/enterlabelwin.h"
#include "archives/showerrorswin.h"
#include "foundation/directory.h"
#include "foundation/messages.h"
#include "foundation/progresswin.h"
#include "foundation/waitwin.h"
#include "engine/imagefiles.h"
#include "platform/runtime/jobrunner.h"
#include "platform/runtime/workpool.h"
#include "platform/xbase/fieldcodec.h"

#include <QFileInfo>
#include <QPointer>
#include <QProgressBar>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

enum class Step { Next, Stop };

// What CREATETHUMB made of one file.
struct ThumbOutcome {
    bool ok = false;
    QByteArray thumbnail;
    QDate date;
    int width = 0;
    int height = 0;
    qint64 size = 0;
    QString error;
};

// What a numeric field of the record holds, for the error text of a value it cannot hold.
struct NumberMeaning {
    const char *field;
    const char *what;
    const char *unit;
};

constexpr NumberMeaning numberMeanings[] = {
    {"SIZE", "File size", "bytes"},
    {"WIDTH", "Image width", "pixels"},
    {"HEIGHT", "Image height", "pixels"},
};

const xbase::DbField *archiveField(const QString &name)
{
    for (const xbase::DbField &f : archiveStructure())
        if (f.name == name)
            return &f;
    return nullptr;
}

QString largestNumber(int digits)
{
    return QString(qMax(1, digits), QLatin1Char('9'));
}

QString unstorableText(const QString &fullPath, const xbase::DbField &field, const rt::Value &value)
{
    const QString prefix = QStringLiteral("File: ") + fullPath + QLatin1Char(' ');
    const QString suffix = QStringLiteral(" - Thumbnail not added");
    const NumberMeaning *meaning = nullptr;
    for (const NumberMeaning &m : numberMeanings)
        if (field.name == QLatin1String(m.field))
            meaning = &m;
    if (!meaning || !value.isNumber())
        return prefix + QStringLiteral("Value of field ") + field.name + QStringLiteral(" cannot be stored in the archive")
               + suffix;
    const QString unit = QLatin1Char(' ') + QString::fromLatin1(meaning->unit);
    const QString amount = value.isInteger() ? QString::number(value.toInt()) : QString::number(value.toDouble(), 'f', 0);
    return prefix + QString::fromLatin1(meaning->what) + QStringLiteral(" of ") + amount + unit
           + QStringLiteral(" is too large for the archive (at most ") + largestNumber(field.length) + unit
           + QLatin1Char(')') + suffix;
}

// Writes the values into the current record, in order; false at the first write refused.
bool writeValues(ARCHSERVER &server, const std::vector<ArchiveFieldValue> &values)
{
    for (const ArchiveFieldValue &v : values)
        if (!server.FIELDPUT(v.field, v.value))
            return false;
    return true;
}

QString writeFailureText(const QString &fullPath, const QString &reason)
{
    return QStringLiteral("File: ") + fullPath + QStringLiteral(" Failed to write database record")
           + (reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + QLatin1Char(')'))
           + QStringLiteral(" - Thumbnail not added");
}

enum class Stored { Added, Refreshed, Skipped, AppendFailed, WriteFailed };

// Writes one file's record: the record found is refreshed; a new one is appended only when the
// look-up, made again under the table lock that is held across the append, still finds none, so
// two programs adding the same file at once make one record. A failure gives its reason and
// leaves nothing half-written that a walk would show.
Stored storeRecord(ARCHSERVER &server, const ArchiveLocation &where, const QString &media, const QString &label,
                   bool found, bool refresh, std::vector<ArchiveFieldValue> values, QString *reason)
{
    const auto failed = [&] {
        *reason = server.lastError();
        return Stored::WriteFailed;
    };
    // Skip(0) writes the record out now, so a failure is told for this file and not for the next.
    if (found)
        return writeValues(server, values) && server.Skip(0) ? Stored::Refreshed : failed();
    if (!server.lockTable())
        return failed();
    Stored stored = Stored::Added;
    if (server.SEEK2REC(media, label, where.folder, where.fileName, where.fullPath())) {
        // Another program added it since the first look-up; its keywords stay.
        std::erase_if(values, [](const ArchiveFieldValue &v) { return v.field == QLatin1String("KEYS"); });
        stored = !refresh ? Stored::Skipped
                 : writeValues(server, values) && server.Skip(0) ? Stored::Refreshed
                                                                 : failed();
    } else if (!server.Append()) {
        stored = Stored::AppendFailed;
    } else if (!writeValues(server, values)) {
        stored = failed();
        // The new record is still only in memory: it is written marked deleted, never shown.
        (void)server.Delete();
    } else if (!server.Skip(0)) {
        stored = failed(); // the failed write took the whole record back
    }
    if (!server.unlockTable() && stored != Stored::AppendFailed && stored != Stored::WriteFailed)
        stored = failed();
    return stored;
}

// Where a file goes in the archive, once its medium is known and its record looked up.
struct LookedUp {
    ArchiveLocation where;
    QString label;
    QString media;
    bool found = false;
};

enum class Need { Stop, Skip, Thumbnail };

// The medium's label and media code (asking a label for an unlabelled medium) and the look-up
// of the file's record.
Need lookUpOne(QWidget *owner, ARCHSERVER &server, const QString &path, bool refresh, LookedUp &into,
               AddImagesOutcome &out)
{
    const ArchiveLocation where = splitArchivePath(path);
    QString useLabel = where.drive.isEmpty() ? QString() : GETVOLUMELABEL(where.drive);
    const QString media = where.drive.isEmpty() ? QStringLiteral("x") : GETMEDIATYPE(where.drive);
    if (media == QLatin1String("x")) {
        ERRORMSG(owner, QStringLiteral("Unknown media type for drive ") + where.drive);
        return Need::Stop;
    }
    if (useLabel.isEmpty()) {
        ENTERLABELWIN dialog(owner, where.drive);
        dialog.setCaption(QStringLiteral("Media label not found for drive ") + where.drive);
        if (dialog.showModal() != 1) {
            ERRORMSG(owner, QStringLiteral("Procedure has been stoped by the user"));
            return Need::Stop;
        }
        useLabel = dialog.NEWLABEL();
    }
    const bool found = server.SEEK2REC(media, useLabel, where.folder, where.fileName, where.fullPath());
    if (found && !refresh) {
        ++out.skipped;
        return Need::Skip;
    }
    into = {where, useLabel, media, found};
    return Need::Thumbnail;
}

// Writes the record of a file looked up, from the thumbnail made of it.
Step writeOne(QWidget *owner, ARCHSERVER &server, const QString &path, const LookedUp &at, const ThumbOutcome &made,
              bool refresh, AddImagesOutcome &out)
{
    if (!made.ok) {
        out.errors << made.error;
        return Step::Next;
    }
    const ArchiveLocation &where = at.where;
    const bool found = at.found;
    const QDate date = made.date;
    const int width = made.width, height = made.height;
    const qint64 size = made.size;
    const QByteArray &thumb = made.thumbnail;
    std::vector<ArchiveFieldValue> values;
    if (!found)
        values = {{QStringLiteral("VLABEL"), at.label},
                  {QStringLiteral("MEDIA"), at.media},
                  {QStringLiteral("FILENAME"), where.fileName},
                  {QStringLiteral("PATH"), where.folder},
                  {QStringLiteral("FULLPATH"), where.fullPath()}};
    values.push_back({QStringLiteral("MODDATE"), date});
    values.push_back({QStringLiteral("SIZE"), rt::Value(size)});
    values.push_back({QStringLiteral("WIDTH"), width});
    values.push_back({QStringLiteral("HEIGHT"), height});
    if (!found)
        values.push_back({QStringLiteral("KEYS"), rt::Value::array()});
    values.push_back({QStringLiteral("COMMENTS"), QString()});
    values.push_back({QStringLiteral("RGB"), thumb});
    // Checked before anything is written, so a file the record cannot describe leaves neither a
    // blank new record nor a half-refreshed old one behind.
    const QString problem = unstorableValueText(path, values);
    if (!problem.isEmpty()) {
        out.errors << problem;
        return Step::Next;
    }
    QString reason;
    switch (storeRecord(server, where, at.media, at.label, found, refresh, values, &reason)) {
    case Stored::Added:
        ++out.added;
        break;
    case Stored::Refreshed:
        ++out.refreshed;
        break;
    case Stored::Skipped:
        ++out.skipped;
        break;
    case Stored::AppendFailed:
        ERRORMSG(owner, QStringLiteral("Failed to append database record"));
        return Step::Stop;
    case Stored::WriteFailed:
        out.errors << writeFailureText(path, reason);
        break;
    }
    return Step::Next;
}

// One run, on the window thread. The stored thumbnails are made ahead of the run on the job
// runner, and come back in file order; everything else (labels, look-ups, record writes,
// messages) is done here in file order, so the archive gets the same records as when each file
// is made when its turn comes. A file the run skips (already archived, refresh off) is dropped
// from the runner unless a worker has begun it. Between files the window thread is back in its
// event loop; the progress window takes the program's input meanwhile, so that neither the
// explorer, which owns the archive server, nor the shell can be closed under the run.
class AddImagesRun : public QObject {
public:
    AddImagesRun(QWidget *owner, ARCHSERVER &server, const QStringList &files, bool refresh,
                 const AddImagesHooks &hooks, AddImagesFinished finished)
        : owner_(owner), hadOwner_(owner != nullptr), server_(server), files_(files), refresh_(refresh),
          hooks_(hooks), finished_(std::move(finished)), workers_(rt::workerCount()),
          runner_(new rt::OrderedRunner(this)), thumbnails_(size_t(files.size()))
    {
        progress_ = new COLLECTDATAWIN(owner);
        progress_->setCaption(QStringLiteral("Creating humbnails ..."));
        progress_->PB()->setRange(1, qMax(1, int(files.size())));
        progress_->PB()->setValue(1);
        progress_->setWindowModality(Qt::ApplicationModal);
        progress_->showModeless();
        connect(runner_, &rt::OrderedRunner::jobEnded, this, [this] { queueAhead(); });
        QMetaObject::invokeMethod(this, [this] { pump(); }, Qt::QueuedConnection);
    }

private:
    bool ownerGone() const { return hadOwner_ && !owner_; }

    // One step of the bar, painted by the event loop with the rest of the window: the bar's own
    // setValue paints it there and then, which would hold the window thread.
    void advanceProgress()
    {
        QProgressBar *bar = progress_ ? progress_->PB() : nullptr;
        if (!bar)
            return;
        bar->setUpdatesEnabled(false);
        bar->setValue(qMin(bar->maximum(), bar->value() + 1));
        bar->setUpdatesEnabled(true);
    }

    // Hands the thumbnails of the files ahead to the runner, a few more than it has workers.
    void queueAhead()
    {
        if (ended_)
            return;
        const int n = int(files_.size());
        while (queued_ < n && queued_ < current_ + 4 * workers_ && runner_->waiting() < workers_) {
            const int i = queued_++;
            const QString path = files_[i];
            runner_->add(estimateBytes(path), [this, i, path](const rt::OrderedRunner::Post &post) {
                auto made = std::make_shared<ThumbOutcome>();
                made->ok = CREATETHUMB(path, made->thumbnail, made->date, made->width, made->height, made->size,
                                       made->error);
                post([this, i, made] {
                    thumbnails_[size_t(i)] = std::move(*made);
                    pump();
                });
            });
        }
    }

    static std::uint64_t estimateBytes(const QString &path)
    {
        int width = 0, height = 0, bits = 0;
        QString error;
        const std::uint64_t fileBytes = std::uint64_t(std::max<qint64>(0, QFileInfo(path).size()));
        if (!GETIMAGEDIMS(path, width, height, bits, error))
            return rt::unmeasuredJobBytes(fileBytes);
        const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height) * 3;
        return rt::estimatedJobBytes(fileBytes, pixels, pixels);
    }

    // Goes through the files in order as far as their thumbnails have come.
    void pump()
    {
        if (pumping_ || ended_)
            return;
        pumping_ = true;
        const int n = int(files_.size());
        bool stop = false;
        while (current_ < n && !stop) {
            if (ownerGone()) {
                stop = true;
                break;
            }
            queueAhead();
            const int i = current_;
            if (!lookedUp_) {
                advanceProgress();
                const Need need = lookUpOne(owner_, server_, files_[i], refresh_, at_, out_);
                if (need == Need::Stop) {
                    stop = true;
                    break;
                }
                if (need == Need::Skip) {
                    runner_->drop(i);
                    thumbnails_[size_t(i)].reset();
                    ++current_;
                    continue;
                }
                lookedUp_ = true;
            }
            if (!thumbnails_[size_t(i)])
                break; // its thumbnail comes in a later call
            const ThumbOutcome made = std::move(*thumbnails_[size_t(i)]);
            thumbnails_[size_t(i)].reset();
            lookedUp_ = false;
            ++current_;
            if (writeOne(owner_, server_, files_[i], at_, made, refresh_, out_) == Step::Stop)
                stop = true;
        }
        pumping_ = false;
        if (stop || current_ == n)
            end(stop);
    }

    // Commits once, tells the counts and the errors, rebuilds the tree, and hands the outcome on.
    // What the run wrote reaches the files here; making it durable waits on the disk (a second on
    // a busy one), so that is done on a worker while the progress window stays up.
    void end(bool stopped)
    {
        ended_ = true;
        runner_->stop();
        out_.stopped = stopped;
        if (ownerGone()) {
            // The archive server went with its explorer: nothing more can be written or told.
            conclude();
            return;
        }
        auto pending = std::make_shared<xbase::PendingCommit>();
        if (!server_.beginCommit(*pending)) {
            committed(false, server_.lastError());
            return;
        }
        auto *sync = new rt::OrderedRunner(this);
        sync->add(0, [this, pending](const rt::OrderedRunner::Post &post) {
            const bool ok = pending->run();
            post([this, ok, pending] { committed(ok, pending->error()); });
        });
        sync->close();
    }

    void committed(bool ok, const QString &reason)
    {
        out_.commitFailed = !ok;
        if (progress_) {
            progress_->end();
            delete progress_;
        }
        if (ownerGone()) {
            conclude();
            return;
        }
        QWidget *owner = owner_;
        if (out_.commitFailed) {
            ERRORMSG(owner, QStringLiteral("Failed to write the archive to disk")
                                + (reason.isEmpty() ? QString() : QStringLiteral("\n\r") + reason));
        }
        const QString summary = addImagesSummary(out_);
        if (!summary.isEmpty())
            INFOMESSAGE(owner, summary);
        if (!out_.errors.isEmpty()) {
            SHOWERRORSWIN errors(owner, out_.errors);
            errors.showModal();
        }
        if (out_.added > 0 && !ownerGone()) {
            {
                PLEASEWAITWIN wait(owner, QStringLiteral("Rebuilding Archive Tree"));
                if (hooks_.rebuildTree)
                    hooks_.rebuildTree();
                wait.end();
            }
            if (hooks_.treeRebuilt)
                hooks_.treeRebuilt();
        }
        conclude();
    }

    void conclude()
    {
        if (finished_)
            finished_(out_);
        deleteLater();
    }

    QPointer<QWidget> owner_;
    const bool hadOwner_;
    ARCHSERVER &server_;
    const QStringList files_;
    const bool refresh_;
    const AddImagesHooks hooks_;
    AddImagesFinished finished_;
    const int workers_;
    rt::OrderedRunner *runner_;
    QPointer<COLLECTDATAWIN> progress_; // a child of the owner, gone with it
    std::vector<std::optional<ThumbOutcome>> thumbnails_;
    AddImagesOutcome out_;
    LookedUp at_;           // the current file's place, once looked up
    bool lookedUp_ = false;
    int current_ = 0;       // the file in hand
    int queued_ = 0;        // the next file whose thumbnail goes to the runner
    bool pumping_ = false;
    bool ended_ = false;
};

} // namespace

QString unstorableValueText(const QString &fullPath, const std::vector<ArchiveFieldValue> &values)
{
    for (const ArchiveFieldValue &v : values) {
        const xbase::DbField *field = archiveField(v.field);
        if (!field) {
            return QStringLiteral("File: ") + fullPath + QStringLiteral(" No field ") + v.field
                   + QStringLiteral(" in the archive - Thumbnail not added");
        }
        if (field->type == QLatin1Char('M'))
            continue;
        QByteArray bytes;
        QString reason;
        if (!xbase::encodeField(*field, v.value, bytes, &reason))
            return unstorableText(fullPath, *field, v.value);
    }
    return {};
}

QString addImagesSummary(const AddImagesOutcome &outcome)
{
    const QString end = QStringLiteral("\n\r");
    QString text;
    if (outcome.added > 0)
        text += QString::number(outcome.added) + QStringLiteral(" file(s) added") + end;
    if (outcome.refreshed > 0)
        text += QString::number(outcome.refreshed) + QStringLiteral(" file(s) refreshed") + end;
    if (outcome.skipped > 0)
        text += QString::number(outcome.skipped) + QStringLiteral(" file(s) skipped (refresh flag was off)") + end;
    return text;
}

void addImagesToArchive(QWidget *owner, ARCHSERVER &server, const QStringList &files, bool refresh,
                        const AddImagesHooks &hooks, AddImagesFinished finished)
{
    new AddImagesRun(owner, server, files, refresh, hooks, std::move(finished));
}

void ADDGROUPOFIMAGES(QWidget *owner, ARCHSERVER &server, const AddImagesHooks &hooks)
{
    ADDIMAGESWIN dialog(owner);
    if (dialog.showModal() != 1)
        return;
    addImagesToArchive(owner, server, dialog.SELECTEDFILES(), dialog.OVERWRITE(), hooks);
}
