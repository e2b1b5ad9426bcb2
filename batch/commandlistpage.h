// The command list: the ordered editing commands a batch run applies to every image. BEACTIONSWIN
// is the batch editor's "Editing Commands" page that edits one; DETWIN shows the description of
// one command for the web-page generator's pages.
#pragma once

#include "platform/gui/dialog.h"
#include "platform/runtime/value.h"

namespace gui { class ListBox; class RichEdit; }

class BEACTIONSWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit BEACTIONSWIN(QWidget *owner);

    // The command list itself.
    rt::Value COMMANDS() const { return commands_; }
    // Replaces the list (anything but an array empties it; empty commands are left out).
    void setCOMMANDS(const rt::Value &commands);

    rt::Value GETACTIONDETAILS(long long action);
    void UPDATELB();
    void UPDATEINFOWIN();

    gui::ListBox *actionList() const;
    gui::RichEdit *details() const;

public slots:
    void PBADD();
    void PBREMOVE();
    void PBMOVEUP();
    void PBMOVEDOWN();

protected:
    void LISTBOXSELECT(const gui::ControlEvent &event) override;
    // On a tab control the page is laid out by the tab; it never places itself.
    void showEvent(QShowEvent *event) override;

private:
    // The 1-based number of the selected line, 0 when none is.
    qsizetype selectedLine() const;
    void selectLine(qsizetype line);

    rt::Value commands_ = rt::Value::array();
};

// The modal "details" window of one command (template DETWIN).
class DETWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit DETWIN(QWidget *owner);

    // Write-only: the text shown.
    void setMESSAGE(const QString &text);
    QString messageText() const;

public slots:
    void PBCLOSE();
    void PBCANCEL() { PBCLOSE(); }
};
