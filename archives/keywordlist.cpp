/*
 * Sets up, reads and empties the keyword list boxes, treating a null list as one without entries.
 */
#include "archives/keywordlist.h"

#include "platform/gui/listbox.h"

namespace archives {

void setUpKeywordList(gui::ListBox *list)
{
    if (!list)
        return;
    list->setSorted(true);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
}

QStringList keywordsIn(const gui::ListBox *list)
{
    QStringList words;
    if (list)
        for (int row = 0; row < list->count(); ++row)
            words << list->item(row)->text();
    return words;
}

bool removeSelectedKeywords(gui::ListBox *list)
{
    if (!list || list->selectedItems().isEmpty())
        return false;
    // The selection is fetched anew each round because deleting an item changes it. takeItem gives
    // up ownership, so the item must be deleted here.
    while (!list->selectedItems().isEmpty())
        delete list->takeItem(list->row(list->selectedItems().first()));
    return true;
}

} // namespace archives
