/*
 * Setting a format installs a validator and a length limit on the edit and records its decimals in
 * the gui_decimals property, which setNumber later reads to choose how to write. Reading uses the
 * text alone, whatever the format. A null edit is skipped by the writers and reads as 0.
 */
#include "platform/gui/edits.h"

#include "platform/runtime/numbers.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <cmath>

namespace gui {

void setEntryPicture(QLineEdit *edit, const QString &picture)
{
    if (!edit)
        return;
    const bool sign = picture.startsWith('-');
    const int digits = int(picture.count('9'));
    const QString pattern = QStringLiteral("%1\\d{0,%2}").arg(sign ? QStringLiteral("-?") : QString()).arg(digits);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    edit->setMaxLength(digits + (sign ? 1 : 0));
    // An invalid value removes the property, so setNumber falls back to whole numbers even if a
    // numeric format was set earlier.
    edit->setProperty("gui_decimals", QVariant());
}

void setNumericFormat(QLineEdit *edit, int length, int decimals)
{
    if (!edit)
        return;
    // The point takes a character too: length 8 with 2 decimals leaves 8 - 3 = 5 whole digits.
    const int whole = qMax(1, length - (decimals > 0 ? decimals + 1 : 0));
    QString pattern = QStringLiteral("\\s*-?\\d{0,%1}").arg(whole);
    if (decimals > 0)
        pattern += QStringLiteral("(\\.\\d{0,%1})?").arg(decimals);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    edit->setMaxLength(qMax(1, length));
    edit->setProperty("gui_decimals", decimals);
}

double numberIn(const QLineEdit *edit)
{
    return edit ? rt::val(edit->text()) : 0.0;
}

int intIn(const QLineEdit *edit)
{
    const double v = numberIn(edit);
    // Converting NaN, an infinity or an out-of-range double to int is undefined. Non-finite values
    // give 0, the rest are cut toward zero and clamped: -2.7 gives -2, 3e9 gives 2147483647.
    if (!std::isfinite(v))
        return 0;
    return int(qBound(-2147483648.0, std::trunc(v), 2147483647.0));
}

void setNumber(QLineEdit *edit, double value)
{
    if (!edit)
        return;
    const QVariant decimals = edit->property("gui_decimals");
    edit->setText(decimals.isValid() ? rt::numberText(value, decimals.toInt()) : rt::plainNumberText(std::trunc(value)));
}

} // namespace gui
