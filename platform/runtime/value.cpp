/*
 * Implements a tagged value whose methods test the type first and give a neutral result on a
 * mismatch. Numbers and logicals share one union, so reading a member without that test would read
 * the bits of another. Arrays sit behind a shared pointer: methods that change elements act on the
 * array that all copies hold, while array, arrayOfSize and clone make a fresh one. Comparison,
 * cloning and debug text recurse through nested arrays.
 */
#include "platform/runtime/value.h"

#include <cmath>

namespace rt {

namespace {
const Value::Elements &emptyElements()
{
    static const Value::Elements empty;
    return empty;
}
} // namespace

Value Value::array(std::initializer_list<Value> elements)
{
    // Naming Elements picks the overload below; passing the list on as it is would call this
    // function again.
    return array(Elements(elements));
}

Value Value::array(Elements elements)
{
    Value v;
    v.type_ = Type::Array;
    v.arr_ = std::make_shared<Elements>(std::move(elements));
    return v;
}

Value Value::arrayOfSize(qsizetype n)
{
    return array(Elements(size_t(std::max<qsizetype>(n, 0))));
}

long long Value::toInt() const
{
    switch (type_) {
    case Type::Integer:
        return int_;
    case Type::Float:
        if (!std::isfinite(float_))
            return 0;
        // Casting a double outside the 64-bit range is undefined, so large values are cut to
        // 9.2e18, a little below 2 to the 63rd: 1e19 gives 9200000000000000000. Infinity and NaN
        // have already given 0.
        if (float_ >= 9.2e18)
            return 9200000000000000000LL;
        if (float_ <= -9.2e18)
            return -9200000000000000000LL;
        return static_cast<long long>(float_);
    default:
        return 0;
    }
}

double Value::toDouble() const
{
    switch (type_) {
    case Type::Integer:
        return double(int_);
    case Type::Float:
        return float_;
    default:
        return 0.0;
    }
}

bool Value::toBool() const
{
    return type_ == Type::Logical && bool_;
}

QString Value::toString() const
{
    return type_ == Type::String ? str_ : QString();
}

QDate Value::toDate() const
{
    return type_ == Type::Date ? date_ : QDate();
}

QByteArray Value::toBytes() const
{
    return type_ == Type::Bytes ? bytes_ : QByteArray();
}

qsizetype Value::size() const
{
    return isArray() ? qsizetype(arr_->size()) : 0;
}

Value Value::at(qsizetype i) const
{
    if (!isArray() || i < 0 || i >= qsizetype(arr_->size()))
        return {};
    return (*arr_)[size_t(i)];
}

void Value::set(qsizetype i, const Value &v)
{
    if (!isArray() || i < 0)
        return;
    if (i >= qsizetype(arr_->size()))
        arr_->resize(size_t(i) + 1);
    (*arr_)[size_t(i)] = v;
}

void Value::append(const Value &v)
{
    if (isArray())
        arr_->push_back(v);
}

void Value::insert(qsizetype i, const Value &v)
{
    if (!isArray())
        return;
    // Unlike removeAt, which ignores a position out of range, this moves it to the nearest end:
    // with three elements, -2 inserts at 0 and 10 at 3.
    i = std::clamp<qsizetype>(i, 0, qsizetype(arr_->size()));
    arr_->insert(arr_->begin() + i, v);
}

void Value::removeAt(qsizetype i)
{
    if (!isArray() || i < 0 || i >= qsizetype(arr_->size()))
        return;
    arr_->erase(arr_->begin() + i);
}

void Value::resize(qsizetype n)
{
    if (isArray())
        arr_->resize(size_t(std::max<qsizetype>(n, 0)));
}

const Value::Elements &Value::elements() const
{
    return isArray() ? *arr_ : emptyElements();
}

Value Value::clone() const
{
    if (!isArray())
        return *this;
    Elements copy;
    copy.reserve(arr_->size());
    // Each element is cloned on its own, so two elements that share one inner array get separate
    // copies.
    for (const Value &e : *arr_)
        copy.push_back(e.clone());
    return array(std::move(copy));
}

bool Value::sameArray(const Value &other) const
{
    // Without the type tests two nils would match, as both hold a null pointer.
    return isArray() && other.isArray() && arr_ == other.arr_;
}

bool Value::exactlyEquals(const Value &other) const
{
    if (isNumber() && other.isNumber()) {
        // Integers are compared as integers, because a double cannot tell 9007199254740993 from
        // 9007199254740992; a mixed pair does go through double.
        if (isInteger() && other.isInteger())
            return int_ == other.int_;
        return toDouble() == other.toDouble();
    }
    if (type_ != other.type_)
        return false;
    switch (type_) {
    case Type::Nil:
        return true;
    case Type::Logical:
        return bool_ == other.bool_;
    case Type::String:
        return str_ == other.str_;
    case Type::Date:
        return date_ == other.date_;
    case Type::Bytes:
        return bytes_ == other.bytes_;
    case Type::Array: {
        // A shared array equals itself without a walk, even with a NaN inside, though NaN differs
        // from itself when compared as a number.
        if (arr_ == other.arr_)
            return true;
        if (arr_->size() != other.arr_->size())
            return false;
        for (size_t i = 0; i < arr_->size(); ++i)
            if (!(*arr_)[i].exactlyEquals((*other.arr_)[i]))
                return false;
        return true;
    }
    default:
        return false;
    }
}

QString Value::debugText() const
{
    switch (type_) {
    case Type::Nil:
        return QStringLiteral("NIL");
    case Type::Integer:
        return QString::number(int_);
    case Type::Float:
        // Seventeen digits tell any two finite doubles apart, at the price of length: 0.1 shows as
        // 0.10000000000000001.
        return QString::number(float_, 'g', 17);
    case Type::Logical:
        return bool_ ? QStringLiteral(".T.") : QStringLiteral(".F.");
    case Type::String:
        return QLatin1Char('"') + str_ + QLatin1Char('"');
    case Type::Date:
        return date_.isValid() ? date_.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("  /  /    ");
    case Type::Bytes:
        return QStringLiteral("<%1 bytes>").arg(bytes_.size());
    case Type::Array: {
        QString s = QStringLiteral("{");
        for (size_t i = 0; i < arr_->size(); ++i) {
            if (i)
                s += QStringLiteral(", ");
            s += (*arr_)[i].debugText();
        }
        return s + QLatin1Char('}');
    }
    }
    return {};
}

} // namespace rt
