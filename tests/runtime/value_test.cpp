/*
 * Fixes how the runtime's dynamic value behaves: when arrays are shared, how lenient conversions
 * are, how arrays grow and shift, and what counts as exactly equal. The tests build small values,
 * change or compare them, and read the result back through the typed accessors.
 */
#include "platform/runtime/value.h"

#include <gtest/gtest.h>

using rt::Value;

TEST(Value, ArraysAreSharedOnCopyAndSeparatedByClone)
{
    Value a = Value::array({1, Value::array({2, 3})});
    Value shared = a;
    Value deep = a.clone();
    shared.set(0, 10);
    // Reading an element that is itself an array gives a handle to the same array, so the change
    // to 20 shows through a as well. The clone was taken before both changes and copied the inner
    // array too, so it keeps 1 and 2.
    Value inner = a.at(1);
    inner.set(0, 20);

    EXPECT_EQ(a.at(0).toInt(), 10);
    EXPECT_EQ(a.at(1).at(0).toInt(), 20);
    EXPECT_TRUE(shared.sameArray(a));
    EXPECT_EQ(deep.at(0).toInt(), 1);
    EXPECT_EQ(deep.at(1).at(0).toInt(), 2);
    EXPECT_FALSE(deep.sameArray(a));
    EXPECT_FALSE(deep.at(1).sameArray(a.at(1)));
}

TEST(Value, TypesAreKeptAndConversionsAreLenient)
{
    EXPECT_TRUE(Value(5).isInteger());
    EXPECT_TRUE(Value(5.0).isFloat());
    EXPECT_TRUE(Value(true).isLogical());
    EXPECT_TRUE(Value("x").isString());
    EXPECT_TRUE(Value(QDate(2024, 1, 2)).isDate());
    EXPECT_TRUE(Value().isNil());
    EXPECT_TRUE(Value::array().isArray());

    EXPECT_EQ(Value(-2.9).toInt(), -2);
    // Conversion does not parse text: a value of another kind gives the empty result of the type
    // asked for, while a float is cut towards zero.
    EXPECT_EQ(Value("12").toInt(), 0);
    EXPECT_EQ(Value(1).toString(), QString());
    EXPECT_FALSE(Value(1).toBool());
    EXPECT_TRUE(Value().at(3).isNil());
    EXPECT_EQ(Value(7).size(), 0);
}

TEST(Value, SetGrowsInsertAndRemoveShift)
{
    Value a = Value::array();
    // Setting index 2 of an empty array fills the gap with nil. The steps then give {NIL, NIL,
    // "c"}, {"a", NIL, NIL, "c"} and {"a", NIL, "c"}.
    a.set(2, "c");
    ASSERT_EQ(a.size(), 3);
    EXPECT_TRUE(a.at(0).isNil());
    a.insert(0, "a");
    a.removeAt(1);
    EXPECT_EQ(a.debugText(), QStringLiteral("{\"a\", NIL, \"c\"}"));
    a.removeAt(9); // out of range: nothing happens
    EXPECT_EQ(a.size(), 3);
}

struct EqualityCase {
    const char *name;
    Value a;
    Value b;
    bool equal;
};

TEST(Value, ExactEquality)
{
    // Only integers and floats compare across types; text must match in case and trailing blanks,
    // and arrays are compared by content, not by identity.
    const EqualityCase cases[] = {
        {"int vs float same value", Value(1), Value(1.0), true},
        {"trailing blank", Value("ab"), Value("ab "), false},
        {"case", Value("ab"), Value("AB"), false},
        {"nil vs nil", Value(), Value(), true},
        {"nil vs empty string", Value(), Value(""), false},
        {"logical", Value(true), Value(true), true},
        {"number vs logical", Value(1), Value(true), false},
        {"empty dates", Value(QDate()), Value(QDate()), true},
        {"nested", Value::array({1, Value::array({"x"})}), Value::array({1, Value::array({"x"})}), true},
        {"nested differs", Value::array({1, Value::array({"x"})}), Value::array({1, Value::array({"y"})}), false},
        {"lengths", Value::array({1}), Value::array({1, 2}), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.a.exactlyEquals(c.b), c.equal) << c.name;
}
