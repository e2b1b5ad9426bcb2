#include "engine/actions.h"

#include <cstring>

namespace {

using K = ActionValueKind;

std::vector<ActionDefinition> makeDefinitions()
{
    return {
        {Action::OverlayText, "Overlay Text",
         {{"TEXT2WRITE", K::String}, {"FONTNAME", K::String}, {"FONTSIZE", K::Integer},
          {"FONTBOLD", K::Logical}, {"FONTITALIC", K::Logical}, {"FONTUNDERLINE", K::Logical},
          {"TEXTCOLOR", K::Integer}, {"TEXTALLIGN", K::Integer}, {"LEFT", K::Integer},
          {"TOP", K::Integer}, {"RIGHT", K::Integer}, {"BOTTOM", K::Integer},
          {"TRANS", K::Logical}, {"BACKCOLORRED", K::Integer}, {"BACKCOLORGREEN", K::Integer},
          {"BACKCOLORBLUE", K::Integer}}},
        {Action::OverlayImage, "Overlay Image",
         {{"OVERLAYFILE", K::String}, {"IMAGEALIGN", K::Integer}, {"LEFT", K::Integer},
          {"TOP", K::Integer}, {"RIGHT", K::Integer}, {"BOTTOM", K::Integer},
          {"TRANSPARENT", K::Logical}, {"TRANSPARENTCOLOR", K::Integer}, {"OPACITY", K::Float}}},
        {Action::Rotate, "Rotate", {{"ANGLE", K::Float}, {"COLOR", K::Integer}}},
        {Action::Flip, "Flip", {}},
        {Action::Mirror, "Mirror", {}},
        {Action::Resize, "Resize",
         {{"RESIZETYPE", K::Integer}, {"IWIDTH", K::Integer}, {"IHEIGHT", K::Integer}}},
        {Action::AddBorder, "Add Border",
         {{"TOP", K::Integer}, {"LEFT", K::Integer}, {"RIGHT", K::Integer}, {"BOTTOM", K::Integer},
          {"RED", K::Integer}, {"GREEN", K::Integer}, {"BLUE", K::Integer}}},
        {Action::Buttonize, "Buttonize",
         {{"THESIZE", K::Integer}, {"RED", K::Integer}, {"GREEN", K::Integer}, {"BLUE", K::Integer}}},
        {Action::GlassFrame, "Glass Frame", {{"THESIZE", K::Integer}}},
        {Action::Blur, "Blur", {{"LEVEL", K::Integer}}},
        {Action::Sharpen, "Sharpen", {{"LEVEL", K::Integer}}},
        {Action::MedianCut, "Median Cut", {}},
        {Action::ApplyFilter, "Apply Filter", {{"FILTERVALUES", K::Array}}},
        {Action::ApplyConvolutionFilter, "Apply Convolution Filter", {{"FILTERVALUES", K::Array}}},
        {Action::BrightnessContrast, "Adjust Brightness/Contrast",
         {{"FBRIGHTNESS", K::Float}, {"FCONTRAST", K::Float}}},
        {Action::GrayScale, "Convert to Gray Scale", {}},
        {Action::InvertColors, "Invert Colors", {}},
        {Action::InvertRed, "Invert Red", {}},
        {Action::InvertGreen, "Invert Green", {}},
        {Action::InvertBlue, "Invert Blue", {}},
        {Action::ReplaceColor, "Replace Color",
         {{"OLDRED", K::Integer}, {"OLDGREEN", K::Integer}, {"OLDBLUE", K::Integer},
          {"NEWCOLOR", K::Integer}, {"TOLLERANCE", K::Integer}}},
        {Action::HistogramEqualize, "Histogram Equalize",
         {{"LOW", K::Integer}, {"HIGH", K::Integer}, {"RED", K::Logical}, {"GREEN", K::Logical},
          {"BLUE", K::Logical}}},
        {Action::ChangeColorDepth, "Change Color Depth",
         {{"COLORDEPTH", K::Integer}, {"NUMBEROFCOLORS", K::Integer}}},
    };
}

rt::Value &actionTable()
{
    static rt::Value table;
    return table;
}

bool fitsKind(const rt::Value &v, ActionValueKind kind)
{
    switch (kind) {
    case K::Integer:
    case K::Float:
        return v.isNumber();
    case K::Logical:
        return v.isLogical();
    case K::String:
        return v.isString();
    case K::Array:
        return v.isArray();
    }
    return false;
}

// {coefficients[9], red, green, blue, zero others, feedback, factor}
bool matrixFilterFits(const rt::Value &f)
{
    if (f.size() != 7 || f.at(0).size() != 9 || !allNumbers(f.at(0), 9))
        return false;
    for (qsizetype i = 1; i <= 5; ++i)
        if (!f.at(i).isLogical())
            return false;
    return f.at(6).isNumber();
}

// {coefficients (first 49 used), level}
bool convolutionFilterFits(const rt::Value &f)
{
    return f.size() >= 2 && allNumbers(f.at(0), 49) && f.at(1).isNumber();
}

} // namespace

bool allNumbers(const rt::Value &array, qsizetype count)
{
    if (!array.isArray() || array.size() < count)
        return false;
    for (qsizetype i = 0; i < count; ++i)
        if (!array.at(i).isNumber())
            return false;
    return true;
}

qsizetype ActionDefinition::indexOf(const char *property) const
{
    for (size_t i = 0; i < values.size(); ++i)
        if (std::strcmp(values[i].property, property) == 0)
            return qsizetype(i) + 2;
    return -1;
}

const std::vector<ActionDefinition> &actionDefinitions()
{
    static const std::vector<ActionDefinition> definitions = makeDefinitions();
    return definitions;
}

const ActionDefinition *findAction(long long number)
{
    for (const ActionDefinition &d : actionDefinitions())
        if (d.number == number)
            return &d;
    return nullptr;
}

void INITIALIZEACTIONS()
{
    rt::Value table = rt::Value::array();
    for (const ActionDefinition &d : actionDefinitions())
        table.append(rt::Value::array({QString::fromLatin1(d.name), d.number}));
    actionTable() = table;
}

rt::Value GETACTIONS()
{
    if (!actionTable().isArray())
        INITIALIZEACTIONS();
    return actionTable();
}

QString GETACTIONDESC(long long number)
{
    for (const rt::Value &row : GETACTIONS().elements())
        if (row.at(1).isNumber() && row.at(1).toDouble() == double(number))
            return row.at(0).toString();
    return {};
}

rt::Value buildCommand(long long number, const QString &description,
                       const std::function<rt::Value(const char *property)> &read)
{
    const ActionDefinition *def = findAction(number);
    if (!def)
        return rt::Value::array();
    rt::Value command = rt::Value::array({number, description});
    for (const ActionValue &v : def->values)
        command.append(read(v.property));
    return command;
}

bool commandFitsLayout(const rt::Value &command)
{
    if (!command.isArray() || command.size() < 2 || !command.at(0).isNumber()
        || !command.at(1).isString())
        return false;
    const double n = command.at(0).toDouble();
    if (n != double(command.at(0).toInt()))
        return false;
    const ActionDefinition *def = findAction(command.at(0).toInt());
    if (!def || command.size() != def->elementCount())
        return false;
    for (size_t i = 0; i < def->values.size(); ++i)
        if (!fitsKind(command.at(qsizetype(i) + 2), def->values[i].kind))
            return false;
    if (def->number == Action::ApplyFilter)
        return matrixFilterFits(command.at(2));
    if (def->number == Action::ApplyConvolutionFilter)
        return convolutionFilterFits(command.at(2));
    return true;
}
