/*
 * Turns command arrays into calls of image routines through one table, whose rows pair an action
 * number with a value layout and an apply function. buildCommand writes a command in that layout
 * and commandFitsLayout checks one against it, including the inner shape of the two filter arrays.
 * Apply functions read values by position without testing their kinds, so the check has to come
 * first. Routine results become an ActionResult, with failure text taken from the imaging layer's
 * last error. The name and number table behind GETACTIONS is derived from the same definitions.
 */
#include "engine/actions.h"

#include "engine/errortexts.h"
#include "engine/filters.h"
#include "engine/geometry.h"
#include "engine/overlays.h"
#include "platform/imaging/lasterror.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

using K = ActionValueKind;

// Each row's apply function reads its values by their index in the row's value list, so the
// list just above it is the only place their order is written.
std::vector<ActionDefinition> makeDefinitions()
{
    using C = ActionCall;
    // Names the trailing true in the rows below. A row that leaves it out gets the default false
    // of makesNewImage, so a new row whose routine returns an image must state it.
    constexpr bool newImage = true;
    return {
        {Action::OverlayText, "Overlay Text",
         {{"TEXT2WRITE", K::String}, {"FONTNAME", K::String}, {"FONTSIZE", K::Integer},
          {"FONTBOLD", K::Logical}, {"FONTITALIC", K::Logical}, {"FONTUNDERLINE", K::Logical},
          {"TEXTCOLOR", K::Integer}, {"TEXTALLIGN", K::Integer}, {"LEFT", K::Integer},
          {"TOP", K::Integer}, {"RIGHT", K::Integer}, {"BOTTOM", K::Integer},
          {"TRANS", K::Logical}, {"BACKCOLORRED", K::Integer}, {"BACKCOLORGREEN", K::Integer},
          {"BACKCOLORBLUE", K::Integer}},
         [](C &c) {
             using namespace OverlayTextValue;
             // The two colours arrive in different forms: the text colour is one packed number cut
             // to its low 24 bits, the background three values each clamped to 0..255.
             return C::inPlace(OVERLAYTEXTBE(c.image, c.width, c.height, c.text(Text), c.text(FontName),
                                             c.integer(FontSize), c.logical(Bold), c.logical(Italic),
                                             c.logical(Underline), c.packed(TextColor), c.integer(Align),
                                             c.integer(Left), c.integer(Top), c.integer(Right), c.integer(Bottom),
                                             c.logical(Transparent), c.byte(BackRed), c.byte(BackGreen),
                                             c.byte(BackBlue)));
         }},
        {Action::OverlayImage, "Overlay Image",
         {{"OVERLAYFILE", K::String}, {"IMAGEALIGN", K::Integer}, {"LEFT", K::Integer},
          {"TOP", K::Integer}, {"RIGHT", K::Integer}, {"BOTTOM", K::Integer},
          {"TRANSPARENT", K::Logical}, {"TRANSPARENTCOLOR", K::Integer}, {"OPACITY", K::Float}},
         [](C &c) {
             using namespace OverlayImageValue;
             return C::inPlace(OVERLAYIMAGEBE(c.image, c.width, c.height, c.text(File), c.integer(Align),
                                              c.integer(Left), c.integer(Top), c.integer(Right), c.integer(Bottom),
                                              c.logical(Transparent), c.packed(TransparentColor), c.real(Opacity)));
         }},
        {Action::Rotate, "Rotate", {{"ANGLE", K::Float}, {"COLOR", K::Integer}},
         [](C &c) {
             // c.width and c.height are references to the caller's variables, so a size the
             // routine writes there reaches the caller along with the new image.
             return C::replacedBy(ROTATEIMAGEBE(c.image, c.width, c.height, c.real(RotateValue::Angle),
                                                c.packed(RotateValue::Color)));
         },
         newImage},
        {Action::Flip, "Flip", {}, [](C &c) { return C::inPlace(VFLIP(c.image, c.width, c.height)); }},
        {Action::Mirror, "Mirror", {}, [](C &c) { return C::inPlace(HFLIP(c.image, c.width, c.height)); }},
        {Action::Resize, "Resize",
         {{"RESIZETYPE", K::Integer}, {"IWIDTH", K::Integer}, {"IHEIGHT", K::Integer}},
         [](C &c) {
             return C::replacedBy(
                 RESIZEIMAGEBE(c.image, c.width, c.height, c.integer(ResizeValue::Type),
                               c.integer(ResizeValue::Width), c.integer(ResizeValue::Height)));
         },
         newImage},
        {Action::AddBorder, "Add Border",
         {{"TOP", K::Integer}, {"LEFT", K::Integer}, {"RIGHT", K::Integer}, {"BOTTOM", K::Integer},
          {"RED", K::Integer}, {"GREEN", K::Integer}, {"BLUE", K::Integer}},
         [](C &c) {
             using namespace AddBorderValue;
             return C::replacedBy(ADDBORDERBE(c.image, c.width, c.height, c.integer(Top), c.integer(Left),
                                              c.integer(Right), c.integer(Bottom), c.byte(Red), c.byte(Green),
                                              c.byte(Blue)));
         },
         newImage},
        {Action::Buttonize, "Buttonize",
         {{"THESIZE", K::Integer}, {"RED", K::Integer}, {"GREEN", K::Integer}, {"BLUE", K::Integer}},
         [](C &c) {
             using namespace FrameValue;
             return C::inPlace(CREATEBUTTONIMAGE(c.image, c.width, c.height, c.integer(Size), c.byte(Red),
                                                 c.byte(Green), c.byte(Blue)));
         }},
        {Action::GlassFrame, "Glass Frame", {{"THESIZE", K::Integer}},
         [](C &c) { return C::inPlace(APPLYFRAMEGLASS(c.image, c.width, c.height, c.integer(FrameValue::Size))); }},
        {Action::Blur, "Blur", {{"LEVEL", K::Integer}},
         [](C &c) { return C::replacedBy(BLURIMAGE(c.image, c.integer(LevelValue::Level))); }, newImage},
        {Action::Sharpen, "Sharpen", {{"LEVEL", K::Integer}},
         [](C &c) { return C::replacedBy(SHARPENIMAGEBE(c.image, c.integer(LevelValue::Level))); }, newImage},
        {Action::MedianCut, "Median Cut", {}, [](C &c) { return C::replacedBy(APPLYMEDIANCUT(c.image)); },
         newImage},
        {Action::ApplyFilter, "Apply Filter", {{"FILTERVALUES", K::Array}},
         [](C &c) { return C::replacedBy(APPLYFILTERBE(c.image, c.at(FilterValue::Values))); }, newImage},
        {Action::ApplyConvolutionFilter, "Apply Convolution Filter", {{"FILTERVALUES", K::Array}},
         [](C &c) { return C::replacedBy(APPLYCONVFILTER(c.image, c.at(FilterValue::Values))); }, newImage},
        {Action::BrightnessContrast, "Adjust Brightness/Contrast",
         {{"FBRIGHTNESS", K::Float}, {"FCONTRAST", K::Float}},
         [](C &c) {
             return C::inPlace(CHANGEBRIGHTNESSCONTRAST(c.image, c.real(BrightnessContrastValue::Brightness),
                                                        c.real(BrightnessContrastValue::Contrast)));
         }},
        {Action::GrayScale, "Convert to Gray Scale", {}, [](C &c) { return C::inPlace(APPLYGRAYSCALE(c.image)); }},
        {Action::InvertColors, "Invert Colors", {},
         [](C &c) {
             // The inversion calls give no success flag to test, so these rows answer changed()
             // directly and never produce an error text.
             INVERTALLCOLORS(c.image);
             return C::changed();
         }},
        {Action::InvertRed, "Invert Red", {},
         [](C &c) {
             INVERTREDCOLOR(c.image);
             return C::changed();
         }},
        {Action::InvertGreen, "Invert Green", {},
         [](C &c) {
             INVERTGREENCOLOR(c.image);
             return C::changed();
         }},
        {Action::InvertBlue, "Invert Blue", {},
         [](C &c) {
             INVERTBLUECOLOR(c.image);
             return C::changed();
         }},
        {Action::ReplaceColor, "Replace Color",
         {{"OLDRED", K::Integer}, {"OLDGREEN", K::Integer}, {"OLDBLUE", K::Integer},
          {"NEWCOLOR", K::Integer}, {"TOLLERANCE", K::Integer}},
         [](C &c) {
             using namespace ReplaceColorValue;
             // The old colour is passed as three plain integers, without the 0..255 clamp that
             // byte applies elsewhere, while the new colour is a single packed value.
             return C::inPlace(REPLACECOLORBE(c.image, c.integer(OldRed), c.integer(OldGreen), c.integer(OldBlue),
                                              c.packed(NewColor), c.integer(Tolerance)));
         }},
        {Action::HistogramEqualize, "Histogram Equalize",
         {{"LOW", K::Integer}, {"HIGH", K::Integer}, {"RED", K::Logical}, {"GREEN", K::Logical},
          {"BLUE", K::Logical}},
         [](C &c) {
             using namespace HistogramValue;
             return C::inPlace(HISTOGRAMEQUALIZE(c.image, c.integer(Low), c.integer(High), c.logical(Red),
                                                 c.logical(Green), c.logical(Blue)));
         }},
        {Action::ChangeColorDepth, "Change Color Depth",
         {{"COLORDEPTH", K::Integer}, {"NUMBEROFCOLORS", K::Integer}},
         [](C &c) {
             // The command's number of colours stands unless the depth code picks its own.
             c.colorCount = c.integer(ColorDepthValue::Count);
             return C::inPlace(CHANGECOLORDEPTH(c.image, c.integer(ColorDepthValue::Depth), c.colorCount));
         }},
    };
}

