// The editor's undo stack.
#include "editor/editwin.h"

#include "editor/undowin.h"
#include "foundation/menus/menus.h"
#include "foundation/messages.h"
#include "platform/gui/commandmenu.h"

#include <QAction>
#include <QTime>

#include <new>

// Returns whether the operation may go on. Only a "no" to the question about the size limit gives
// false; when memory runs out the user is warned and the operation proceeds without a snapshot.
bool EDITWIN::ADD2UNDOSTACK(const QString &label, int width, int height, const img::RgbImage &image)
{
    // Must come before any way out that pushes nothing, or CLEARUNDOLASTENTRY would later drop the
    // entry of an earlier operation.
    undo_.beginOperation();
    // Three bytes a pixel, widened before multiplying. With the default limit of 2097152, a 1000 x
    // 700 image needs 2100000 bytes and cannot be held.
    const int64_t size = int64_t(width) * height * 3;
    bool result = true;
    if (!undo_.canHold(size)) {
        result = CONFIRMDELETE(
            this, QStringLiteral("The undo stack cannot hold this operation, due to its size limitation. Proceed ?"));
    } else {
        UndoEntry entry;
        try {
            entry.image = image;
        } catch (const std::bad_alloc &) {
            entry.image = img::RgbImage();
        }
        // A null copy of an image that was not null means the copy failed.
        if (entry.image.isNull() && !image.isNull()) {
            WARNINGMSG(this, QStringLiteral("Unsufficient system memory to hold the undo operation"));
        } else {
            entry.width = width;
            entry.height = height;
            entry.time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
            entry.label = label;
            undo_.push(std::move(entry));
        }
    }
    ADJUSTUNDOMENU();
    return result;
}

void EDITWIN::CLEARUNDOLASTENTRY()
{
    undo_.dropOperationEntry();
    ADJUSTUNDOMENU();
}

void EDITWIN::UNDO()
{
    if (!undo_.empty()) {
        UndoEntry entry = undo_.takeNewest();
        // Image, width and height are put back together before CHANGEVIEW and UPDATEHISTOGRAM run.
        image_ = std::move(entry.image);
        width_ = entry.width;
        height_ = entry.height;
        stale_ = true;
        CHANGEVIEW(zoom_.index(), true);
        UPDATEHISTOGRAM();
    }
    ADJUSTUNDOMENU();
}

void EDITWIN::ADJUSTUNDOMENU()
{
    if (!menuTable())
        return;
    for (int id : {menus::editorItem::Undo, menus::editorItem::UndoHistory})
        if (QAction *a = menuTable()->action(id))
            a->setEnabled(!undo_.empty());
}

void EDITWIN::UNDOHISTORY()
{
    UNDOWIN dialog(this, undo_.limit(), undo_.byteCount(), undo_.entries());
    dialog.setCaption(QStringLiteral("Undo History - ") + filePath_);
    const int result = dialog.showModal();
    if (result == 1) {
        UNDO();
    } else if (result == 3) {
        // Clearing drops the snapshots only; the image stays as edited.
        undo_.clear();
    }
    ADJUSTUNDOMENU();
}
