// The editor's image commands that keep the image's size and ask for their values first.
#include "editor/editwin.h"

#include "engine/actions.h"
#include "engine/errortexts.h"
#include "engine/filters.h"
#include "foundation/lumetrasysserver.h"
#include "foundation/messages.h"
#include "foundation/shellservices.h"
#include "operations/brightnesscontrastwin.h"
#include "operations/colordepthwin.h"
#include "operations/equalizehistogramwin.h"
#include "operations/replacecolorwin.h"
#include "operations/sharpenwin.h"
#include "operations/storedfilters.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/quantize.h"

#include <array>
#include <new>
#include <vector>

namespace {

const QString newBufferMemoryText = QStringLiteral("Unsufficient system memory - operation cannot be completed");
const QString processFailedText = QStringLiteral("An error occured during this process");

// The text of a failed new-image routine: its allocation failing has the command's own words.
QString newImageFailure(const QString &memoryText)
{
    const int code = img::ISGetLastError();
    return code == img::IS_ERR_OUTOFMEMORY ? memoryText : GETERRORMSG(code);
}

uint32_t packed(int red, int green, int blue)
{
    return uint32_t(red & 0xff) | uint32_t(green & 0xff) << 8 | uint32_t(blue & 0xff) << 16;
}

// Whether stored filter values have the shape the filter routine reads; a record edited by hand
// or by an older program could hold anything.
bool filterValuesUsable(bool matrix, const rt::Value &values)
{
    if (!values.isArray())
        return false;
    if (matrix)
        return values.size() >= 7 && allNumbers(values.at(0), 9);
    return values.size() >= 2 && allNumbers(values.at(0), convolutionKernelPlaces);
}

} // namespace

void EDITWIN::BRIGHTNESSCONTRAST()
{
    BRIGHTNESSCONTRASTWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    const double brightness = dialog.FBRIGHTNESS();
    const double contrast = dialog.FCONTRAST();
    runInPlace(QStringLiteral("Adjust Brightness/Contrast"), Finish::Repaint, [&](img::RgbImage &image) {
        return ::CHANGEBRIGHTNESSCONTRAST(image, brightness, contrast);
    });
}

void EDITWIN::HISTEQUALIZE()
{
    EQUALIZEHISTOGRAMWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    runInPlace(QStringLiteral("Equalize Histogram"), Finish::Repaint, [&](img::RgbImage &image) {
        return HISTOGRAMEQUALIZE(image, dialog.LOW(), dialog.HIGH(), dialog.RED(), dialog.GREEN(), dialog.BLUE());
    });
}

void EDITWIN::REPLACECOLOR()
{
    REPLACECOLORWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    const uint32_t newColor = packed(dialog.NEWRED(), dialog.NEWGREEN(), dialog.NEWBLUE());
    runInPlace(QStringLiteral("Replace Color"), Finish::View, [&](img::RgbImage &image) {
        return REPLACECOLORBE(image, dialog.OLDRED(), dialog.OLDGREEN(), dialog.OLDBLUE(), newColor,
                              dialog.TOLLERANCE());
    });
}

void EDITWIN::blurOrSharpen(bool sharpen)
{
    SHARPENWIN dialog(this);
    if (!sharpen)
        dialog.setCaption(QStringLiteral("Blur Image"));
    if (dialog.showModal() != 1)
        return;
    const int level = dialog.LEVEL();
    runCommand(sharpen ? QStringLiteral("Sharpen image") : QStringLiteral("Blur image"), Finish::Repaint,
               [&](QString &failure) {
                   img::RgbImage out = sharpen ? SHARPENIMAGEBE(image_, level) : ::BLURIMAGE(image_, level);
                   if (out.isNull())
                       failure = newImageFailure(newBufferMemoryText);
                   return out;
               });
}

void EDITWIN::SHARPENIMAGE()
{
    blurOrSharpen(true);
}

void EDITWIN::BLURIMAGE()
{
    blurOrSharpen(false);
}

void EDITWIN::MEDIANCUTIMAGE()
{
    runCommand(QStringLiteral("Median Cut"), Finish::Repaint, [&](QString &failure) {
        img::RgbImage out = APPLYMEDIANCUT(image_);
        if (out.isNull())
            failure = newImageFailure(newBufferMemoryText);
        return out;
    });
}

void EDITWIN::CHANGECOLORDEPTH()
{
    static constexpr std::array<int, 4> counts = {2, 16, 64, 256};
    COLORDEPTHWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    const int code = dialog.COLORDEPTH();
    int colors = 0;
    if (code >= 1 && code <= 4) {
        colors = counts[size_t(code - 1)];
    } else if (code == 6) {
        colors = dialog.NUMBEROFCOLORS();
    } else {
        // Full colour: nothing to reduce, only the count a GIF save uses goes back to its default.
        colorCount_ = 0;
        return;
    }
    runCommand(QStringLiteral("Change Color Depth"), Finish::View, [&](QString &failure) {
        std::vector<uint8_t> indices;
        uint8_t palette[1024] = {};
        try {
            indices.reserve(size_t(width_) * size_t(height_));
        } catch (const std::bad_alloc &) {
            failure = QStringLiteral("Unsufficient system memory for this operation");
            return img::RgbImage();
        }
        if (!img::ISQuantizeRGBTo8Bit(image_, indices, colors, palette)) {
            failure = processFailedText;
            return img::RgbImage();
        }
        colorCount_ = colors;
        img::RgbImage out = img::IS8BitToRGB(indices.data(), width_, height_, palette);
        if (out.isNull())
            failure = processFailedText;
        return out;
    });
}

void EDITWIN::storedFilter(bool matrix)
{
    LUMETRASYSSERVER *server = systemDatabase();
    if (!server) {
        ERRORMSG(this, QStringLiteral("An error occured - cannot retrieve filter information"));
        return;
    }
    StoredFilter filter;
    if (!chooseStoredFilter(this, matrix, *server, filter))
        return;
    if (!filterValuesUsable(matrix, filter.values)) {
        ERRORMSG(this, QStringLiteral("An error occured - cannot retrieve filter information"));
        return;
    }
    const QString label = (matrix ? QStringLiteral("Filter - ") : QStringLiteral("Conv. Filter - ")) + filter.description;
    runCommand(label, Finish::Repaint, [&](QString &failure) {
        img::RgbImage out = matrix ? APPLYFILTERBE(image_, filter.values) : APPLYCONVFILTER(image_, filter.values);
        if (out.isNull())
            failure = newImageFailure(QStringLiteral("Unsufficient system memory"));
        return out;
    });
}

void EDITWIN::FILTERS()
{
    storedFilter(true);
}

void EDITWIN::USERDEFINEDFILTERS()
{
    storedFilter(false);
}
