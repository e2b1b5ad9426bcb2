/*
 * Turns a Value into one self-describing byte string and back. encode walks the value and appends
 * a tag letter and payload for each part; Parser goes the other way with a cursor that moves
 * forward only, checking that bytes remain before it reads them. The two must stay in step, since
 * a tag written by encode needs its case in parseValue. deserialize parses into a local value and
 * hands it out after the whole input has been accepted.
 */
#include "platform/runtime/serialize.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace rt {

namespace {

constexpr char magic[] = "LV1";
// The array also holds a terminating zero; the separate length keeps that zero out of the output
// and the comparison.
constexpr qsizetype magicSize = 3;

void appendNumber(QByteArray &out, unsigned long long n)
{
    out += QByteArray::number(n);
}

// Recurses for arrays, whose elements simply follow the count: the array {1, "ab"} becomes
// A2:I1;S2:ab. The magic is left to serialize, which writes it once before the outermost value.
void encode(const Value &v, QByteArray &out)
{
    switch (v.type()) {
    case Value::Type::Nil:
        out += 'N';
        break;
    case Value::Type::Integer:
        out += 'I';
        out += QByteArray::number(v.toInt());
        out += ';';
        break;
    case Value::Type::Float: {
        out += 'F';
        const double d = v.toDouble();
        if (std::isnan(d)) {
            out += "nan";
        } else if (std::isinf(d)) {
            out += d < 0 ? "-inf" : "inf";
        } else {
            // to_chars ignores the locale and writes no terminating zero, hence the append by
            // length. The shortest form of a double needs at most 24 characters, so the buffer
            // cannot run out and res.ec is not checked.
            char buf[64];
            auto res = std::to_chars(buf, buf + sizeof buf, d);
            out.append(buf, res.ptr - buf);
        }
        out += ';';
        break;
    }
    case Value::Type::Logical:
        out += v.toBool() ? 'T' : 'L';
        break;
    case Value::Type::String: {
        // The count is of UTF-8 bytes, not of QString characters, so it is taken after the
        // conversion: a single é has the count 2.
        const QByteArray utf8 = v.toString().toUtf8();
        out += 'S';
        appendNumber(out, utf8.size());
        out += ':';
        out += utf8;
        break;
    }
    case Value::Type::Date: {
        out += 'D';
        const QDate d = v.toDate();
        // The date field has neither count nor terminator, so it must be exactly eight digits. A
        // year outside 1 to 9999 would not fit and is stored as the empty date.
        if (d.isValid() && d.year() >= 1 && d.year() <= 9999)
            out += d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        else
            out += "00000000";
        break;
    }
    case Value::Type::Bytes: {
        const QByteArray bytes = v.toBytes();
        out += 'B';
        appendNumber(out, bytes.size());
        out += ':';
        out += bytes;
        break;
    }
    case Value::Type::Array:
        out += 'A';
        appendNumber(out, v.size());
        out += ':';
        for (const Value &e : v.elements())
            encode(e, out);
        break;
    }
}

class Parser {
public:
    explicit Parser(const QByteArray &b) : p_(b.constData()), end_(b.constData() + b.size()) {}

    bool parseAll(Value &out)
    {
        if (end_ - p_ < magicSize || std::memcmp(p_, magic, magicSize) != 0)
            return fail("missing magic");
        p_ += magicSize;
        if (!parseValue(out, 0))
            return false;
        if (p_ != end_)
            return fail("trailing bytes");
        return true;
    }

    QString error;

private:
    bool fail(const char *why)
    {
        if (error.isEmpty())
            error = QString::fromLatin1(why);
        return false;
    }

    qsizetype remaining() const { return end_ - p_; }

    // A run of ASCII digits with no leading zero (other than "0" itself), bounded to 18 digits.
    bool parseCount(unsigned long long &n)
    {
        const char *start = p_;
        n = 0;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
            // Eighteen digits stay below 10 to the 18th, so neither n nor a signed 64-bit size can
            // overflow. For "12", n goes 0, 1, 12.
            if (p_ - start >= 18)
                return fail("count too long");
            n = n * 10 + unsigned(*p_ - '0');
            ++p_;
        }
        if (p_ == start)
            return fail("count expected");
        if (*start == '0' && p_ - start > 1)
            return fail("leading zero in count");
        return true;
    }

    bool expect(char c)
    {
        if (p_ >= end_ || *p_ != c)
            return fail("unexpected byte");
        ++p_;
        return true;
    }

