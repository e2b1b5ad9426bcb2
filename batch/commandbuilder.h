// Building one editing command: ADDNEWACTIONWIN lets the user pick an action of the action
// table, GETCOMMANDDETAILS opens that action's parameter dialog and turns its values into the
// command {action number, description, values...} in the layout of the action table.
#pragma once

#include "operations/actiondialogs.h"
#include "platform/gui/dialog.h"
#include "platform/runtime/value.h"

#include <functional>
#include <memory>

namespace gui { class ListBox; }

// The command for the action, or the empty array (cancelled, no such action, or a stored
// filter whose values cannot be read). Shows at most one dialog.
rt::Value GETCOMMANDDETAILS(QWidget *owner, long long action);

// How GETCOMMANDDETAILS shows a parameter dialog: modally, unless a test put its own runner in
// place (which fills the dialog's controls, presses its button and answers its result). Answers
// the runner that was in place; an empty runner restores the modal one.
using CommandDialogRunner = std::function<int(gui::Dialog &dialog)>;
CommandDialogRunner setCommandDialogRunner(CommandDialogRunner runner);

// The action chooser "Available Actions ..." (template ADDNEWACTIONWIN).
class ADDNEWACTIONWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit ADDNEWACTIONWIN(QWidget *owner);

    // The action number chosen by OK; 0 before.
    int ACTION() const { return action_; }
    static rt::Value GETALLACTIONS();

    gui::ListBox *actionList() const;

public slots:
    void PBOK();
    void PBCANCEL();

private:
    int action_ = 0;
};
