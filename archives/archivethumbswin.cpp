#include "archives/archivethumbswin.h"

#include "engine/imagefiles.h"
#include "engine/thumbstring.h"
#include "foundation/menus/menus.h"
#include "platform/gui/commandmenu.h"
#include "platform/gui/dispatch.h"
#include "platform/imaging/ops/decimate.h"


ARCHIVETHUMBSWIN::ARCHIVETHUMBSWIN(QWidget *owner) : IMAGETHUMBSWIN(owner, 5, 5)
{
    setObjectName(QStringLiteral("ARCHIVETHUMBSWIN"));
    boxWidth_ = boxHeight_ = Box;
}

void ARCHIVETHUMBSWIN::CHANGEDATA(const std::vector<Row> &rows)
{
    GridRows grid;
    grid.reserve(rows.size());
    for (const Row &r : rows) {
        GridRow row(r.folder + r.fileName, r.fileName, r.selected);
        row.storedThumbnail = r.stored;
        grid.push_back(std::move(row));
    }
    IMAGETHUMBSWIN::CHANGEDATA(std::move(grid));
}

IMAGETHUMBSWIN::ThumbLoader ARCHIVETHUMBSWIN::thumbnailLoader() const
{
    return [](const ThumbJob &job) {
        ThumbResult result;
        if (job.stored.isEmpty())
            return result;
        int w = 0, h = 0;
        QString error;
        const img::RgbImage picture = CREATERGBFROMSTRING(job.stored, w, h, error);
        if (picture.isNull())
            return result;
        result.decoded = true;
        result.width = w;
        result.height = h;
        shrinkInto(result, picture, job.boxWidth, job.boxHeight);
        return result;
    };
}

std::uint64_t ARCHIVETHUMBSWIN::thumbnailBytes(const ThumbJob &job) const
{
    return storedThumbJobBytes(job.stored, job.boxWidth, job.boxHeight);
}

void ARCHIVETHUMBSWIN::MOUSECLICKONIMAGE(const QString &key)
{
    // The cell names its row by the record's full path, which is what the explorer looks up. The
    // owner's answer (a modal window) runs after the click has been delivered: while it is open
    // the grid may lay out its cells anew, and the clicked cell must not go away under its own
    // event.
    for (const GridRow &row : rows_) {
        if (row.key == key) {
            QPointer<QWidget> owner = owner_;
            QMetaObject::invokeMethod(
                this,
                [owner, key] {
                    if (owner)
                        gui::callMethod(owner, QStringLiteral("CLICKONIMAGE"), {key});
                },
                Qt::QueuedConnection);
            return;
        }
    }
}

gui::CommandMenu *ARCHIVETHUMBSWIN::contextMenuFor(QWidget *window)
{
    if (window == this)
        return IMAGETHUMBSWIN::contextMenuFor(window);
    auto *menu = window->findChild<gui::CommandMenu *>(QString(), Qt::FindDirectChildrenOnly);
    if (!menu)
        menu = new gui::CommandMenu(menus::ARCHIVECMENU(), window);
    return menu;
}
