/*
 * Pins the runtime's date and number conversions by setting literal inputs against literal
 * results. The date tests go from year expansion to the eight-character text form and back, and
 * the number tests from lenient reading to fixed-width writing. Each test stands alone, in no
 * needed order.
 */
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"

#include <gtest/gtest.h>

TEST(Dates, TwoDigitYearsFallInTheEpochWindow)
{
    // The window runs from 1990 to 2089, so 90 gives 1990 and 89 gives 2089. A full year such as
    // 1985 passes unchanged although it lies before the window.
    const struct { int in, out; } cases[] = {{90, 1990}, {99, 1999}, {0, 2000}, {89, 2089}, {1985, 1985}, {2024, 2024}};
    for (const auto &c : cases)
        EXPECT_EQ(rt::expandYear(c.in), c.out) << c.in;
}

TEST(Dates, DtosAndStod)
{
    EXPECT_EQ(rt::dtos(QDate(2003, 7, 4)), QStringLiteral("20030704"));
    EXPECT_EQ(rt::dtos(QDate()), QStringLiteral("        "));
    EXPECT_EQ(rt::stod(QStringLiteral("20030704")), QDate(2003, 7, 4));
    EXPECT_FALSE(rt::stod(QStringLiteral("2003074")).isValid());
    EXPECT_FALSE(rt::stod(QStringLiteral("20031304")).isValid());
    EXPECT_TRUE(rt::shortDateFormat().contains(QStringLiteral("yyyy")));
    EXPECT_TRUE(rt::dateText(QDate(2003, 7, 4)).contains(QStringLiteral("2003")));
}

TEST(Numbers, ValReadsTheLeadingNumber)
{
    const struct { const char *text; double value; } cases[] = {
        {"12", 12}, {"  12abc", 12}, {"-3.5", -3.5}, {"abc", 0}, {"", 0}, {" +7", 7},
        {".5", 0.5}, {"1e3", 1000}, {"1e", 1}, {"-", 0}, {"12 34", 12},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(rt::val(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Numbers, TextUsesAPointAndNeverCuts)
{
    EXPECT_EQ(rt::numberText(-90, 3), QStringLiteral("-90.000"));
    EXPECT_EQ(rt::numberText(2.345, 2), QStringLiteral("2.35"));
    // Rounding to two decimals leaves zero, and the minus sign must go with it.
    EXPECT_EQ(rt::numberText(-0.001, 2), QStringLiteral("0.00"));
    EXPECT_EQ(rt::numberText(1234567.0, 0), QStringLiteral("1234567"));
    EXPECT_EQ(rt::fieldNumberText(5, 4, 0), QStringLiteral("   5"));
    // The width 4 is only a minimum: six digits come out whole.
    EXPECT_EQ(rt::fieldNumberText(123456, 4, 0), QStringLiteral("123456"));
    EXPECT_EQ(rt::plainNumberText(90), QStringLiteral("90"));
    EXPECT_EQ(rt::plainNumberText(-12.5), QStringLiteral("-12.5"));
}
