/*
 * Turns a key text such as A+B into field indexes and a total length, then builds a record's key
 * by joining the raw bytes of those fields in that order.
 */
#include "platform/xbase/keyexpr.h"

#include "platform/xbase/cdxnode.h"

namespace xbase {

std::string KeyExpression::keyOf(const QByteArray &record, const QList<DbfField> &tableFields) const
{
    std::string key;
    key.reserve(size_t(length));
    for (int f : fields) {
        const DbfField &field = tableFields[f];
        // Padding blanks are copied too, so each key made from one expression has the same length.
        key.append(record.constData() + field.offset, size_t(field.def.length));
    }
    return key;
}

bool parseKeyExpression(const QString &text, const DbfTable &table, KeyExpression &out, QString *error)
{
    out = KeyExpression();
    const QStringList parts = text.split(QLatin1Char('+'));
    for (const QString &part : parts) {
        const int f = table.fieldIndex(part.trimmed());
        if (f < 0 || table.fields()[f].def.type != QLatin1Char('C')) {
            *error = QStringLiteral("Key expression %1: %2 is not a character field").arg(text, part.trimmed());
            return false;
        }
        out.fields.push_back(f);
        // Character fields of 10 and 5 bytes give a key of 15.
        out.length += table.fields()[f].def.length;
    }
    if (out.length > cdxMaxKeyLength) {
        *error = QStringLiteral("Key expression %1 is longer than %2 bytes").arg(text).arg(cdxMaxKeyLength);
        return false;
    }
    return true;
}

} // namespace xbase
