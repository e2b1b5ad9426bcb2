// The date field of the explorer's dialogs: a one-line edit that shows and reads dates in the
// program's date format (the regional order of day, month and year, four-digit years; two-digit
// years are read in the hundred years from the date epoch). An empty edit, or text that is no
// date, is the empty date.
#pragma once

#include <QDate>

class QLineEdit;

namespace explorer {

// Gives the edit the date field's entry rules and a tip naming the expected form.
void setDateField(QLineEdit *edit);
// The date the edit holds; the empty date when it holds none.
QDate dateIn(const QLineEdit *edit);
// Shows the date; the empty date empties the edit.
void setDate(QLineEdit *edit, const QDate &date);

} // namespace explorer
