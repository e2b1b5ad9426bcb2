// What the two filter editors share: the numeric format of their coefficient edits, the colour
// that marks the centre coefficient, and the description rule.
#pragma once

#include "platform/runtime/value.h"

#include <QString>

class QLineEdit;

namespace filtereditors {

// Six positions with two decimals, e.g. "-12.50" or "100.00".
void formatNumberEdit(QLineEdit *edit, double value);
// Sets the centre coefficient's edit apart from the others.
void markCentre(QLineEdit *edit);
// The description typed, blanks at both ends dropped; "Without Description" when none is left.
QString descriptionFrom(const QLineEdit *edit);
// The number at place i of values, or fallback when there is none there.
double numberAt(const rt::Value &values, qsizetype i, double fallback);
bool logicalAt(const rt::Value &values, qsizetype i, bool fallback);

} // namespace filtereditors
