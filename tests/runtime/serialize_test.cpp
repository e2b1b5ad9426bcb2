/*
 * Checks the text encoding of values from both sides: what is written must read back with the same
 * type and content, and anything malformed must be refused with an error. Round trips cover the
 * value types, one test fixes the exact bytes, and the rest feed the reader broken, cut off or too
 * deeply nested input. An encoding is the header LV1 followed by exactly one value, in which
 * arrays hold further values.
 */
#include "platform/runtime/serialize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using rt::Value;

namespace {
// A failed read is reported here with the reader's message, and the caller still gets whatever
// value was left in out.
Value roundTrip(const Value &v)
{
    Value out;
    QString error;
    EXPECT_TRUE(rt::deserialize(rt::serialize(v), out, &error)) << error.toStdString();
    return out;
}
} // namespace

TEST(Serialize, EveryTypeSurvivesWithItsType)
{
    QString binary;
    for (int c = 0; c < 256; ++c)
        binary += QChar(c);
    // The smallest 64-bit integer is written as a subtraction because its digits without the sign
    // do not fit the type.
    const Value original = Value::array({
        Value(), 0, -42, 9223372036854775807LL, (-9223372036854775807LL - 1), 1.0, -0.1, 1e300,
        2.5e-310, true, false, "", "quote \" and ' and } and \n\r\t line ends", binary,
        QString::fromUtf8("Ünïcødé ✓"), QDate(2024, 2, 29), QDate(), QDate(1, 1, 1),
        Value::array(), Value::array({Value::array({Value::array({1})})}),
    });
    const Value back = roundTrip(original);
    ASSERT_TRUE(back.isArray());
    ASSERT_EQ(back.size(), original.size());
    for (qsizetype i = 0; i < original.size(); ++i) {
        // The type is compared separately because exactlyEquals() takes 1 and 1.0 as equal and
        // would miss an integer read back as a float.
        EXPECT_EQ(back.at(i).type(), original.at(i).type()) << i;
        EXPECT_TRUE(back.at(i).exactlyEquals(original.at(i))) << i << " " << back.at(i).debugText().toStdString();
    }
    EXPECT_TRUE(back.at(5).isFloat()); // 1.0 stays a float
    EXPECT_TRUE(back.at(1).isInteger());
}

TEST(Serialize, SpecialFloats)
{
    const Value back = roundTrip(Value::array({std::numeric_limits<double>::infinity(),
                                               -std::numeric_limits<double>::infinity(),
                                               std::numeric_limits<double>::quiet_NaN()}));
    EXPECT_TRUE(std::isinf(back.at(0).toDouble()) && back.at(0).toDouble() > 0);
    EXPECT_TRUE(std::isinf(back.at(1).toDouble()) && back.at(1).toDouble() < 0);
    // NaN is unequal even to itself, so it can only be tested by its kind.
    EXPECT_TRUE(std::isnan(back.at(2).toDouble()));
}

TEST(Serialize, EncodingIsStable)
{
    // Stored memos depend on these exact bytes.
    const Value v = Value::array({1, 2.5, "ab", true, false, Value(), QDate(1999, 12, 31), Value::array()});
    // A8: opens an array of eight, numbers end in a semicolon, S2: gives the length of the text,
    // T, L and N stand for true, false and nil, and a date is D with eight digits.
    EXPECT_EQ(rt::serialize(v), QByteArray("LV1A8:I1;F2.5;S2:abTLND19991231A0:"));
}

TEST(Serialize, MalformedInputIsRefused)
{
    const char *cases[] = {
        "", "LV", "LV2N", "XXXN", "LV1", "LV1Q", "LV1NN", "LV1I;", "LV1I12", "LV1I+1;",
        "LV1I99999999999999999999;", "LV1I1x;", "LV1F;", "LV1Fabc;", "LV1F1e999;", "LV1S5:abc",
        "LV1S:abc", "LV1S01:a", "LV1S-1:a", "LV1D2024", "LV1D20241340", "LV1D2024x101",
        "LV1A2:N", "LV1A999999999:", "LV1A1", "LV1A1:", "LV1S999999999999999999999:x",
    };
    for (const char *c : cases) {
        // Starts as 5 so that the nil check proves a refused read clears the result.
        Value out = Value(5);
        QString error;
        EXPECT_FALSE(rt::deserialize(QByteArray(c), out, &error)) << c;
        EXPECT_TRUE(out.isNil()) << c;
        EXPECT_FALSE(error.isEmpty()) << c;
    }
}

TEST(Serialize, DeepNestingIsRefusedNotOverflowed)
{
    // Each "A1:" opens an array of one element, so this is 100000 levels deep. The reader has to
    // stop at its depth limit before the nesting uses up the stack.
    QByteArray deep = "LV1";
    for (int i = 0; i < 100000; ++i)
        deep += "A1:";
    deep += "N";
    Value out;
    EXPECT_FALSE(rt::deserialize(deep, out));

    QByteArray ok = "LV1";
    // Exactly the permitted number of arrays, with a nil inside the innermost, must still be read.
    for (int i = 0; i < rt::maxSerializedDepth; ++i)
        ok += "A1:";
    ok += "N";
    EXPECT_TRUE(rt::deserialize(ok, out));
}

TEST(Serialize, EveryTruncationOfAValidEncodingFails)
{
    const QByteArray full = rt::serialize(Value::array({"text", 12, Value::array({1.5, QDate(2020, 5, 6)})}));
    for (qsizetype n = 0; n < full.size(); ++n) {
        Value out;
        EXPECT_FALSE(rt::deserialize(full.left(n), out)) << n;
    }
}

TEST(Serialize, BytesStayBytes)
{
    QByteArray binary;
    for (int c = 0; c < 256; ++c)
        binary += char(c);
    const Value back = roundTrip(Value::array({binary, QByteArray(), "text"}));
    EXPECT_TRUE(back.at(0).isBytes());
    EXPECT_EQ(back.at(0).toBytes(), binary);
    EXPECT_TRUE(back.at(1).isBytes());
    EXPECT_TRUE(back.at(2).isString());
    EXPECT_FALSE(Value(binary).exactlyEquals(Value(QString::fromLatin1(binary))));
    Value out;
    EXPECT_FALSE(rt::deserialize("LV1B5:abc", out));
    // The length 9 is given because the data holds a zero byte, at which a plain C string would
    // end.
    EXPECT_TRUE(rt::deserialize(QByteArray("LV1B3:a\0c", 9), out));
    EXPECT_EQ(out.toBytes(), QByteArray("a\0c", 3));
}
