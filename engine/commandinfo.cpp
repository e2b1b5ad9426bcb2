/*
 * Turns an editing command into the text that describes it, driven by a table instead of code per
 * action. The command is an array with its action number at index 0 and its description at index
 * 1. The action number picks a group of table lines, and each line names a property whose position
 * comes from the action's definition. valueText then formats the value found there in the way the
 * line asks for.
 */
#include "engine/commandinfo.h"

#include "engine/actions.h"
#include "foundation/valuehelpers.h"
#include "platform/runtime/numbers.h"

#include <vector>

namespace {

// Selects how valueText writes a value. A new enumerator needs a case there, or its lines show an
// empty value.
enum class Shown {
    Text,       // the string as it is
    Whole,      // plain decimal
    Three,      // three decimals
    NoDecimals, // rounded to a whole number
    YesNo,
    Packed,     // R, G, B of a packed colour
    Triple,     // R, G, B of three components
    Alignment,
    ResizeType,
};

// One output line: the label, the format and the property to look up. The label of a colour line
// already ends in "R: ", because valueText adds only the numbers and the G and B captions.
struct Line {
    const char *label;
    Shown shown;
    const char *property;
    const char *green = nullptr; // Triple only
    const char *blue = nullptr;
};

// The lines of one action, in the order in which they are shown.
struct ActionLines {
    int action;
    std::vector<Line> lines;
};

// Built once, on the first call, and shared by later calls. The property names must match those in
// the action definitions, since indexOf finds the values by these strings.
const std::vector<ActionLines> &lineTable()
{
    using S = Shown;
    static const std::vector<ActionLines> table = {
        {Action::OverlayText,
         {{"Text: ", S::Text, "TEXT2WRITE"},
          {"Font: ", S::Text, "FONTNAME"},
          {"Size: ", S::Whole, "FONTSIZE"},
          {"Bold: ", S::YesNo, "FONTBOLD"},
          {"Italics: ", S::YesNo, "FONTITALIC"},
          {"Underline: ", S::YesNo, "FONTUNDERLINE"},
          {"Text Color:  R: ", S::Packed, "TEXTCOLOR"},
          {"Text Alignment: ", S::Alignment, "TEXTALLIGN"},
          {"Left Margin: ", S::Whole, "LEFT"},
          {"Top Margin: ", S::Whole, "TOP"},
          {"Right Margin: ", S::Whole, "RIGHT"},
          {"Bottom Margin: ", S::Whole, "BOTTOM"},
          {"Transparent: ", S::YesNo, "TRANS"},
          {"BackGround Color:  R: ", S::Triple, "BACKCOLORRED", "BACKCOLORGREEN", "BACKCOLORBLUE"}}},
        {Action::OverlayImage,
         {{"Overlay image: ", S::Text, "OVERLAYFILE"},
          {"Image Alignment: ", S::Alignment, "IMAGEALIGN"},
          {"Left Margin: ", S::Whole, "LEFT"},
          {"Top Margin: ", S::Whole, "TOP"},
          {"Right Margin: ", S::Whole, "RIGHT"},
          {"Bottom Margin: ", S::Whole, "BOTTOM"},
          {"Transparent: ", S::YesNo, "TRANSPARENT"},
          {"Transparent Color:  R: ", S::Packed, "TRANSPARENTCOLOR"},
          {"Opacity: ", S::Three, "OPACITY"}}},
        {Action::Rotate,
         {{"Angle: ", S::Three, "ANGLE"}, {"Background Color:  R: ", S::Packed, "COLOR"}}},
        {Action::Resize,
         {{"Type: ", S::ResizeType, "RESIZETYPE"},
          {"Width: ", S::NoDecimals, "IWIDTH"},
          {"Height: ", S::NoDecimals, "IHEIGHT"}}},
        {Action::AddBorder,
         {{"Top: ", S::Whole, "TOP"},
          {"Left: ", S::Whole, "LEFT"},
          {"Right: ", S::Whole, "RIGHT"},
          {"Bottom: ", S::Whole, "BOTTOM"},
          {"Color:  R: ", S::Triple, "RED", "GREEN", "BLUE"}}},
        {Action::Buttonize,
         {{"Size: ", S::Whole, "THESIZE"}, {"Color:  R: ", S::Triple, "RED", "GREEN", "BLUE"}}},
        {Action::GlassFrame, {{"Size: ", S::Whole, "THESIZE"}}},
        {Action::Blur, {{"Level: ", S::Whole, "LEVEL"}}},
        {Action::Sharpen, {{"Level: ", S::Whole, "LEVEL"}}},
        {Action::BrightnessContrast,
         {{"Brightness: ", S::Three, "FBRIGHTNESS"}, {"Contrast: ", S::Three, "FCONTRAST"}}},
        {Action::HistogramEqualize,
         {{"Low: ", S::Three, "LOW"},
          {"Hi: ", S::Three, "HIGH"},
          {"Apply to Red: ", S::YesNo, "RED"},
          {"Apply to Green: ", S::YesNo, "GREEN"},
          {"Apply to Blue: ", S::YesNo, "BLUE"}}},
        {Action::ChangeColorDepth, {{"Colors: ", S::Whole, "NUMBEROFCOLORS"}}},
    };
    return table;
}

const QString crlf = QStringLiteral("\r\n");

// Formats the value or values of one line, without the label or line end. For a Triple with
// components 255, 128 and 0 it returns "255 G: 128 B: 0", which the label completes to "Color:  R:
// 255 G: 128 B: 0".
QString valueText(const Line &line, const rt::Value &command, const ActionDefinition &def)
{
    // For a Triple this is the red component; green and blue are looked up separately in their own
    // case.
    const rt::Value v = command.at(def.indexOf(line.property));
    switch (line.shown) {
    case Shown::Text:
        return v.toString();
    case Shown::Whole:
        return rt::plainNumberText(v.toDouble());
    case Shown::Three:
        return rt::numberText(v.toDouble(), 3);
    case Shown::NoDecimals:
        return rt::numberText(v.toDouble(), 0);
    case Shown::YesNo:
        return v.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    // One integer holds all three components, so a single property is enough. The unsigned
    // conversion keeps the bit pattern if the stored number is negative.
    case Shown::Packed: {
        const uint32_t packed = uint32_t(v.toInt());
        return REDFROMRGB(packed) + QLatin1String(" G: ") + GREENFROMRGB(packed) + QLatin1String(" B: ")
               + BLUEFROMRGB(packed);
    }
    // The green and blue names are null on other kinds of line, so this case may only be used by
    // table rows that give all three properties.
    case Shown::Triple:
        return rt::plainNumberText(v.toDouble()) + QLatin1String(" G: ")
               + rt::plainNumberText(command.at(def.indexOf(line.green)).toDouble()) + QLatin1String(" B: ")
               + rt::plainNumberText(command.at(def.indexOf(line.blue)).toDouble());
    case Shown::Alignment:
        return GETALIGNDESC(v.toInt());
    case Shown::ResizeType:
        return GETRESIZETYPEDESC(v.toInt());
    }
    return {};
}

} // namespace

// Builds the head first, so that the early return below still gives the user the command's
// description.
QString GETCOMMANDINFO(const rt::Value &command)
{
    QString text = QLatin1String("Action: ") + command.at(1).toString() + crlf + crlf;
    // This check has to come before the lookups: the code below uses def without a null test and
    // reads the command at positions taken from the layout.
    if (!commandFitsLayout(command))
        return text;
    const ActionDefinition *def = findAction(command.at(0).toInt());
    // An action that has no entry in the table matches nothing here, and the text stays at the
    // head alone.
    for (const ActionLines &action : lineTable()) {
        if (action.action != def->number)
            continue;
        for (const Line &line : action.lines)
            text += QLatin1String(line.label) + valueText(line, command, *def) + crlf;
    }
    return text;
}
