/*
 * Holds the state shared by the process's editor windows in two flags and in statics made on first
 * call, handed out by reference so that callers change them in place.
 */
#include "editor/editorstate.h"

#include "editor/editwin.h"
#include "editor/histowin.h"
#include "editor/tbwin.h"

#include <QMdiSubWindow>

namespace editorstate {

namespace {
bool histogramsOn = false;
bool toolBarOn = true;
} // namespace

QList<QPointer<EDITWIN>> &focusList()
{
    static QList<QPointer<EDITWIN>> list;
    return list;
}

QList<EDITWIN *> &histogramEditors()
{
    // Plain pointers, unlike the focus list: an entry does not turn null when its editor is
    // deleted.
    static QList<EDITWIN *> list;
    return list;
}

QList<EDITWIN *> &toolBarEditors()
{
    static QList<EDITWIN *> list;
    return list;
}

bool histogramsToggle()
{
    return histogramsOn;
}

void setHistogramsToggle(bool on)
{
    histogramsOn = on;
}

bool toolBarToggle()
{
    return toolBarOn;
}

void setToolBarToggle(bool on)
{
    toolBarOn = on;
}

QPointer<HISTOWIN> &histogramWindow()
{
    static QPointer<HISTOWIN> window;
    return window;
}

QPointer<TBWIN> &toolBarWindow()
{
    static QPointer<TBWIN> window;
    return window;
}

EDITWIN *editorUsedLast()
{
    QList<QPointer<EDITWIN>> &list = focusList();
    // Null also when the last entry's editor has been deleted, even if earlier entries still live.
    return list.isEmpty() ? nullptr : list.last().data();
}

void resetForTests()
{
    focusList().clear();
    histogramEditors().clear();
    toolBarEditors().clear();
    histogramsOn = false;
    toolBarOn = true;
    for (gui::ChildWindow *w : {static_cast<gui::ChildWindow *>(histogramWindow().data()),
                                static_cast<gui::ChildWindow *>(toolBarWindow().data())}) {
        // Deleting the frame takes the window inside it along; only a window without a frame is
        // deleted directly, and a null one is harmless.
        if (w && w->subWindow())
            delete w->subWindow();
        else
            delete w;
    }
    histogramWindow().clear();
    toolBarWindow().clear();
}

} // namespace editorstate
