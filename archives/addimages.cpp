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
#include "platform/runtime/workpool.h"
#include "platform/xbase/fieldcodec.h"

#include <QFileInfo>
#include <QProgressBar>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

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

// Makes the stored thumbnails of the files ahead of the run on the worker pool, as many at once
// as there are workers and their decodes fit the budget, and hands them to the run in its order.
// Everything else (labels, look-ups, record writes, messages) stays on the window thread in file
// order, so the archive gets the same records as when each file is made when its turn comes. A
// file the run skips (already archived, refresh off) is dropped from the queue unless a worker
// has begun it.
class ThumbnailPrefetch {
public:
    // Fifteen decodes of 24-megapixel photos at once.
    static constexpr std::uint64_t Budget = std::uint64_t(1) << 30;

    explicit ThumbnailPrefetch(const QStringList &files)
        : files_(files), workers_(rt::workerCount()), shared_(std::make_shared<Shared>())
    {
        shared_->entries.resize(size_t(files.size()));
    }

    // Waits for every job begun: none outlives the run.
    ~ThumbnailPrefetch()
    {
        std::unique_lock<std::mutex> lock(shared_->mutex);
        shared_->wantedFrom = int(files_.size());
        shared_->changed.wait(lock, [&] { return shared_->running == 0; });
    }

    // CREATETHUMB's outcome for file i (the run's current file); files before i are not wanted.
    ThumbOutcome take(int i)
    {
        std::unique_lock<std::mutex> lock(shared_->mutex);
        shared_->wantedFrom = std::max(shared_->wantedFrom, i);
        for (;;) {
            Slot &slot = shared_->entries[size_t(i)];
            if (slot.done)
                return std::move(slot.outcome);
            const unsigned long long seen = shared_->version;
            refill(lock);
            if (!slot.done)
                shared_->changed.wait(lock, [&] { return shared_->version != seen; });
        }
    }

    // The run has passed file i without needing its thumbnail.
    void pass(int i)
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->wantedFrom = std::max(shared_->wantedFrom, i + 1);
    }

private:
    struct Slot {
        bool queued = false;
        bool done = false;
        std::uint64_t bytes = 0;
        ThumbOutcome outcome;
    };
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<Slot> entries;
        int wantedFrom = 0;
        unsigned long long version = 0; // bumped whenever a job is dropped or done
        int inFlight = 0; // queued or running, not done
        int running = 0;
        std::uint64_t bytesInFlight = 0;
    };

    // The whole picture is decoded, as three bytes a pixel, beside the compressed file.
    std::uint64_t estimateBytes(int i) const
    {
        int width = 0, height = 0, bits = 0;
        QString error;
        const std::uint64_t fileBytes = std::uint64_t(std::max<qint64>(0, QFileInfo(files_[i]).size()));
        if (!GETIMAGEDIMS(files_[i], width, height, bits, error))
            return fileBytes;
        return fileBytes + std::uint64_t(width) * std::uint64_t(height) * 3;
    }

    // Queues files from the run's place on while the workers and the budget allow.
    void refill(std::unique_lock<std::mutex> &lock)
    {
        next_ = std::max(next_, shared_->wantedFrom);
        while (next_ < int(files_.size()) && shared_->inFlight < workers_) {
            Slot &slot = shared_->entries[size_t(next_)];
            if (slot.queued) {
                ++next_;
                continue;
            }
            lock.unlock();
            const std::uint64_t bytes = estimateBytes(next_);
            lock.lock();
            if (shared_->inFlight > 0 && shared_->bytesInFlight + bytes > Budget)
                return;
            slot.bytes = bytes;
            queue(next_, lock);
            ++next_;
        }
    }

    void queue(int i, std::unique_lock<std::mutex> &)
    {
        Slot &slot = shared_->entries[size_t(i)];
        slot.queued = true;
        ++shared_->inFlight;
        shared_->bytesInFlight += slot.bytes;
        rt::runOnPool([shared = shared_, i, path = files_[i]] {
            {
                std::lock_guard<std::mutex> lock(shared->mutex);
                Slot &slot = shared->entries[size_t(i)];
                if (i < shared->wantedFrom) {
                    slot.queued = false;
                    --shared->inFlight;
                    shared->bytesInFlight -= slot.bytes;
                    ++shared->version;
                    shared->changed.notify_all();
                    return;
                }
                ++shared->running;
            }
            ThumbOutcome outcome;
            outcome.ok = CREATETHUMB(path, outcome.thumbnail, outcome.date, outcome.width, outcome.height,
                                     outcome.size, outcome.error);
            std::lock_guard<std::mutex> lock(shared->mutex);
            Slot &slot = shared->entries[size_t(i)];
            slot.outcome = std::move(outcome);
            slot.done = true;
            --shared->running;
            --shared->inFlight;
            shared->bytesInFlight -= slot.bytes;
            ++shared->version;
            shared->changed.notify_all();
        });
    }

    const QStringList files_;
    const int workers_;
    std::shared_ptr<Shared> shared_;
    int next_ = 0; // the next file to queue (window thread only)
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

