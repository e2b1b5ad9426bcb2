/*
 * Checks small conversions on plain numbers and on rt::Value arrays: colours to parts and hex,
 * codes to descriptions, and swapping and comparing arrays. The tests share no state. Most cases
 * sit at the edges, such as codes just outside the known range.
 */
#include "foundation/valuehelpers.h"

#include <gtest/gtest.h>

using rt::Value;

TEST(ValueHelpers, UnpacksThePackedColour)
{
    // 255 * 65536 + 128 * 256 + 64: red is in the lowest byte and blue in the highest, the reverse
    // of the usual hex order.
    const uint32_t c = 16744512; // FF8040
    EXPECT_EQ(RED(c), 64);
    EXPECT_EQ(GREEN(c), 128);
    EXPECT_EQ(BLUE(c), 255);
    EXPECT_EQ(REDFROMRGB(c), QStringLiteral("64"));
    EXPECT_EQ(GREENFROMRGB(c), QStringLiteral("128"));
    EXPECT_EQ(BLUEFROMRGB(c), QStringLiteral("255"));
    EXPECT_EQ(REDFROMRGB(0), QStringLiteral("0"));
    EXPECT_EQ(packRgb(64, 128, 255), c);
}

TEST(ValueHelpers, HexTexts)
{
    EXPECT_EQ(BYTE2HEX(0), QStringLiteral("00"));
    EXPECT_EQ(BYTE2HEX(15), QStringLiteral("0F"));
    EXPECT_EQ(BYTE2HEX(255), QStringLiteral("FF"));
    // The array is in the order red, green, blue, and each part takes two digits, so 16 becomes 10
    // and 0 becomes 00.
    EXPECT_EQ(HEXCOLOR(Value::array({255, 0, 16})), QStringLiteral("FF0010"));
}

TEST(ValueHelpers, DescriptionTexts)
{
    // Codes count row by row from 1 to 9; 0, 10 and -1 give an empty text.
    const struct { long long code; const char *text; } align[] = {
        {0, ""}, {1, "Top - Left"}, {2, "Top - Center"}, {3, "Top - Right"}, {4, "Middle - Left"},
        {5, "Middle - Center"}, {6, "Middle - Right"}, {7, "Bottom - Left"}, {8, "Bottom - Center"},
        {9, "Bottom - Right"}, {10, ""}, {-1, ""},
    };
    for (const auto &c : align)
        EXPECT_EQ(GETALIGNDESC(c.code), QString::fromLatin1(c.text)) << c.code;
    const struct { long long type; const char *text; } resize[] = {
        {0, ""}, {1, "Best fit - keep aspect ratio"}, {2, "Fixed width - keep aspect ratio"},
        {3, "Fixed height - keep aspect ratio"}, {4, "Stretch to fit"}, {5, ""},
    };
    for (const auto &c : resize)
        EXPECT_EQ(GETRESIZETYPEDESC(c.type), QString::fromLatin1(c.text)) << c.type;
}

TEST(ValueHelpers, SwapArrayElements)
{
    Value a = Value::array({"a", "b", "c"});
    // Positions count from 1, so 1 and 3 are the first and last elements.
    Value r = SWAPARRAYELEMENTS(a, 1, 3);
    EXPECT_TRUE(r.sameArray(a)); // in place, and handed back
    EXPECT_EQ(a.debugText(), QStringLiteral("{\"c\", \"b\", \"a\"}"));
    // Position 4 is past the end and, below, 0 is before the start; both calls leave the array
    // unchanged.
    SWAPARRAYELEMENTS(a, 3, 4);
    EXPECT_EQ(a.debugText(), QStringLiteral("{\"c\", \"b\", \"a\"}"));
    SWAPARRAYELEMENTS(a, 0, 2);
    EXPECT_EQ(a.debugText(), QStringLiteral("{\"c\", \"b\", \"a\"}"));
}

TEST(ValueHelpers, SameArrays)
{
    EXPECT_TRUE(SAMEARRAYS(Value::array(), Value::array()));
    // Numbers compare by value, so 1 equals 1.0, whereas a trailing space makes texts differ.
    EXPECT_TRUE(SAMEARRAYS(Value::array({"x", 1}), Value::array({"x", 1.0})));
    EXPECT_FALSE(SAMEARRAYS(Value::array({"x", "y"}), Value::array({"x", "y "})));
    EXPECT_FALSE(SAMEARRAYS(Value::array({"x"}), Value::array({"x", "y"})));
}