rt::Value &actionTable()
{
    // A function-local static is constructed on first call, so the table can be used during
    // start-up whatever the order in which other globals are set up. GETACTIONS tells by isArray
    // whether it has been filled.
    static rt::Value table;
    return table;
}

bool fitsKind(const rt::Value &v, ActionValueKind kind)
{
    // Both number kinds accept the same values; a fraction in an Integer position is dealt with
    // when the value is read, not here. A new kind needs its own case, otherwise it falls through
    // to false and each command using it is refused.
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
    // The sizes are tested for equality because allNumbers only demands a minimum: ten
    // coefficients would satisfy it, but not this layout. The caller's kind check has already
    // established that f is an array.
    if (f.size() != 7 || f.at(0).size() != 9 || !allNumbers(f.at(0), 9))
        return false;
    // Elements 1 to 5 are the three channel flags, zero others and feedback; the factor at index 6
    // is the only plain number outside the coefficients.
    for (qsizetype i = 1; i <= 5; ++i)
        if (!f.at(i).isLogical())
            return false;
    return f.at(6).isNumber();
}

// {coefficients (first 49 used), level}
bool convolutionFilterFits(const rt::Value &f)
{
    // Unlike the matrix filter, sizes here are lower bounds, so extra coefficients or trailing
    // elements are accepted and only the first 49 coefficients are checked.
    return f.size() >= 2 && allNumbers(f.at(0), 49) && f.at(1).isNumber();
}

} // namespace

