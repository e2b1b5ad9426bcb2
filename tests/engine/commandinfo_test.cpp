/*
 * Checks the readable text that GETCOMMANDINFO makes from a stored command. The expected text is a
 * head with the action's name, an empty line, and then a line for each value shown. Whole strings
 * are compared, so labels, their order, spacing and line ends all count. One test changes the
 * default locale of the whole process and has to put it back before it ends.
 */
#include "engine/commandinfo.h"

#include <QLocale>

#include <gtest/gtest.h>

using rt::Value;

namespace {

// Ends each part with a carriage return and line feed, the last one too. An empty part becomes an
// empty line, so {"Action: Flip", ""} gives the head followed by two line ends.
QString lines(std::initializer_list<const char *> parts)
{
    QString s;
    for (const char *p : parts)
        s += QString::fromUtf8(p) + QStringLiteral("\r\n");
    return s;
}

// The values do not matter for the result: the text for a filter command is the head alone, with
// no coefficients or flags.
Value matrixFilter()
{
    return Value::array({Value::array({0, 0, 0, 0, 1, 0, 0, 0, 0}), true, true, true, false, false, 1.0});
}

} // namespace

TEST(CommandInfo, ExactTexts)
{
    // A colour stored as one number has red in its lowest byte: 0x0a141e reads as R 30, G 20, B
    // 10, and 0xff0000 is pure blue. Add Border, Buttonize and the text background store three
    // separate numbers instead. Fractional values are shown with three decimals, even where the
    // command holds a whole number, as with the angle 90. The colour-depth text shows the stored
    // number whatever the code, so code 4 with 0 reads "Colors: 0".
    const struct { Value command; QString want; } cases[] = {
        {Value::array({7, "Add Border", 5, 10, 10, 5, 255, 0, 0}),
         lines({"Action: Add Border", "", "Top: 5", "Left: 10", "Right: 10", "Bottom: 5", "Color:  R: 255 G: 0 B: 0"})},
        {Value::array({4, "Flip"}), lines({"Action: Flip", ""})},
        {Value::array({3, "Rotate", 90, 0}), lines({"Action: Rotate", "", "Angle: 90.000", "Background Color:  R: 0 G: 0 B: 0"})},
        {Value::array({3, "Rotate", -90.0, 0x0a141e}),
         lines({"Action: Rotate", "", "Angle: -90.000", "Background Color:  R: 30 G: 20 B: 10"})},
        {Value::array({16, "Adjust Brightness/Contrast", 0.1, -0.05}),
         lines({"Action: Adjust Brightness/Contrast", "", "Brightness: 0.100", "Contrast: -0.050"})},
        {Value::array({24, "Histogram Equalize", 1, 255, true, false, true}),
         lines({"Action: Histogram Equalize", "", "Low: 1.000", "Hi: 255.000", "Apply to Red: Yes", "Apply to Green: No",
                "Apply to Blue: Yes"})},
        {Value::array({25, "Change Color Depth", 4, 0}), lines({"Action: Change Color Depth", "", "Colors: 0"})},
        {Value::array({25, "Change Color Depth", 6, 17}), lines({"Action: Change Color Depth", "", "Colors: 17"})},
        {Value::array({6, "Resize", 1, 640, 123456}),
         lines({"Action: Resize", "", "Type: Best fit - keep aspect ratio", "Width: 640", "Height: 123456"})},
        {Value::array({8, "Buttonize", 4, 1, 2, 3}), lines({"Action: Buttonize", "", "Size: 4", "Color:  R: 1 G: 2 B: 3"})},
        {Value::array({9, "Glass Frame", 12}), lines({"Action: Glass Frame", "", "Size: 12"})},
        {Value::array({10, "Blur", 30}), lines({"Action: Blur", "", "Level: 30"})},
        {Value::array({11, "Sharpen", 5}), lines({"Action: Sharpen", "", "Level: 5"})},
        {Value::array({1, "Overlay Text", "Hello", "Arial", 24, true, false, true, 0xff0000, 5, 1, 2, 3, 4, false, 9, 8, 7}),
         lines({"Action: Overlay Text", "", "Text: Hello", "Font: Arial", "Size: 24", "Bold: Yes", "Italics: No",
                "Underline: Yes", "Text Color:  R: 0 G: 0 B: 255", "Text Alignment: Middle - Center", "Left Margin: 1",
                "Top Margin: 2", "Right Margin: 3", "Bottom Margin: 4", "Transparent: No",
                "BackGround Color:  R: 9 G: 8 B: 7"})},
        {Value::array({2, "Overlay Image", "/p/logo.png", 9, 0, 0, 10, 20, true, 0x00ff00, 0.75}),
         lines({"Action: Overlay Image", "", "Overlay image: /p/logo.png", "Image Alignment: Bottom - Right",
                "Left Margin: 0", "Top Margin: 0", "Right Margin: 10", "Bottom Margin: 20", "Transparent: Yes",
                "Transparent Color:  R: 0 G: 255 B: 0", "Opacity: 0.750"})},
        {Value::array({14, "Apply Filter - Soften", matrixFilter()}), lines({"Action: Apply Filter - Soften", ""})},
        {Value::array({23, "Replace Color", 1, 2, 3, 0, 4}), lines({"Action: Replace Color", ""})},
        {Value::array({17, "Nothing"}), lines({"Action: Nothing", ""})},
        // A damaged command: the head only, no guessed values.
        {Value::array({7, "Add Border", 5}), lines({"Action: Add Border", ""})},
        {Value(), lines({"Action: ", ""})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GETCOMMANDINFO(c.command), c.want) << c.command.debugText().toStdString();
}

TEST(CommandInfo, NumbersUseAPointWhateverTheLocale)
{
    // A default-constructed QLocale is a copy of the current default, so this keeps the setting to
    // go back to.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // German writes a decimal comma, so formatting by the default locale would give 0,250 here.
    // The checks are EXPECT and not ASSERT, because an early return would skip the line that
    // restores the locale.
    EXPECT_EQ(GETCOMMANDINFO(Value::array({16, "Adjust Brightness/Contrast", 0.25, -1.0})),
              lines({"Action: Adjust Brightness/Contrast", "", "Brightness: 0.250", "Contrast: -1.000"}));
    EXPECT_EQ(GETCOMMANDINFO(Value::array({3, "Rotate", 180.0, 0})),
              lines({"Action: Rotate", "", "Angle: 180.000", "Background Color:  R: 0 G: 0 B: 0"}));
    // The default is process-wide; left in place, German would apply to the tests that run
    // afterwards.
    QLocale::setDefault(saved);
}

TEST(CommandInfo, CommandIsNotChanged)
{
    const Value command = Value::array({24, "Histogram Equalize", 1, 255, true, false, true});
    // Taken with clone(), so that the comparison does not depend on whether plain copies of a
    // Value share their contents.
    const Value copy = command.clone();
    GETCOMMANDINFO(command);
    EXPECT_TRUE(command == copy);
}