    bool parseValue(Value &out, int depth)
    {
        if (p_ >= end_)
            return fail("truncated");
        const char tag = *p_++;
        switch (tag) {
        case 'N':
            out = Value();
            return true;
        case 'T':
            out = Value(true);
            return true;
        case 'L':
            out = Value(false);
            return true;
        case 'I': {
            const char *semi = static_cast<const char *>(std::memchr(p_, ';', size_t(remaining())));
            if (!semi)
                return fail("truncated integer");
            long long n = 0;
            auto res = std::from_chars(p_, semi, n);
            // The number must fill the bytes up to the semicolon: "12x" stops early at the x, and
            // 9223372036854775808 is out of range.
            if (res.ec != std::errc() || res.ptr != semi || semi == p_ || *p_ == '+')
                return fail("bad integer");
            p_ = semi + 1;
            out = Value(n);
            return true;
        }
        case 'F': {
            const char *semi = static_cast<const char *>(std::memchr(p_, ';', size_t(remaining())));
            if (!semi)
                return fail("truncated float");
            const QByteArray text(p_, semi - p_);
            double d = 0;
            if (text == "nan") {
                d = std::numeric_limits<double>::quiet_NaN();
            } else if (text == "inf") {
                d = std::numeric_limits<double>::infinity();
            } else if (text == "-inf") {
                d = -std::numeric_limits<double>::infinity();
            } else {
                auto res = std::from_chars(p_, semi, d);
                // from_chars also accepts other spellings of infinity and NaN, such as "INF";
                // isfinite turns these away, so only the three words above stand for them.
                if (res.ec != std::errc() || res.ptr != semi || semi == p_ || !std::isfinite(d))
                    return fail("bad float");
            }
            p_ = semi + 1;
            out = Value(d);
            return true;
        }
        case 'S': {
            unsigned long long n = 0;
            if (!parseCount(n) || !expect(':'))
                return false;
            // Checked before the cast and the copy: n is then at most what remains, so it fits
            // qsizetype and the cursor cannot pass end_.
            if (n > (unsigned long long)remaining())
                return fail("string longer than input");
            const QByteArray utf8(p_, qsizetype(n));
            p_ += n;
            out = Value(QString::fromUtf8(utf8));
            return true;
        }
        case 'B': {
            unsigned long long n = 0;
            if (!parseCount(n) || !expect(':'))
                return false;
            if (n > (unsigned long long)remaining())
                return fail("bytes longer than input");
            out = Value(QByteArray(p_, qsizetype(n)));
            p_ += n;
            return true;
        }
        case 'D': {
            if (remaining() < 8)
                return fail("truncated date");
            for (int i = 0; i < 8; ++i)
                if (p_[i] < '0' || p_[i] > '9')
                    return fail("bad date");
            const QByteArray text(p_, 8);
            p_ += 8;
            // Must come before fromString, for which month 00 and day 00 are no date, so the empty
            // date would be refused as bad.
            if (text == "00000000") {
                out = Value(QDate());
                return true;
            }
            const QDate d = QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyyMMdd"));
            if (!d.isValid())
                return fail("bad date");
            out = Value(d);
            return true;
        }
        case 'A': {
            // The outermost array has depth 0, so 64 nested arrays pass and a 65th is refused,
            // even an empty one. This bounds the recursion of parseValue.
            if (depth >= maxSerializedDepth)
                return fail("nested too deeply");
            unsigned long long n = 0;
            if (!parseCount(n) || !expect(':'))
                return false;
            // Every element takes at least one byte, so a larger count cannot be honest.
            if (n > (unsigned long long)remaining())
                return fail("array longer than input");
            Value::Elements elements;
            elements.reserve(size_t(n));
            for (unsigned long long i = 0; i < n; ++i) {
                Value e;
                if (!parseValue(e, depth + 1))
                    return false;
                elements.push_back(std::move(e));
            }
            out = Value::array(std::move(elements));
            return true;
        }
        default:
            return fail("unknown type tag");
        }
    }

    // The next unread byte. It points into the QByteArray given to the constructor, which must
    // stay alive and unchanged while parsing.
    const char *p_;
    const char *end_;
};

} // namespace

QByteArray serialize(const Value &value)
{
    QByteArray out(magic, magicSize);
    encode(value, out);
    return out;
}

bool deserialize(const QByteArray &bytes, Value &value, QString *error)
{
    Parser parser(bytes);
    Value result;
    if (!parser.parseAll(result)) {
        value = Value();
        if (error)
            *error = parser.error;
        return false;
    }
    // error is not touched on success, so a caller has to go by the return value and not by the
    // text.
    value = result;
    return true;
}

bool looksSerialized(const QByteArray &bytes)
{
    // Compares the prefix only, so true does not promise that deserialize will accept the rest.
    return bytes.startsWith(QByteArray(magic, magicSize));
}

} // namespace rt
