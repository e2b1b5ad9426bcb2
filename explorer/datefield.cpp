/*
 * Moves dates between a line edit and QDate, with the regional short format as the one shared
 * rule. Reading tries four-digit years first, then two-digit ones.
 */
#include "explorer/datefield.h"

#include "platform/runtime/dates.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace explorer {

void setDateField(QLineEdit *edit)
{
    if (!edit)
        return;
    const QString format = rt::shortDateFormat();
    // A ten-character form such as dd/MM/yyyy allows twelve characters.
    edit->setMaxLength(format.size() + 2);
    // Digits and the separators of the regional format only.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9./\\- ]*")), edit));
    edit->setToolTip(format);
}

QDate dateIn(const QLineEdit *edit)
{
    if (!edit)
        return {};
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return {};
    const QString format = rt::shortDateFormat();
    QDate date = QDate::fromString(text, format);
    if (date.isValid())
        return date;
    // A two-digit year belongs to the hundred years from the date epoch.
    QString shortYears = format;
    shortYears.replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
    date = QDate::fromString(text, shortYears);
    if (!date.isValid())
        return {};
    // Qt reads a yy year into the 1900s, so "24" arrives as 1924. Only 24 goes to expandYear,
    // which picks the century.
    return QDate(rt::expandYear(date.year() % 100), date.month(), date.day());
}

void setDate(QLineEdit *edit, const QDate &date)
{
    if (edit)
        edit->setText(rt::dateText(date));
}

} // namespace explorer
