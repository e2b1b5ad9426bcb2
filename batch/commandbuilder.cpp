/*
 * Turns an action number into one editing command, or into an empty array when the user cancels or
 * the values cannot be had. An action without values becomes a command at once; the two
 * stored-filter actions go through the filter window and the system database; the rest open their
 * parameter dialog. The dialogs on these paths are shown through one replaceable runner.
 */
#include "batch/commandbuilder.h"

#include "engine/actions.h"
#include "foundation/lumetrasysserver.h"
#include "foundation/messages.h"
#include "foundation/shellservices.h"
#include "operations/actiondialogs.h"
#include "operations/filterswin.h"
#include "operations/storedfilters.h"

#include <memory>

namespace {

CommandDialogRunner &dialogRunner()
{
    // Starts empty, which selects the modal path in runDialog.
    static CommandDialogRunner runner;
    return runner;
}

int runDialog(gui::Dialog &dialog)
{
    if (dialogRunner())
        return dialogRunner()(dialog);
    return dialog.showModal();
}

rt::Value storedFilterDetails(QWidget *owner, long long action)
{
    // The caller passes only the two stored-filter actions, so false here means the convolution
    // filter.
    const bool matrix = action == Action::ApplyFilter;
    const QString failure = QStringLiteral("An error occured - cannot retrieve filter information");
    LUMETRASYSSERVER *server = systemDatabase();
    if (!server) {
        ERRORMSG(owner, failure);
        return rt::Value::array();
    }
    FILTERSWIN dialog(owner, matrix, server);
    if (runDialog(dialog) != 1)
        return rt::Value::array();
    StoredFilter filter;
    filter.key = dialog.FILTERKEY();
    filter.values = server->GETINFO(filter.key);
    // A filter without values ends in a message and an empty array, so no half-built command
    // reaches the list.
    if (!filter.values.isArray() || filter.values.size() == 0) {
        ERRORMSG(owner, failure);
        return rt::Value::array();
    }
    filter.description = server->GETDESC(filter.key);
    return storedFilterCommand(matrix, filter);
}

} // namespace

CommandDialogRunner setCommandDialogRunner(CommandDialogRunner runner)
{
    // The old runner is taken out before the new one overwrites it, so the caller can put it back
    // later.
    CommandDialogRunner previous = std::move(dialogRunner());
    dialogRunner() = std::move(runner);
    return previous;
}

rt::Value GETCOMMANDDETAILS(QWidget *owner, long long action)
{
    const ActionDefinition *definition = findAction(action);
    if (!definition)
        return rt::Value::array();
    const QString name = GETACTIONDESC(action);
    if (definition->values.empty())
        return buildCommand(action, name, [](const char *) { return rt::Value(); });
    if (action == Action::ApplyFilter || action == Action::ApplyConvolutionFilter)
        return storedFilterDetails(owner, action);

    std::unique_ptr<gui::Dialog> dialog = parameterDialog(owner, action);
    if (!dialog || runDialog(*dialog) != 1)
        return rt::Value::array();
    return commandFromDialog(*dialog, action, name);
}
