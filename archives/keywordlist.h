// The keyword list boxes of the archive windows: sorted as a Windows list box, several entries
// selected at once (a click toggles one), emptied of the selected entries on request.
#pragma once

#include <QStringList>

namespace gui {
class ListBox;
}
class QWidget;

namespace archives {

void setUpKeywordList(gui::ListBox *list);
// Every entry in list order.
QStringList keywordsIn(const gui::ListBox *list);
// Removes every selected entry; false when none was selected.
bool removeSelectedKeywords(gui::ListBox *list);
// Asks for one keyword in the one-line prompt; true with the trimmed, non-empty word.
bool promptKeyword(QWidget *owner, QString *keyword);

} // namespace archives
