// The editor's undo stack.
#include "editor/editwin.h"

#include "editor/undowin.h"
#include "foundation/menus/menus.h"
#include "foundation/messages.h"
#include "platform/gui/commandmenu.h"

#include <QAction>
#include <QTime>

#include <new>

bool EDITWIN::ADD2UNDOSTACK(const QString &label, int width, int height, const img::RgbImage &image)
{
    lastPushStored_ = false;
    const int64_t size = int64_t(width) * height * 3;
    bool result = true;
    if (size > undoLimit) {
        result = CONFIRMDELETE(
            this, QStringLiteral("The undo stack cannot hold this operation, due to its size limitation. Proceed ?"));
    } else {
        UndoEntry entry;
        try {
            entry.image = image;
        } catch (const std::bad_alloc &) {
            entry.image = img::RgbImage();
        }
        if (entry.image.isNull() && !image.isNull()) {
            WARNINGMSG(this, QStringLiteral("Unsufficient system memory to hold the undo operation"));
        } else {
            entry.width = width;
            entry.height = height;
            entry.time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
            entry.label = label;
            while (undoLimit - undoBytes_ < size && !undo_.empty()) {
                undoBytes_ -= undo_.front().bytes();
                undo_.pop_front();
            }
            undoBytes_ += size;
            undo_.push_back(std::move(entry));
            lastPushStored_ = true;
        }
    }
    ADJUSTUNDOMENU();
    return result;
}

void EDITWIN::CLEARUNDOLASTENTRY()
{
    if (lastPushStored_ && !undo_.empty()) {
        undoBytes_ -= undo_.back().bytes();
        undo_.pop_back();
    }
    lastPushStored_ = false;
    ADJUSTUNDOMENU();
}

void EDITWIN::UNDO()
{
    if (!undo_.empty()) {
        UndoEntry entry = std::move(undo_.back());
        undo_.pop_back();
        undoBytes_ -= entry.bytes();
        lastPushStored_ = false;
        image_ = std::move(entry.image);
        width_ = entry.width;
        height_ = entry.height;
        stale_ = true;
        CHANGEVIEW(zoomIndex_, true);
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
    UNDOWIN dialog(this, undoLimit, undoBytes_, undo_);
    dialog.setCaption(QStringLiteral("Undo History - ") + filePath_);
    const int result = dialog.showModal();
    if (result == 1) {
        UNDO();
    } else if (result == 3) {
        undo_.clear();
        undoBytes_ = 0;
        lastPushStored_ = false;
    }
    ADJUSTUNDOMENU();
}
