// Single-line edits as the dialogs use them: entry pictures of nines ("9", "99", "999", "9999";
// a leading "-" allows a minus sign), numeric field formats (length and decimals) and reading the
// number an edit holds (the number at the start of its text, 0 when there is none).
#pragma once

#include <QString>

class QLineEdit;

namespace gui {

// "999": at most three digits; "-999": an optional minus sign and three digits.
void setEntryPicture(QLineEdit *edit, const QString &picture);

// A numeric field of length characters (sign and point included) with the decimals given.
void setNumericFormat(QLineEdit *edit, int length, int decimals);

// The number at the start of the edit's text after leading blanks; 0 for an empty edit.
double numberIn(const QLineEdit *edit);
int intIn(const QLineEdit *edit);

// Writes the number: with the edit's numeric format's decimals when it has one, else as a
// whole number.
void setNumber(QLineEdit *edit, double value);

} // namespace gui
