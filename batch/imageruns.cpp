/*
 * Runs a web-page job as a chain of callbacks: the thumbnail batch, then the actual-image batch,
 * then the division into pages and their writing. Each batch hands on its result list through its
 * finished call, and both lists meet in CREATEVIRTUALPAGES. Both batches read the same source
 * files and place their results below the job's base folder.
 */
#include "batch/imageruns.h"

#include "batch/batchrun.h"
#include "batch/htmlwriter.h"
#include "batch/pagejob.h"
#include "batch/virtualpages.h"
#include "engine/actions.h"

#include <QPointer>
#include <QWidget>

using namespace pagejob;
using rt::Value;

// Builds a new array, so the resize command is not added to the job's own list. A command holds
// its action code, its description and then its parameters.
Value thumbnailCommands(const Value &job)
{
    const Value t = part(job, Thumbnails);
    Value commands = Value::array({Value::array({Action::Resize, GETACTIONDESC(Action::Resize),
                                                 t.at(TResizeType).toInt(), t.at(TWidth).toInt(), t.at(THeight).toInt()})});
    for (const Value &command : t.at(TCommands).elements())
        commands.append(command);
    return commands;
}

void PROCESSTHUMBNAILS(QWidget *owner, const Value &job, bool showThumbnail, BatchFinished finished)
{
    const Value t = part(job, Thumbnails);
    BATCHPROCESS(owner, part(job, SourceFiles), t.at(TFormat).toInt(), folderBelowBase(job, t.at(TFolder).toString()),
                 t.at(TNaming).toInt(), t.at(TPrefix).toString(), t.at(TSuffix).toString(), t.at(TOverwrite).toInt(),
                 t.at(TQuality).toInt(), t.at(TProgressive).toBool() ? 1 : 0, thumbnailCommands(job), true,
                 QStringLiteral("Processing Thumbnails"), showThumbnail, std::move(finished));
}

void PROCESSFINALIMAGES(QWidget *owner, const Value &job, bool showThumbnail, BatchFinished finished)
{
    const Value f = part(job, FinalImages);
    // With actual images off, finished is called before this method returns, so the caller's next
    // step runs inside this call.
    if (!f.at(FCreate).toBool()) {
        finished(Value::array());
        return;
    }
    BATCHPROCESS(owner, part(job, SourceFiles), f.at(FFormat).toInt(), folderBelowBase(job, f.at(FFolder).toString()),
                 f.at(FNaming).toInt(), f.at(FPrefix).toString(), f.at(FSuffix).toString(), f.at(FOverwrite).toInt(),
                 f.at(FQuality).toInt(), f.at(FProgressive).toBool() ? 1 : 0, f.at(FCommands), true,
                 QStringLiteral("Processing Final Images"), showThumbnail, std::move(finished));
}

void GOHTML(QWidget *owner, const Value &job, bool launchBrowser, bool showThumbnail, PagesWritten done)
{
    // Each step starts in the finished call of the one before; an owner gone meanwhile (its
    // runs stop with it) ends the chain there.
    const QPointer<QWidget> guard(owner);
    // A null guard can mean that no owner was given or that the owner was destroyed. This flag
    // tells them apart, so a job started without an owner still runs to its end.
    const bool ownerGiven = owner != nullptr;
    const auto ownerGone = [guard, ownerGiven] { return ownerGiven && !guard; };
    // The lambdas capture by value because they can run after GOHTML has returned; they hold their
    // own job, guard and done.
    PROCESSTHUMBNAILS(owner, job, showThumbnail, [=](const Value &thumbnails) {
        if (ownerGone()) {
            if (done)
                done(false);
            return;
        }
        PROCESSFINALIMAGES(guard, job, showThumbnail, [=](const Value &actualImages) {
            if (ownerGone()) {
                if (done)
                    done(false);
                return;
            }
            CREATEHTMLPAGES(guard, CREATEVIRTUALPAGES(thumbnails, actualImages, job), job, launchBrowser, done);
        });
    });
}
