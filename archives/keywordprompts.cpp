/*
 * Two prompts that keep their result in a member and report through the close code, 1 for accepted
 * and -1 for cancelled. The list editor opens the one-line prompt for each new entry and copies
 * its list box out only on Save, so earlier additions and removals change nothing but the box.
 */
#include "archives/keywordprompts.h"

#include "foundation/messages.h"
#include "platform/gui/listbox.h"

#include <QLineEdit>

NEWKEYWORDWIN::NEWKEYWORDWIN(QWidget *owner) : gui::Dialog(QStringLiteral("NEWKEYWORDWIN"), owner)
{
    setCaption(QStringLiteral("Enter new keyword ..."));
}

void NEWKEYWORDWIN::PBOK()
{
    const QLineEdit *edit = control<QLineEdit>(QStringLiteral("KEY"));
    keyword_ = edit ? edit->text().trimmed() : QString();
    // Blank input leaves the prompt open.
    if (!keyword_.isEmpty())
        closeWith(1);
}

void NEWKEYWORDWIN::PBCANCEL()
{
    keyword_.clear();
    closeWith(-1);
}

BATCHADDKEYWORDSWIN::BATCHADDKEYWORDSWIN(QWidget *owner) : gui::Dialog(QStringLiteral("BATCHADDKEYWORDSWIN"), owner)
{
    setCaption(QStringLiteral("Add common keywords to a group of images..."));
}

void BATCHADDKEYWORDSWIN::PBNEWKEYWORD()
{
    NEWKEYWORDWIN prompt(this);
    if (prompt.showModal() != 1)
        return;
    if (gui::ListBox *list = control<gui::ListBox>(QStringLiteral("KEYWORDSLB")))
        list->addEntry(prompt.KEYWORD(), prompt.KEYWORD());
}

void BATCHADDKEYWORDSWIN::PBREMOVEKEYWORD()
{
    gui::ListBox *list = control<gui::ListBox>(QStringLiteral("KEYWORDSLB"));
    if (!list || list->selectedItems().isEmpty()) {
        WARNINGMSG(this, QStringLiteral("Select at least one keyword to remove"));
        return;
    }
    // Runs from the last row up because taking a row shifts those below it: with rows 1 and 2
    // selected, taking 1 first would turn 2 into 1 and the loop would step past it. takeItem gives
    // up ownership, hence the delete.
    for (int row = list->count() - 1; row >= 0; --row)
        if (list->item(row)->isSelected())
            delete list->takeItem(row);
}

void BATCHADDKEYWORDSWIN::PBSAVE()
{
    QStringList words;
    if (const gui::ListBox *list = control<gui::ListBox>(QStringLiteral("KEYWORDSLB")))
        for (int row = 0; row < list->count(); ++row)
            words << list->item(row)->text();
    // With no entries the window stays open and keywords_ keeps its former value.
    if (words.isEmpty())
        return;
    keywords_ = words;
    closeWith(1);
}

void BATCHADDKEYWORDSWIN::PBCANCEL()
{
    closeWith(-1);
}
