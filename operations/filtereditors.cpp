/*
 * Small helpers that format and colour coefficient edits and read descriptions and stored values,
 * with a default wherever an edit or a value of the right type is lacking.
 */
#include "operations/filtereditors.h"

#include "platform/gui/edits.h"

#include <QLineEdit>
#include <QPalette>

namespace filtereditors {

void formatNumberEdit(QLineEdit *edit, double value)
{
    if (!edit)
        return;
    gui::setNumericFormat(edit, 6, 2);
    gui::setNumber(edit, value);
}

void markCentre(QLineEdit *edit)
{
    if (!edit)
        return;
    // Changes a copy of the edit's own palette, so its other colours stay; setting text and base
    // together keeps the contrast under a dark theme.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, QColor(Qt::yellow));
    palette.setColor(QPalette::Text, QColor(Qt::black));
    edit->setPalette(palette);
}

QString descriptionFrom(const QLineEdit *edit)
{
    const QString text = edit ? edit->text().trimmed() : QString();
    return text.isEmpty() ? QStringLiteral("Without Description") : text;
}

double numberAt(const rt::Value &values, qsizetype i, double fallback)
{
    // The type is tested before converting, so a value that is not a number yields the fallback.
    const rt::Value v = values.at(i);
    return v.isNumber() ? v.toDouble() : fallback;
}

bool logicalAt(const rt::Value &values, qsizetype i, bool fallback)
{
    const rt::Value v = values.at(i);
    return v.isLogical() ? v.toBool() : fallback;
}

} // namespace filtereditors
