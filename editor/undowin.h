// The undo history: the memory figures and the snapshots of one editor window, with buttons
// to undo the last change or to clear the stack.
#pragma once

#include "editor/undoentry.h"
#include "platform/gui/dialog.h"

#include <deque>

namespace gui {
class ListView;
}

class UNDOWIN : public gui::Dialog {
    Q_OBJECT
public:
    // Results: 1 undo the last change, 3 clear the stack, -1 close.
    UNDOWIN(QWidget *owner, int64_t limit, int64_t used, const std::deque<UndoEntry> &entries);

    gui::ListView *listView() const;

public slots:
    void PBUNDOLASTCHANGE();
    void PBCLEAR();
    void PBCLOSE();
    void PBCANCEL() { PBCLOSE(); }

private:
    void POSTINIT(int64_t limit, int64_t used, const std::deque<UndoEntry> &entries);
    void BUILDLV(const std::deque<UndoEntry> &entries);
};