Step addOne(QWidget *owner, ARCHSERVER &server, const QString &path, int index, ThumbnailPrefetch &thumbnails,
           bool refresh, AddImagesOutcome &out)
{
    const ArchiveLocation where = splitArchivePath(path);
    QString useLabel = where.drive.isEmpty() ? QString() : GETVOLUMELABEL(where.drive);
    const QString media = where.drive.isEmpty() ? QStringLiteral("x") : GETMEDIATYPE(where.drive);
    if (media == QLatin1String("x")) {
        ERRORMSG(owner, QStringLiteral("Unknown media type for drive ") + where.drive);
        return Step::Stop;
    }
    if (useLabel.isEmpty()) {
        ENTERLABELWIN dialog(owner, where.drive);
        dialog.setCaption(QStringLiteral("Media label not found for drive ") + where.drive);
        if (dialog.showModal() != 1) {
            ERRORMSG(owner, QStringLiteral("Procedure has been stoped by the user"));
            return Step::Stop;
        }
        useLabel = dialog.NEWLABEL();
    }
    const bool found = server.SEEK2REC(media, useLabel, where.folder, where.fileName, where.fullPath());
    if (found && !refresh) {
        thumbnails.pass(index);
        ++out.skipped;
        return Step::Next;
    }
    ThumbOutcome made = thumbnails.take(index);
    if (!made.ok) {
        out.errors << made.error;
        return Step::Next;
    }
    const QDate date = made.date;
    const int width = made.width, height = made.height;
    const qint64 size = made.size;
    const QByteArray &thumb = made.thumbnail;
    std::vector<ArchiveFieldValue> values;
    if (!found)
        values = {{QStringLiteral("VLABEL"), useLabel},
                  {QStringLiteral("MEDIA"), media},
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
    switch (storeRecord(server, where, media, useLabel, found, refresh, values, &reason)) {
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

AddImagesOutcome addImagesToArchive(QWidget *owner, ARCHSERVER &server, const QStringList &files, bool refresh,
                                    const AddImagesHooks &hooks)
{
    AddImagesOutcome out;
    {
        COLLECTDATAWIN progress(owner);
        progress.setCaption(QStringLiteral("Creating humbnails ..."));
        progress.PB()->setRange(1, qMax(1, int(files.size())));
        progress.PB()->setValue(1);
        progress.showWindow();
        ThumbnailPrefetch thumbnails(files);
        for (int i = 0; i < int(files.size()); ++i) {
            progress.step();
            if (addOne(owner, server, files[i], i, thumbnails, refresh, out) == Step::Stop) {
                out.stopped = true;
                break;
            }
        }
        out.commitFailed = !server.Commit();
        progress.end();
    }
    if (out.commitFailed) {
        const QString reason = server.lastError();
        ERRORMSG(owner, QStringLiteral("Failed to write the archive to disk")
                            + (reason.isEmpty() ? QString() : QStringLiteral("\n\r") + reason));
    }
    const QString summary = addImagesSummary(out);
    if (!summary.isEmpty())
        INFOMESSAGE(owner, summary);
    if (!out.errors.isEmpty()) {
        SHOWERRORSWIN errors(owner, out.errors);
        errors.showModal();
    }
    if (out.added > 0) {
        {
            PLEASEWAITWIN wait(owner, QStringLiteral("Rebuilding Archive Tree"));
            if (hooks.rebuildTree)
                hooks.rebuildTree();
            wait.end();
        }
        if (hooks.treeRebuilt)
            hooks.treeRebuilt();
    }
    return out;
}

void ADDGROUPOFIMAGES(QWidget *owner, ARCHSERVER &server, const AddImagesHooks &hooks)
{
    ADDIMAGESWIN dialog(owner);
    if (dialog.showModal() != 1)
        return;
    addImagesToArchive(owner, server, dialog.SELECTEDFILES(), dialog.OVERWRITE(), hooks);
}
