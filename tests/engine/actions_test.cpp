/*
 * Checks the table of image actions and the command arrays built from it. A command is an array
 * holding the action number, its description and then the values in the order of the action's
 * layout, so the same value has two positions: one among the values and one, two higher, in the
 * whole command. The tests go from the table and its descriptions to the layouts, then to building
 * a command through property names, checking it against its layout and bringing it back from
 * storage. Numbers 13 and 17 have no action, and several tests use them as the unknown case.
 */
#include "engine/actions.h"

#include "platform/runtime/serialize.h"

#include <gtest/gtest.h>

using rt::Value;

// Each row holds a name and an integer number. Since 13 and 17 are skipped, a row's position
// doesn't give its number by a fixed offset: row 11 holds 12, row 12 holds 14 and row 15 holds 18.
// Look an action up by its number, not by its position.
TEST(Actions, TableRowsInOrder)
{
    INITIALIZEACTIONS();
    const Value table = GETACTIONS();
    const struct { const char *name; int number; } expected[] = {
        {"Overlay Text", 1}, {"Overlay Image", 2}, {"Rotate", 3}, {"Flip", 4}, {"Mirror", 5},
        {"Resize", 6}, {"Add Border", 7}, {"Buttonize", 8}, {"Glass Frame", 9}, {"Blur", 10},
        {"Sharpen", 11}, {"Median Cut", 12}, {"Apply Filter", 14}, {"Apply Convolution Filter", 15},
        {"Adjust Brightness/Contrast", 16}, {"Convert to Gray Scale", 18}, {"Invert Colors", 19},
        {"Invert Red", 20}, {"Invert Green", 21}, {"Invert Blue", 22}, {"Replace Color", 23},
        {"Histogram Equalize", 24}, {"Change Color Depth", 25},
    };
    // A wrong row count stops the test here, before the loop indexes both lists up to 22.
    ASSERT_EQ(table.size(), 23);
    for (qsizetype i = 0; i < 23; ++i) {
        EXPECT_EQ(table.at(i).at(0).toString(), QString::fromLatin1(expected[i].name)) << i;
        EXPECT_EQ(table.at(i).at(1).toInt(), expected[i].number) << i;
        EXPECT_TRUE(table.at(i).at(1).isInteger());
    }
    EXPECT_EQ(table.at(12).at(1).toInt(), 14);
    EXPECT_EQ(table.at(15).at(1).toInt(), 18);
    EXPECT_TRUE(GETACTIONS().sameArray(table)); // the table itself, not a copy
}