bool allNumbers(const rt::Value &array, qsizetype count)
{
    // Testing the size first keeps the loop's indexes inside the array. Elements past count are
    // not looked at, and a count of 0 accepts any array.
    if (!array.isArray() || array.size() < count)
        return false;
    for (qsizetype i = 0; i < count; ++i)
        if (!array.at(i).isNumber())
            return false;
    return true;
}

int ActionValues::integer(qsizetype value) const
{
    // The clamp works in long long, before the narrowing to int, so 3000000000 becomes 2147483647
    // instead of wrapping to a negative number.
    return int(std::clamp<long long>(at(value).toInt(), std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
}

uint8_t ActionValues::byte(qsizetype value) const
{
    // Going through integer first means that out-of-range values saturate at both steps: 300 gives
    // 255 and -5 gives 0, where a bare cast would turn 300 into 44.
    return uint8_t(std::clamp(integer(value), 0, 255));
}

namespace {

// The routines record why they failed in the imaging layer's last error; one that records
// nothing gets the general sentence.
QString failureText()
{
    // The last error is shared state that a later imaging call may overwrite, so it is read as
    // soon as the routine has reported failure. APPLYACTION clears it before the routine runs,
    // which keeps an older code from being shown here.
    const int code = img::ISGetLastError();
    return code != img::IS_ERR_OK ? GETERRORMSG(code) : QStringLiteral("An error occured during this process");
}

} // namespace

ActionResult ActionCall::replacedBy(img::RgbImage made)
{
    // A null image is the only sign of failure a new-image routine gives. The result then carries
    // no image, so the caller goes on with its own.
    if (made.isNull())
        return {ActionOutcome::NotReplaced, {}, failureText()};
    return {ActionOutcome::Replaced, std::move(made), {}};
}

ActionResult ActionCall::inPlace(bool succeeded)
{
    if (succeeded)
        return changed();
    // The result says nothing about how far the routine got; the caller's image may already be
    // partly altered.
    return {ActionOutcome::FailedInPlace, {}, failureText()};
}

qsizetype ActionDefinition::indexOf(const char *property) const
{
    // Names are compared by content, as the caller's pointer need not be the table's own. The 2
    // skips the number and description: for Rotate, ANGLE is at 2 and COLOR at 3. The comparison
    // is case-sensitive.
    for (size_t i = 0; i < values.size(); ++i)
        if (std::strcmp(values[i].property, property) == 0)
            return qsizetype(i) + 2;
    return -1;
}

const std::vector<ActionDefinition> &actionDefinitions()
{
    // Built on the first call and const from then on, so the pointers findAction returns into it
    // stay valid until the program ends.
    static const std::vector<ActionDefinition> definitions = makeDefinitions();
    return definitions;
}

const ActionDefinition *findAction(long long number)
{
    // Numbers have gaps, so a definition is found by searching and not by using the number as an
    // index. The parameter is long long, so an oversized number from a command is compared whole
    // and cannot wrap onto a real action.
    for (const ActionDefinition &d : actionDefinitions())
        if (d.number == number)
            return &d;
    return nullptr;
}

void INITIALIZEACTIONS()
{
    // The rows are collected in a local array and then assigned, so a repeated call replaces the
    // table's contents instead of adding the rows a second time.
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
    // The description is stored as given and is not compared with the action's name. Values are
    // then read in table order, which is what makes the value indexes valid: Rotate yields {3,
    // description, angle, colour}.
    rt::Value command = rt::Value::array({number, description});
    for (const ActionValue &v : def->values)
        command.append(read(v.property));
    return command;
}

bool commandFitsLayout(const rt::Value &command)
{
    // The order of these tests matters: the array and size checks come before elements 0 and 1 are
    // read.
    if (!command.isArray() || command.size() < 2 || !command.at(0).isNumber()
        || !command.at(1).isString())
        return false;
    const double n = command.at(0).toDouble();
    // A number with a fraction is refused here. Otherwise 3.5 would be cut to 3 by toInt and the
    // command would run as Rotate.
    if (n != double(command.at(0).toInt()))
        return false;
    const ActionDefinition *def = findAction(command.at(0).toInt());
    // The count has to match exactly, so Rotate with its two values needs four elements. A longer
    // command is refused as well as a shorter one, and the loop below can then read each value
    // without a bounds test.
    if (!def || command.size() != def->elementCount())
        return false;
    for (size_t i = 0; i < def->values.size(); ++i)
        if (!fitsKind(command.at(qsizetype(i) + 2), def->values[i].kind))
            return false;
    // For the two filter actions the kind check proves only that element 2 is an array, so its
    // contents are checked separately. An action added with an Array value needs a similar branch
    // if its routine relies on the inner shape.
    if (def->number == Action::ApplyFilter)
        return matrixFilterFits(command.at(2));
    if (def->number == Action::ApplyConvolutionFilter)
        return convolutionFilterFits(command.at(2));
    return true;
}
