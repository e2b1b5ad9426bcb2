// What the editor windows of one shell share: the focus list, the editors each floating window
// counts, the toggles of the two floating windows and the one window of each kind. The shell owns
// it (a child object of the shell window, made with it); editors and floating windows find it
// through their shell. Every window in it is held by a guarded pointer, so a window deleted by
// any road reads as gone, never as a dangling address. Window thread only.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class EDITWIN;
class HISTOWIN;
class QMdiArea;
class TBWIN;

class EditorRegistry : public QObject {
    Q_OBJECT
public:
    explicit EditorRegistry(QObject *shell);

    // The registry of the shell window, made as its child on first use; nullptr without a shell.
    static EditorRegistry *forShell(QObject *shell);

    // Editor windows in the order they last lost the keyboard focus; the last one was used last.
    QList<QPointer<EDITWIN>> &focusList() { return focusList_; }
    // The editor used last: the end of the focus list, nullptr when there is none.
    EDITWIN *editorUsedLast() const;

    // The editors counted by each floating window; the last one leaving closes that window.
    void addEditor(EDITWIN *editor);
    const QList<QPointer<EDITWIN>> &histogramEditors() const { return histogramEditors_; }
    // Takes the editor out of a count; true when no editor is left in it.
    bool leaveHistogramCount(EDITWIN *editor);
    bool leaveToolBarCount(EDITWIN *editor);

    // Whether each floating window is wanted: histograms off and tool bar on at start.
    bool histogramsToggle() const { return histogramsOn_; }
    void setHistogramsToggle(bool on) { histogramsOn_ = on; }
    bool toolBarToggle() const { return toolBarOn_; }
    void setToolBarToggle(bool on) { toolBarOn_ = on; }

    QPointer<HISTOWIN> &histogramWindow() { return histogramWindow_; }
    QPointer<TBWIN> &toolBarWindow() { return toolBarWindow_; }
    // While an editor is the active window, brings the floating windows in front of it.
    void bringFloatingWindowsForward();

private:
    QList<QPointer<EDITWIN>> focusList_;
    QList<QPointer<EDITWIN>> histogramEditors_;
    QList<QPointer<EDITWIN>> toolBarEditors_;
    bool histogramsOn_ = false;
    bool toolBarOn_ = true;
    QPointer<HISTOWIN> histogramWindow_;
    QPointer<TBWIN> toolBarWindow_;
    QPointer<QMdiArea> area_;
};
