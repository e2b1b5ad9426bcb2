// What all editor windows of the process share: the focus list, the two editor lists, the
// toggles of the floating windows and the one window of each kind. Window thread only.
#pragma once

#include <QList>
#include <QPointer>

class EDITWIN;
class HISTOWIN;
class TBWIN;

namespace editorstate {

// Editor windows in the order they last lost the keyboard focus; the last one was used last.
QList<QPointer<EDITWIN>> &focusList();
// The editors counted by each floating window; the last one leaving closes that window.
QList<EDITWIN *> &histogramEditors();
QList<EDITWIN *> &toolBarEditors();

bool histogramsToggle();
void setHistogramsToggle(bool on);
bool toolBarToggle();
void setToolBarToggle(bool on);

QPointer<HISTOWIN> &histogramWindow();
QPointer<TBWIN> &toolBarWindow();

// The editor used last: the end of the focus list, nullptr when there is none.
EDITWIN *editorUsedLast();

// Back to the state of a fresh run (histograms off, tool bar on, lists empty); for tests.
void resetForTests();

} // namespace editorstate
