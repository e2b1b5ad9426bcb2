#include "engine/applyaction.h"

#include "engine/actions.h"
#include "engine/filters.h"
#include "engine/geometry.h"
#include "engine/overlays.h"

#include <algorithm>
#include <limits>

namespace {

// Reads the command's values by their dialog property, converted as the routines take them.
class CommandValues {
public:
    CommandValues(const rt::Value &command, const ActionDefinition &def) : command_(command), def_(def) {}

    rt::Value at(const char *property) const { return command_.at(def_.indexOf(property)); }
    int integer(const char *property) const
    {
        return int(std::clamp<long long>(at(property).toInt(), std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max()));
    }
    double real(const char *property) const { return at(property).toDouble(); }
    bool logical(const char *property) const { return at(property).toBool(); }
    QString text(const char *property) const { return at(property).toString(); }
    uint8_t byte(const char *property) const { return uint8_t(std::clamp(integer(property), 0, 255)); }
    uint32_t packed(const char *property) const { return uint32_t(at(property).toInt()) & 0xffffffu; }

private:
    const rt::Value &command_;
    const ActionDefinition &def_;
};

ActionResult replacedBy(img::RgbImage image)
{
    ActionResult result;
    if (!image.isNull()) {
        result.replaced = true;
        result.image = std::move(image);
    }
    return result;
}

} // namespace

ActionResult APPLYACTION(img::RgbImage &image, int &width, int &height, int &colorCount,
                         const rt::Value &command)
{
    // Stored commands may come from a damaged file or another program: only a command that has
    // exactly its action's layout is applied.
    if (!commandFitsLayout(command))
        return {};
    const ActionDefinition &def = *findAction(command.at(0).toInt());
    const CommandValues v(command, def);

    switch (def.number) {
    case Action::OverlayText:
        OVERLAYTEXTBE(image, width, height, v.text("TEXT2WRITE"), v.text("FONTNAME"), v.integer("FONTSIZE"),
                      v.logical("FONTBOLD"), v.logical("FONTITALIC"), v.logical("FONTUNDERLINE"),
                      v.packed("TEXTCOLOR"), v.integer("TEXTALLIGN"), v.integer("LEFT"), v.integer("TOP"),
                      v.integer("RIGHT"), v.integer("BOTTOM"), v.logical("TRANS"), v.byte("BACKCOLORRED"),
                      v.byte("BACKCOLORGREEN"), v.byte("BACKCOLORBLUE"));
        return {};
    case Action::OverlayImage:
        OVERLAYIMAGEBE(image, width, height, v.text("OVERLAYFILE"), v.integer("IMAGEALIGN"), v.integer("LEFT"),
                       v.integer("TOP"), v.integer("RIGHT"), v.integer("BOTTOM"), v.logical("TRANSPARENT"),
                       v.packed("TRANSPARENTCOLOR"), v.real("OPACITY"));
        return {};
    case Action::Rotate:
        return replacedBy(ROTATEIMAGEBE(image, width, height, v.real("ANGLE"), v.packed("COLOR")));
    case Action::Flip:
        VFLIP(image, width, height);
        return {};
    case Action::Mirror:
        HFLIP(image, width, height);
        return {};
    case Action::Resize:
        return replacedBy(RESIZEIMAGEBE(image, width, height, v.integer("RESIZETYPE"), v.integer("IWIDTH"),
                                        v.integer("IHEIGHT")));
    case Action::AddBorder:
        return replacedBy(ADDBORDERBE(image, width, height, v.integer("TOP"), v.integer("LEFT"), v.integer("RIGHT"),
                                      v.integer("BOTTOM"), v.byte("RED"), v.byte("GREEN"), v.byte("BLUE")));
    case Action::Buttonize:
        CREATEBUTTONIMAGE(image, width, height, v.integer("THESIZE"), v.byte("RED"), v.byte("GREEN"), v.byte("BLUE"));
        return {};
    case Action::GlassFrame:
        APPLYFRAMEGLASS(image, width, height, v.integer("THESIZE"));
        return {};
    case Action::Blur:
        return replacedBy(BLURIMAGE(image, v.integer("LEVEL")));
    case Action::Sharpen:
        return replacedBy(SHARPENIMAGEBE(image, v.integer("LEVEL")));
    case Action::MedianCut:
        return replacedBy(APPLYMEDIANCUT(image));
    case Action::ApplyFilter:
        return replacedBy(APPLYFILTERBE(image, v.at("FILTERVALUES")));
    case Action::ApplyConvolutionFilter:
        return replacedBy(APPLYCONVFILTER(image, v.at("FILTERVALUES")));
    case Action::BrightnessContrast:
        CHANGEBRIGHTNESSCONTRAST(image, v.real("FBRIGHTNESS"), v.real("FCONTRAST"));
        return {};
    case Action::GrayScale:
        APPLYGRAYSCALE(image);
        return {};
    case Action::InvertColors:
        INVERTALLCOLORS(image);
        return {};
    case Action::InvertRed:
        INVERTREDCOLOR(image);
        return {};
    case Action::InvertGreen:
        INVERTGREENCOLOR(image);
        return {};
    case Action::InvertBlue:
        INVERTBLUECOLOR(image);
        return {};
    case Action::ReplaceColor:
        REPLACECOLORBE(image, v.integer("OLDRED"), v.integer("OLDGREEN"), v.integer("OLDBLUE"), v.packed("NEWCOLOR"),
                       v.integer("TOLLERANCE"));
        return {};
    case Action::HistogramEqualize:
        HISTOGRAMEQUALIZE(image, v.integer("LOW"), v.integer("HIGH"), v.logical("RED"), v.logical("GREEN"),
                          v.logical("BLUE"));
        return {};
    case Action::ChangeColorDepth:
        colorCount = v.integer("NUMBEROFCOLORS");
        CHANGECOLORDEPTH(image, v.integer("COLORDEPTH"), colorCount);
        return {};
    }
    return {};
}
