/*
 * Converts between runtime values and the fixed-width bytes of a table record, choosing the format
 * by the field's type letter. Writing is strict about types: encodeField refuses a value of the
 * wrong kind, and a number too wide for its field is an error, while text too long is cut. Reading
 * is lenient: decodeField reports no errors, gives 0 for a number it cannot parse and nil for a
 * type it does not handle.
 */
#include "platform/xbase/fieldcodec.h"

#include "platform/runtime/dates.h"

#include <cmath>

namespace xbase {

// The width counts bytes, not characters. "café" takes 5 bytes; at width 4 the cut falls inside
// the "é", backs up to 3, and the result is "caf" plus one space.
QByteArray fitText(const QString &text, int width)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() > width) {
        int cut = width;
        // Back up over continuation bytes so no character is split.
        while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
            --cut;
        bytes.truncate(cut);
    }
    if (bytes.size() < width)
        bytes.append(QByteArray(width - bytes.size(), ' '));
    return bytes;
}

namespace {
bool encodeNumber(const DbField &field, const rt::Value &value, QByteArray &bytes, QString *error)
{
    QByteArray text;
    if (field.decimals == 0) {
        long long n;
        if (value.isInteger()) {
            n = value.toInt();
        } else {
            // Halves round away from zero: 2.5 is stored as 3 and -2.5 as -3. The limit stays just
            // under the largest 64-bit integer, so the cast cannot overflow.
            const double d = std::round(value.toDouble());
            if (!std::isfinite(d) || std::fabs(d) > 9.2e18) {
                *error = QStringLiteral("Number does not fit field %1").arg(field.name);
                return false;
            }
            n = (long long)d;
        }
        text = QByteArray::number(n);
    } else {
        const double d = value.toDouble();
        if (!std::isfinite(d)) {
            *error = QStringLiteral("Number does not fit field %1").arg(field.name);
            return false;
        }
        text = QByteArray::number(d, 'f', field.decimals);
        // The minus and the point make up the 2: "-0.00" has 3 zeros and 5 characters, so its sign
        // goes, while "-0.05" keeps it.
        if (text.startsWith("-") && text.count('0') + 2 == text.size()) // "-0.00"
            text.remove(0, 1);
    }
    // The sign and point count towards the length: 1234.5 with two decimals needs 7 characters and
    // is refused by a field of 6.
    if (text.size() > field.length) {
        *error = QStringLiteral("Number %1 does not fit field %2").arg(QString::fromLatin1(text), field.name);
        return false;
    }
    bytes = QByteArray(field.length - text.size(), ' ') + text;
    return true;
}
} // namespace

bool encodeField(const DbField &field, const rt::Value &value, QByteArray &bytes, QString *error)
{
    // Nil blanks a field of any type. A blank number later reads as 0 and a blank logical as
    // false.
    if (value.isNil()) {
        bytes = QByteArray(field.length, ' ');
        return true;
    }
    auto wrongType = [&]() {
        *error = QStringLiteral("Wrong type of value for field %1").arg(field.name);
        return false;
    };
    switch (field.type.unicode()) {
    case 'C':
        if (!value.isString())
            return wrongType();
        bytes = fitText(value.toString(), field.length);
        return true;
    case 'N':
    case 'F':
        if (!value.isNumber())
            return wrongType();
        return encodeNumber(field, value, bytes, error);
    case 'D':
        if (!value.isDate())
            return wrongType();
        bytes = value.toDate().isValid() ? rt::dtos(value.toDate()).toLatin1() : QByteArray(8, ' ');
        return true;
    case 'L':
        if (!value.isLogical())
            return wrongType();
        bytes = value.toBool() ? "T" : "F";
        return true;
    default:
        return wrongType();
    }
}

// The pointer must have field.length readable bytes; no terminator is needed. Text keeps its
// padding spaces.
rt::Value decodeField(const DbField &field, const char *bytes)
{
    const QByteArray raw(bytes, field.length);
    switch (field.type.unicode()) {
    case 'C':
        return rt::Value(QString::fromUtf8(raw));
    case 'N':
    case 'F': {
        const QByteArray t = raw.trimmed();
        bool ok = false;
        // Digits are read as an integer first, which keeps large values exact. Text such as "12.5"
        // falls through to the double and is truncated to 12.
        if (field.decimals == 0) {
            const long long n = t.toLongLong(&ok);
            if (ok)
                return rt::Value(n);
        }
        const double d = t.toDouble(&ok);
        if (field.decimals == 0)
            return rt::Value((long long)(ok ? d : 0));
        return rt::Value(ok ? d : 0.0);
    }
    case 'D':
        return rt::Value(rt::stod(QString::fromLatin1(raw)));
    case 'L': {
        const char c = raw.isEmpty() ? ' ' : raw[0];
        return rt::Value(c == 'T' || c == 't' || c == 'Y' || c == 'y');
    }
    default:
        return rt::Value();
    }
}

} // namespace xbase
