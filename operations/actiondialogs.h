// The parameter dialogs of the action table's actions and the reading of their values into an
// editing command: one road for the image editor, which applies the command at once, and the batch
// editor's command builder, which stores it.
#pragma once

#include "platform/gui/dialog.h"
#include "platform/runtime/value.h"

#include <QString>

#include <memory>

// The parameter dialog of the action, not shown; nullptr for actions without one (those without
// values, and the stored filters, which are chosen from a list).
std::unique_ptr<gui::Dialog> parameterDialog(QWidget *owner, long long action);

// True when the dialog answers the property (a getter of its own or a meta-object property); a name
// it cannot read would fill the command with nothing.
bool dialogAnswersProperty(gui::Dialog &dialog, const char *property);

// The command {action, description, values...} with each value read from the dialog's property of
// the action's layout; the empty array for a number the table does not have.
rt::Value commandFromDialog(gui::Dialog &dialog, long long action, const QString &description);
