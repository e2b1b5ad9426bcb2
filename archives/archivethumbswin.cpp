#include "archives/archivethumbswin.h"

#include "engine/imagefiles.h"
#include "engine/thumbstring.h"
#include "foundation/menus/menus.h"
#include "platform/gui/commandmenu.h"
#include "platform/gui/dispatch.h"
#include "platform/imaging/ops/decimate.h"

#include <QtConcurrent/QtConcurrentMap>

#include <atomic>

ARCHIVETHUMBSWIN::ARCHIVETHUMBSWIN(QWidget *owner) : IMAGETHUMBSWIN(owner, 5, 5)
{
    setObjectName(QStringLiteral("ARCHIVETHUMBSWIN"));
    tw_ = th_ = Box;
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

void ARCHIVETHUMBSWIN::decodePage()
{
    applyFirstRowRule();
    std::vector<GridRow *> pending;
    const int k = int(cells_.size());
    for (int i = 0; i < k; ++i) {
        const int j = f_ + i;
        if (j >= 1 && j <= rowCount() && rows_[size_t(j - 1)].image.isNull()
            && !rows_[size_t(j - 1)].storedThumbnail.isEmpty())
            pending.push_back(&rows_[size_t(j - 1)]);
    }
    if (pending.empty())
        return;
    std::atomic<int> done{0};
    // Each row is its own job; the decoder keeps its error per thread.
    QtConcurrent::blockingMap(pending, [&done](GridRow *row) {
        int w = 0, h = 0;
        QString error;
        img::RgbImage image = CREATERGBFROMSTRING(row->storedThumbnail, w, h, error);
        if (image.isNull())
            return;
        row->image = std::move(image);
        row->width = w;
        row->height = h;
        done.fetch_add(1, std::memory_order_relaxed);
    });
    decodes_ += done.load();
}

void ARCHIVETHUMBSWIN::REFRESHDISPLAY()
{
    if (!cells_.empty())
        decodePage();
    IMAGETHUMBSWIN::REFRESHDISPLAY();
}

void ARCHIVETHUMBSWIN::prepareThumbnail(GridRow &row)
{
    if (row.image.isNull() && !row.storedThumbnail.isEmpty()) {
        // Rows reached without the page decode (a refresh restarted meanwhile).
        int w = 0, h = 0;
        QString error;
        row.image = CREATERGBFROMSTRING(row.storedThumbnail, w, h, error);
        row.width = row.image.isNull() ? 0 : w;
        row.height = row.image.isNull() ? 0 : h;
        if (!row.image.isNull())
            ++decodes_;
    }
    int tw = 0, th = 0;
    CALCNEWDIMS(row.width, row.height, tw_, th_, tw, th);
    if (!row.thumbnail.isNull() && tw == row.thumbWidth && th == row.thumbHeight)
        return;
    row.thumbnail = {};
    row.thumbWidth = row.thumbHeight = 0;
    if (row.image.isNull() || tw < 1 || th < 1)
        return;
    row.thumbnail = (row.image.width() == tw && row.image.height() == th) ? row.image
                                                                          : img::ISDecimateRGB(row.image, tw, th);
    if (!row.thumbnail.isNull()) {
        row.thumbWidth = tw;
        row.thumbHeight = th;
    }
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
