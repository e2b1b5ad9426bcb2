/*
 * Converts dates between QDate, eight-digit text and the system's short format; an invalid QDate
 * stands for the empty date.
 */
#include "platform/runtime/dates.h"

#include <QLocale>
#include <QRegularExpression>

namespace rt {

int expandYear(int year, int epoch)
{
    if (year < 0 || year > 99)
        return year;
    const int century = epoch - epoch % 100;
    // With epoch 1990, century is 1900: 95 gives 1995, but 5 gives 1905, before the epoch, and so
    // becomes 2005.
    int full = century + year;
    if (full < epoch)
        full += 100;
    return full;
}

QString dtos(const QDate &date)
{
    // Blanks keep the width of a real date, and stod turns them back into the empty date.
    if (!date.isValid())
        return QString(8, QLatin1Char(' '));
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QDate stod(const QString &text)
{
    if (text.size() != 8)
        return {};
    for (QChar c : text)
        if (!c.isDigit())
            return {};
    return QDate::fromString(text, QStringLiteral("yyyyMMdd"));
}

QString shortDateFormat()
{
    QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    // Widen any run of y to exactly four.
    static const QRegularExpression years(QStringLiteral("y+"));
    f.replace(years, QStringLiteral("yyyy"));
    return f;
}

QString dateText(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QLocale::system().toString(date, shortDateFormat());
}

} // namespace rt
