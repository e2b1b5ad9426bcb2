/*
 * Reads a number from the start of a text and formats numbers for output; a text without a leading
 * number, and a value that is not finite, count as zero.
 */
#include "platform/runtime/numbers.h"

#include <cmath>

namespace rt {

double val(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    // Counts digits on both sides of the point, so ".5" and "5." are numbers while "-" or "."
    // gives 0.
    qsizetype digits = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    // The exponent is taken in only if it has a digit: "2e3x" reads as 2000, "2e+" as 2.
    qsizetype end = i;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            ++j;
        qsizetype expDigits = 0;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            ++j;
            ++expDigits;
        }
        if (expDigits)
            end = j;
    }
    bool ok = false;
    const double d = text.mid(start, end - start).toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

QString numberText(double n, int decimals)
{
    decimals = std::clamp(decimals, 0, 15);
    if (!std::isfinite(n))
        return QStringLiteral("0");
    const double scale = std::pow(10.0, decimals);
    // Halves round away from zero: 2.5 with no decimals becomes 3, and -2.5 becomes -3.
    double r = std::round(n * scale) / scale;
    if (r == 0.0)
        r = 0.0; // no "-0"
    return QString::number(r, 'f', decimals);
}

QString plainNumberText(double n)
{
    if (!std::isfinite(n))
        return QStringLiteral("0");
    // The bound keeps the cast within long long; whole numbers from 1e15 up take the 'g' form
    // below, such as "1e+15".
    if (n == std::trunc(n) && std::fabs(n) < 1e15)
        return QString::number(static_cast<long long>(n));
    return QString::number(n, 'g', 15);
}

QString fieldNumberText(double n, int width, int decimals)
{
    const QString s = numberText(n, decimals);
    // A text wider than the field is returned whole, so the result can exceed width.
    return s.size() >= width ? s : s.rightJustified(width, QLatin1Char(' '));
}

} // namespace rt
