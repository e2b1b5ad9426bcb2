// The dynamic value of the runtime: nil, integer, float, logical, string, date or array, and
// bytes: binary data such as a stored JPEG thumbnail, kept apart from text so that it is never
// re-encoded.
//
// Arrays have reference semantics: copying a Value that holds an array shares that array, so a
// callee that changes an element changes it for every holder. clone() makes a deep copy.
// Array positions in this C++ API are 0-based.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

namespace rt {

class Value {
public:
    enum class Type { Nil, Integer, Float, Logical, String, Date, Array, Bytes };
    using Elements = std::vector<Value>;

    Value() = default;
    Value(int v) : type_(Type::Integer), int_(v) {}
    Value(long v) : type_(Type::Integer), int_(v) {}
    Value(long long v) : type_(Type::Integer), int_(v) {}
    Value(unsigned v) : type_(Type::Integer), int_(v) {}
    Value(double v) : type_(Type::Float), float_(v) {}
    Value(bool v) : type_(Type::Logical), bool_(v) {}
    Value(const QString &v) : type_(Type::String), str_(v) {}
    Value(const char *v) : type_(Type::String), str_(QString::fromUtf8(v)) {}
    Value(unsigned long v) : type_(Type::Integer), int_((long long)v) {}
    Value(const QDate &v) : type_(Type::Date), date_(v) {}
    Value(const QByteArray &v) : type_(Type::Bytes), bytes_(v) {}

    // A new array of the given elements (or empty). Value() is nil; Value::array() is {}.
    // There is deliberately no initializer-list constructor: Value{5} would silently be an array.
    static Value array(std::initializer_list<Value> elements = {});
    static Value array(Elements elements);
    // A new array of n nil elements.
    static Value arrayOfSize(qsizetype n);

    Type type() const { return type_; }
    bool isNil() const { return type_ == Type::Nil; }
    bool isInteger() const { return type_ == Type::Integer; }
    bool isFloat() const { return type_ == Type::Float; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Float; }
    bool isLogical() const { return type_ == Type::Logical; }
    bool isString() const { return type_ == Type::String; }
    bool isDate() const { return type_ == Type::Date; }
    bool isArray() const { return type_ == Type::Array; }
    bool isBytes() const { return type_ == Type::Bytes; }

    // Conversions are lenient: a value of another type gives the neutral value (0, false, "",
    // an empty date, an empty array), never an exception.
    long long toInt() const;   // floats are truncated towards zero
    double toDouble() const;
    bool toBool() const;
    QString toString() const;  // strings only; other types give ""
    QDate toDate() const;
    QByteArray toBytes() const; // bytes only; other types give empty bytes

    // Array access. On a non-array these behave as on an empty array.
    qsizetype size() const;
    bool isEmptyArray() const { return isArray() && size() == 0; }
    // The element at index i, or nil when i is out of range.
    Value at(qsizetype i) const;
    // Sets element i; grows the array with nils when i is past the end. No-op on a non-array.
    void set(qsizetype i, const Value &v);
    void append(const Value &v);
    void insert(qsizetype i, const Value &v);
    void removeAt(qsizetype i);
    void resize(qsizetype n);
    const Elements &elements() const;

    // Deep copy: nested arrays are copied too.
    Value clone() const;

    // True when both hold the same array object (reference identity).
    bool sameArray(const Value &other) const;

    // Exact equality of the runtime's "==": numbers by value (1 == 1.0), strings character
    // for character and in length, bytes byte for byte, dates by day, logicals, nil with nil;
    // arrays element by element, recursively.
    bool exactlyEquals(const Value &other) const;
    bool operator==(const Value &other) const { return exactlyEquals(other); }

    // A short readable form for logs and test failures.
    QString debugText() const;

private:
    Type type_ = Type::Nil;
    union {
        long long int_ = 0;
        double float_;
        bool bool_;
    };
    QString str_;
    QDate date_;
    QByteArray bytes_;
    std::shared_ptr<Elements> arr_;
};

} // namespace rt
