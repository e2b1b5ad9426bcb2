/*
 * Keeps an ordered command list and shows it in a list box, with the description of the selected
 * command beside it. The array is the master copy: edits change it first, then the rows are
 * brought into line, the selection is set and the description is refreshed last, because it
 * depends on the selected line. Line numbers are 1-based, with 0 for no selection, while array
 * indices and list rows are 0-based. A second, small dialog shows a given text.
 */
#include "batch/commandlistpage.h"

#include "batch/commandbuilder.h"
#include "engine/commandinfo.h"
#include "foundation/messages.h"
#include "foundation/valuehelpers.h"
#include "platform/gui/listbox.h"
#include "platform/gui/richedit.h"

namespace {

gui::DialogStyle pageStyle()
{
    gui::DialogStyle style;
    style.modal = false;
    style.centred = false;
    return style;
}

} // namespace

BEACTIONSWIN::BEACTIONSWIN(QWidget *owner) : gui::Dialog(QStringLiteral("BEACTIONSWIN"), owner, pageStyle())
{
    setCaption(QStringLiteral("Dialog Caption"));
    if (gui::RichEdit *text = details()) {
        QFont bold = text->font();
        bold.setBold(true);
        text->setFont(bold);
    }
}

gui::ListBox *BEACTIONSWIN::actionList() const
{
    return control<gui::ListBox>(QStringLiteral("ACTIONSLB"));
}

gui::RichEdit *BEACTIONSWIN::details() const
{
    return control<gui::RichEdit>(QStringLiteral("DETAILSRE"));
}

void BEACTIONSWIN::setCOMMANDS(const rt::Value &commands)
{
    // The accepted commands are gathered in a new array, so the row code can rely on each entry
    // being a non-empty array.
    rt::Value list = rt::Value::array();
    if (commands.isArray()) {
        for (qsizetype i = 0; i < commands.size(); ++i) {
            const rt::Value command = commands.at(i);
            if (command.isArray() && command.size() > 0)
                list.append(command);
        }
    }
    commands_ = list;
    UPDATELB();
    UPDATEINFOWIN();
}

rt::Value BEACTIONSWIN::GETACTIONDETAILS(long long action)
{
    return GETCOMMANDDETAILS(this, action);
}

void BEACTIONSWIN::UPDATELB()
{
    gui::ListBox *list = actionList();
    if (!list)
        return;
    // Rows are rebuilt in array order, so row r stands for command r. The selection does not
    // survive this, and callers that need one set it afterwards.
    list->clearEntries();
    for (qsizetype i = 0; i < commands_.size(); ++i)
        list->addEntry(commands_.at(i).at(1).toString(), int(commands_.at(i).at(0).toInt()));
}

void BEACTIONSWIN::UPDATEINFOWIN()
{
    const qsizetype k = selectedLine();
    if (gui::RichEdit *text = details()) {
        if (k > 0 && commands_.size() >= k)
            text->setPlainText(GETCOMMANDINFO(commands_.at(k - 1)));
        else
            text->clear();
    }
}

void BEACTIONSWIN::LISTBOXSELECT(const gui::ControlEvent &)
{
    UPDATEINFOWIN();
}

qsizetype BEACTIONSWIN::selectedLine() const
{
    gui::ListBox *list = actionList();
    return list ? list->selectedRow() + 1 : 0;
}

void BEACTIONSWIN::selectLine(qsizetype line)
{
    if (gui::ListBox *list = actionList()) {
        list->selectRow(int(line) - 1);
        if (line > 0)
            list->setCurrentRow(int(line) - 1, QItemSelectionModel::NoUpdate);
    }
}

void BEACTIONSWIN::PBADD()
{
    ADDNEWACTIONWIN chooser(this);
    if (chooser.showModal() != 1)
        return;
    // Cancelling either the chooser or the parameter dialog leaves the list as it was.
    const rt::Value command = GETACTIONDETAILS(chooser.ACTION());
    if (!command.isArray() || command.size() == 0)
        return;
    commands_.append(command);
    if (gui::ListBox *list = actionList()) {
        // The selection is read before the row is added and restored after it, so the new command
        // goes to the end without becoming the selected one.
        const qsizetype k = selectedLine();
        list->addEntry(command.at(1).toString(), int(command.at(0).toInt()));
        selectLine(k);
    }
    UPDATEINFOWIN();
}

void BEACTIONSWIN::PBREMOVE()
{
    const qsizetype k = selectedLine();
    if (k == 0) {
        INFOMESSAGE(this, QStringLiteral("Select an action to remove"));
        return;
    }
    if (!CONFIRMDELETE(this, QStringLiteral("Selected action will be removed")))
        return;
    commands_.removeAt(k - 1);
    UPDATELB();
    selectLine(std::min<qsizetype>(k, commands_.size()));
    UPDATEINFOWIN();
}

void BEACTIONSWIN::PBMOVEUP()
{
    const qsizetype k = selectedLine();
    if (k == 0) {
        INFOMESSAGE(this, QStringLiteral("Select an action to move up"));
        return;
    }
    if (k == 1)
        return;
    SWAPARRAYELEMENTS(commands_, k - 1, k);
    UPDATELB();
    selectLine(k - 1);
    UPDATEINFOWIN();
}

void BEACTIONSWIN::PBMOVEDOWN()
{
    const qsizetype k = selectedLine();
    if (k == 0) {
        INFOMESSAGE(this, QStringLiteral("Select an action to move down"));
        return;
    }
    if (k == commands_.size())
        return;
    SWAPARRAYELEMENTS(commands_, k, k + 1);
    UPDATELB();
    selectLine(k + 1);
    UPDATEINFOWIN();
}

DETWIN::DETWIN(QWidget *owner) : gui::Dialog(QStringLiteral("DETWIN"), owner) {}

void DETWIN::setMESSAGE(const QString &text)
{
    if (auto *edit = control<gui::RichEdit>(QStringLiteral("MSG")))
        edit->setPlainText(text);
}

QString DETWIN::messageText() const
{
    auto *edit = control<gui::RichEdit>(QStringLiteral("MSG"));
    return edit ? edit->toPlainText() : QString();
}

void DETWIN::PBCLOSE()
{
    closeWith(1);
}

void BEACTIONSWIN::showEvent(QShowEvent *event)
{
    // As a child of a tab the page skips the handler of gui::Dialog and calls the QDialog one
    // directly.
    if (isWindow())
        gui::Dialog::showEvent(event);
    else
        QDialog::showEvent(event);
}
