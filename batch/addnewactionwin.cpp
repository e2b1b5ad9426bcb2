/*
 * Lists the available actions and keeps the number of the chosen one in action_. Each entry
 * carries its action number as its value, which PBOK reads back; the window closes with 1 on a
 * choice and -1 on cancel.
 */
#include "batch/commandbuilder.h"

#include "engine/actions.h"
#include "foundation/messages.h"
#include "platform/gui/listbox.h"

ADDNEWACTIONWIN::ADDNEWACTIONWIN(QWidget *owner) : gui::Dialog(QStringLiteral("ADDNEWACTIONWIN"), owner)
{
    setCaption(QStringLiteral("Available Actions ..."));
    if (gui::ListBox *list = actionList()) {
        const rt::Value actions = GETALLACTIONS();
        for (qsizetype i = 0; i < actions.size(); ++i)
            list->addEntry(actions.at(i).at(0).toString(), int(actions.at(i).at(1).toInt()));
    }
}

rt::Value ADDNEWACTIONWIN::GETALLACTIONS()
{
    return GETACTIONS();
}

gui::ListBox *ADDNEWACTIONWIN::actionList() const
{
    return control<gui::ListBox>(QStringLiteral("ACTIONSLB"));
}

void ADDNEWACTIONWIN::PBOK()
{
    gui::ListBox *list = actionList();
    const QVariant value = list ? list->selectedValue() : QVariant();
    bool isNumber = false;
    const int action = value.toInt(&isNumber);
    // With no list the QVariant is invalid and toInt reports failure, so the user is told and the
    // window stays open.
    if (!isNumber || action <= 0) {
        INFOMESSAGE(this, QStringLiteral("Select an action to add"));
        return;
    }
    action_ = action;
    closeWith(1);
}

void ADDNEWACTIONWIN::PBCANCEL()
{
    closeWith(-1);
}