// A number without an action gives an empty text, whether it is a gap (13, 17), just past either
// end (0, 26) or negative. 25 is the last number that has a name.
TEST(Actions, Descriptions)
{
    const struct { long long number; const char *name; } cases[] = {
        {13, ""}, {17, ""}, {0, ""}, {26, ""}, {-1, ""}, {25, "Change Color Depth"},
        {14, "Apply Filter"}, {1, "Overlay Text"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GETACTIONDESC(c.number), QString::fromLatin1(c.name)) << c.number;
}

TEST(Actions, ElementCountsOfEveryLayout)
{
    // The counts include the number and the description in front of the values. Flip has 2 because
    // it takes no values, and Resize has 5: those two plus type, width and height. Adding a value
    // to a layout changes its count here and makes commands of the old length fail the layout
    // check.
    const struct { int number; qsizetype count; } cases[] = {
        {1, 18}, {2, 11}, {3, 4}, {4, 2}, {5, 2}, {6, 5}, {7, 9}, {8, 6}, {9, 3}, {10, 3},
        {11, 3}, {12, 2}, {14, 3}, {15, 3}, {16, 4}, {18, 2}, {19, 2}, {20, 2}, {21, 2},
        {22, 2}, {23, 7}, {24, 7}, {25, 4},
    };
    for (const auto &c : cases) {
        const ActionDefinition *d = findAction(c.number);
        ASSERT_NE(d, nullptr) << c.number;
        EXPECT_EQ(d->elementCount(), c.count) << c.number;
    }
    EXPECT_EQ(findAction(13), nullptr);
    EXPECT_EQ(findAction(17), nullptr);
    // Border sides stand top, left, right, bottom.
    const ActionDefinition *border = findAction(Action::AddBorder);
    // indexOf counts in the whole command, so the first value is at 2 and not at 0.
    EXPECT_EQ(border->indexOf("TOP"), 2);
    EXPECT_EQ(border->indexOf("LEFT"), 3);
    EXPECT_EQ(border->indexOf("RIGHT"), 4);
    EXPECT_EQ(border->indexOf("BOTTOM"), 5);
    // Overlay Text has 18 elements, so 17 is its last position.
    EXPECT_EQ(findAction(Action::OverlayText)->indexOf("BACKCOLORBLUE"), 17);
    EXPECT_EQ(findAction(Action::ReplaceColor)->indexOf("TOLLERANCE"), 6);
}

// The named value indexes that the apply functions, the batch's memory estimate and its overlay
// files read stand on the values the dialogs fill.
TEST(Actions, NamedValueIndexesMatchTheirProperties)
{
    // These indexes count from 0 among the values alone, unlike the positions from indexOf. A
    // value inserted into the middle of a layout shifts those after it, and their named indexes
    // must shift too.
    const struct { int number; qsizetype index; const char *property; } cases[] = {
        {Action::OverlayImage, OverlayImageValue::File, "OVERLAYFILE"},
        {Action::Rotate, RotateValue::Angle, "ANGLE"},
        {Action::Rotate, RotateValue::Color, "COLOR"},
        {Action::Resize, ResizeValue::Type, "RESIZETYPE"},
        {Action::Resize, ResizeValue::Width, "IWIDTH"},
        {Action::Resize, ResizeValue::Height, "IHEIGHT"},
        {Action::AddBorder, AddBorderValue::Top, "TOP"},
        {Action::AddBorder, AddBorderValue::Left, "LEFT"},
        {Action::AddBorder, AddBorderValue::Right, "RIGHT"},
        {Action::AddBorder, AddBorderValue::Bottom, "BOTTOM"},
        {Action::AddBorder, AddBorderValue::Red, "RED"},
        {Action::AddBorder, AddBorderValue::Green, "GREEN"},
        {Action::AddBorder, AddBorderValue::Blue, "BLUE"},
        {Action::OverlayText, OverlayTextValue::Text, "TEXT2WRITE"},
        {Action::OverlayText, OverlayTextValue::FontName, "FONTNAME"},
        {Action::OverlayText, OverlayTextValue::FontSize, "FONTSIZE"},
        {Action::OverlayText, OverlayTextValue::Bold, "FONTBOLD"},
        {Action::OverlayText, OverlayTextValue::Italic, "FONTITALIC"},
        {Action::OverlayText, OverlayTextValue::Underline, "FONTUNDERLINE"},
        {Action::OverlayText, OverlayTextValue::TextColor, "TEXTCOLOR"},
        {Action::OverlayText, OverlayTextValue::Align, "TEXTALLIGN"},
        {Action::OverlayText, OverlayTextValue::Left, "LEFT"},
        {Action::OverlayText, OverlayTextValue::Top, "TOP"},
        {Action::OverlayText, OverlayTextValue::Right, "RIGHT"},
        {Action::OverlayText, OverlayTextValue::Bottom, "BOTTOM"},
        {Action::OverlayText, OverlayTextValue::Transparent, "TRANS"},
        {Action::OverlayText, OverlayTextValue::BackRed, "BACKCOLORRED"},
        {Action::OverlayText, OverlayTextValue::BackGreen, "BACKCOLORGREEN"},
        {Action::OverlayText, OverlayTextValue::BackBlue, "BACKCOLORBLUE"},
        {Action::OverlayImage, OverlayImageValue::Align, "IMAGEALIGN"},
        {Action::OverlayImage, OverlayImageValue::Left, "LEFT"},
        {Action::OverlayImage, OverlayImageValue::Top, "TOP"},
        {Action::OverlayImage, OverlayImageValue::Right, "RIGHT"},
        {Action::OverlayImage, OverlayImageValue::Bottom, "BOTTOM"},
        {Action::OverlayImage, OverlayImageValue::Transparent, "TRANSPARENT"},
        {Action::OverlayImage, OverlayImageValue::TransparentColor, "TRANSPARENTCOLOR"},
        {Action::OverlayImage, OverlayImageValue::Opacity, "OPACITY"},
        {Action::Buttonize, FrameValue::Size, "THESIZE"},
        {Action::Buttonize, FrameValue::Red, "RED"},
        {Action::Buttonize, FrameValue::Green, "GREEN"},
        {Action::Buttonize, FrameValue::Blue, "BLUE"},
        {Action::GlassFrame, FrameValue::Size, "THESIZE"},
        {Action::Blur, LevelValue::Level, "LEVEL"},
        {Action::Sharpen, LevelValue::Level, "LEVEL"},
        {Action::ApplyFilter, FilterValue::Values, "FILTERVALUES"},
        {Action::ApplyConvolutionFilter, FilterValue::Values, "FILTERVALUES"},
        {Action::BrightnessContrast, BrightnessContrastValue::Brightness, "FBRIGHTNESS"},
        {Action::BrightnessContrast, BrightnessContrastValue::Contrast, "FCONTRAST"},
        {Action::ReplaceColor, ReplaceColorValue::OldRed, "OLDRED"},
        {Action::ReplaceColor, ReplaceColorValue::OldGreen, "OLDGREEN"},
        {Action::ReplaceColor, ReplaceColorValue::OldBlue, "OLDBLUE"},
        {Action::ReplaceColor, ReplaceColorValue::NewColor, "NEWCOLOR"},
        {Action::ReplaceColor, ReplaceColorValue::Tolerance, "TOLLERANCE"},
        {Action::HistogramEqualize, HistogramValue::Low, "LOW"},
        {Action::HistogramEqualize, HistogramValue::High, "HIGH"},
        {Action::HistogramEqualize, HistogramValue::Red, "RED"},
        {Action::HistogramEqualize, HistogramValue::Green, "GREEN"},
        {Action::HistogramEqualize, HistogramValue::Blue, "BLUE"},
        {Action::ChangeColorDepth, ColorDepthValue::Depth, "COLORDEPTH"},
        {Action::ChangeColorDepth, ColorDepthValue::Count, "NUMBEROFCOLORS"},
    };
    for (const auto &c : cases) {
        const ActionDefinition *d = findAction(c.number);
        ASSERT_NE(d, nullptr) << c.number;
        // Stops before the subscript below could read past the end of the values.
        ASSERT_LT(c.index, qsizetype(d->values.size())) << c.property;
        // Compares the characters of the two names, not their pointers.
        EXPECT_STREQ(d->values[size_t(c.index)].property, c.property) << c.number;
        // ActionValues reads the same element that indexOf names.
        Value command = Value::array({c.number, "x"});
        // Only the value under test is 7 and the others are 0, so a read that lands on a neighbour
        // gives 0 and fails.
        for (qsizetype i = 0; i < qsizetype(d->values.size()); ++i)
            command.append(Value(int(i == c.index ? 7 : 0)));
        EXPECT_EQ(ActionValues(command).integer(c.index), 7) << c.property;
        // The two leading elements make the difference: the width of Resize is value 1 and element
        // 3.
        EXPECT_EQ(d->indexOf(c.property), c.index + 2) << c.property;
    }
}

TEST(Actions, BuildCommandReadsPropertiesInLayoutOrder)
{
    // The callback is asked for values by property name and knows nothing of their order; the
    // layout puts them in place. An unknown name would give an empty Value, which would show up in
    // the exact comparison below.
    const Value cmd = buildCommand(Action::Resize, GETACTIONDESC(6), [](const char *p) -> Value {
        const QString name = QString::fromLatin1(p);
        if (name == "RESIZETYPE") return 2;
        if (name == "IWIDTH") return 640;
        if (name == "IHEIGHT") return 0;
        return Value();
    });
    EXPECT_TRUE(cmd.exactlyEquals(Value::array({6, "Resize", 2, 640, 0})));
    EXPECT_TRUE(commandFitsLayout(cmd));
    // A number without a layout gives an empty array instead of a command holding just the number
    // and description.
    EXPECT_TRUE(buildCommand(13, "x", [](const char *) { return Value(); }).isEmptyArray());
}

TEST(Actions, StoredCommandsAreCheckedAgainstTheLayout)
{
    // The filter's values form one nested array: nine coefficients, five flags and a number. In
    // the command it counts as a single value, so Apply Filter has three elements.
    const Value matrix = Value::array({Value::array({0, 0, 0, 0, 1, 0, 0, 0, 0}), true, true, true, false, false, 1.0});
    Value kernel = Value::array();
    // A kernel of 49 entries with a 1 in the middle one, index 24, and 0 elsewhere.
    for (int i = 0; i < 49; ++i)
        kernel.append(i == 24 ? 1 : 0);
    // Length and types must both match. An integer passes for the angle, but text does not, and 1
    // does not pass for a flag. The number must be whole: 4.5 is refused, not cut down to 4. The
    // description must be text but need not equal the table's name, as "Apply Filter - sharp"
    // shows. Nested arrays are checked as well, so 8 coefficients instead of 9 fail although the
    // outer length is right.
    const struct { const char *name; Value command; bool fits; } cases[] = {
        {"flip", Value::array({4, "Flip"}), true},
        {"rotate", Value::array({3, "Rotate", 90.0, 0}), true},
        {"rotate with integer angle", Value::array({3, "Rotate", 90, 0}), true},
        {"rotate missing colour", Value::array({3, "Rotate", 90.0}), false},
        {"rotate extra element", Value::array({3, "Rotate", 90.0, 0, 1}), false},
        {"rotate angle as text", Value::array({3, "Rotate", "90", 0}), false},
        {"number 13", Value::array({13, "x"}), false},
        {"fractional number", Value::array({4.5, "Flip"}), false},
        {"description not text", Value::array({4, 4}), false},
        {"empty", Value::array(), false},
        {"not an array", Value(4), false},
        {"equalize flags as numbers", Value::array({24, "Histogram Equalize", 0, 255, 1, 1, 1}), false},
        {"matrix filter", Value::array({14, "Apply Filter - sharp", matrix}), true},
        {"matrix filter with 8 coefficients", Value::array({14, "Apply Filter", Value::array({Value::array({1, 2, 3, 4, 5, 6, 7, 8}), true, true, true, false, false, 1.0})}), false},
        {"convolution", Value::array({15, "Apply Convolution Filter", Value::array({kernel, 1.0})}), true},
        {"convolution short kernel", Value::array({15, "Apply Convolution Filter", Value::array({Value::array({1, 2}), 1.0})}), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(commandFitsLayout(c.command), c.fits) << c.name;
}

TEST(Actions, ACommandReadBackFromStorageStillFits)
{
    // The command mixes integers, texts and flags, because storage has to keep the types as well
    // as the values: a flag that came back as a number would no longer compare as exactly equal.
    const Value cmd = Value::array({1, "Overlay Text", "Hello", "Arial", 24, true, false, false, 255, 5,
                                    10, 10, 10, 10, true, 0, 0, 0});
    ASSERT_TRUE(commandFitsLayout(cmd));
    Value back;
    // The command is stored inside an outer array of one entry, so it is read back as element 0.
    // If reading fails, the test ends before looking into the result.
    ASSERT_TRUE(rt::deserialize(rt::serialize(Value::array({cmd})), back));
    EXPECT_TRUE(commandFitsLayout(back.at(0)));
    EXPECT_TRUE(back.at(0).exactlyEquals(cmd));
}
