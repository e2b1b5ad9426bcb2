// Number conventions: reading a number typed as text, and writing numbers with "." as the
// decimal point whatever the locale.
#pragma once

#include <QString>

namespace rt {

// The number at the start of the text after leading blanks ("  12abc" is 12, "-3.5" is -3.5,
// "abc" is 0). Accepts a sign, digits, one decimal point and an exponent.
double val(const QString &text);

// The number with exactly the given decimals (rounded half away from zero), "." as the point,
// no grouping, no padding. Never cut and never asterisks, however wide.
QString numberText(double n, int decimals);

// The number written without surrounding blanks in the shortest form: integers without a point
// ("90", "-90"), others with the decimals they need ("12.5").
QString plainNumberText(double n);

// The number right-aligned in a field of width characters with the given decimals; a number
// wider than the field is written in full rather than cut.
QString fieldNumberText(double n, int width, int decimals);

} // namespace rt
