#include "batch/imageruns.h"

#include "batch/batchrun.h"
#include "batch/htmlwriter.h"
#include "batch/pagejob.h"
#include "batch/virtualpages.h"
#include "engine/actions.h"

using namespace pagejob;
using rt::Value;

Value thumbnailCommands(const Value &job)
{
    const Value t = part(job, Thumbnails);
    Value commands = Value::array({Value::array({Action::Resize, GETACTIONDESC(Action::Resize),
                                                 t.at(TResizeType).toInt(), t.at(TWidth).toInt(), t.at(THeight).toInt()})});
    for (const Value &command : t.at(TCommands).elements())
        commands.append(command);
    return commands;
}

Value PROCESSTHUMBNAILS(QWidget *owner, const Value &job, bool showThumbnail)
{
    const Value t = part(job, Thumbnails);
    return batchProcessToEnd(owner, part(job, SourceFiles), t.at(TFormat).toInt(),
                             folderBelowBase(job, t.at(TFolder).toString()), t.at(TNaming).toInt(),
                             t.at(TPrefix).toString(), t.at(TSuffix).toString(), t.at(TOverwrite).toInt(),
                             t.at(TQuality).toInt(), t.at(TProgressive).toBool() ? 1 : 0, thumbnailCommands(job),
                             true, QStringLiteral("Processing Thumbnails"), showThumbnail);
}

Value PROCESSFINALIMAGES(QWidget *owner, const Value &job, bool showThumbnail)
{
    const Value f = part(job, FinalImages);
    if (!f.at(FCreate).toBool())
        return Value::array();
    return batchProcessToEnd(owner, part(job, SourceFiles), f.at(FFormat).toInt(),
                             folderBelowBase(job, f.at(FFolder).toString()), f.at(FNaming).toInt(),
                             f.at(FPrefix).toString(), f.at(FSuffix).toString(), f.at(FOverwrite).toInt(),
                             f.at(FQuality).toInt(), f.at(FProgressive).toBool() ? 1 : 0, f.at(FCommands), true,
                             QStringLiteral("Processing Final Images"), showThumbnail);
}

void GOHTML(QWidget *owner, const Value &job, bool launchBrowser, bool showThumbnail)
{
    const Value thumbnails = PROCESSTHUMBNAILS(owner, job, showThumbnail);
    const Value actualImages = PROCESSFINALIMAGES(owner, job, showThumbnail);
    CREATEHTMLPAGES(owner, CREATEVIRTUALPAGES(thumbnails, actualImages, job), job, launchBrowser);
}
