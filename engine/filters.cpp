/*
 * Adapts the imaging layer's pixel operations to the values that editing commands carry. Wide
 * integers are narrowed, filter arrays are checked and unpacked, and channel flags become a bit
 * mask before an operation runs. Operations that need a separate output go through intoNewImage,
 * which allocates it and drops it on failure; the others work directly on the caller's pixels.
 * Colour reduction is the mixed case: it builds a second image and copies it back once it is
 * complete.
 */
#include "engine/filters.h"

#include "platform/imaging/ops/blur.h"
#include "platform/imaging/ops/brightnesscontrast.h"
#include "platform/imaging/ops/colorreplace.h"
#include "platform/imaging/ops/convolution.h"
#include "platform/imaging/ops/grayscale.h"
#include "platform/imaging/ops/histogramequalize.h"
#include "platform/imaging/ops/lut.h"
#include "platform/imaging/ops/matrixfilter.h"
#include "platform/imaging/ops/mediancut.h"
#include "platform/imaging/ops/quantize.h"
#include "platform/imaging/ops/sharpen.h"

#include "engine/actions.h"
#include "foundation/valuehelpers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Saturates instead of wrapping: a level of 4294967297 becomes 2147483647, where a plain narrowing
// would turn it into 1.
int clampedInt(long long v)
{
    return int(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The new-image pattern: a fresh output of the same size, filled by the operation, or null.
template <typename Operation>
img::RgbImage intoNewImage(const img::RgbImage &image, Operation operation)
{
    // Tested before the size is read and the operation runs, so the lambdas passed in can rely on
    // a non-null source.
    if (image.isNull())
        return {};
    img::RgbImage output = img::RgbImage::create(image.width(), image.height());
    if (output.isNull() || !operation(output))
        return {};
    return output;
}

// Replaces v by 255 - v through a lookup table, so 0 becomes 255 and 200 becomes 55. Doing it
// twice restores the original. The mask uses the bits of channelMask.
void invert(img::RgbImage &image, int mask)
{
    uint8_t table[256];
    for (int k = 0; k < 256; ++k)
        table[k] = uint8_t(255 - k);
    img::ISApplyLUTToRGB(image, mask, table);
}

} // namespace

// Red and blue without green give 1 + 4 = 5; all three give 7, and no flag gives 0.
int channelMask(bool red, bool green, bool blue)
{
    return (red ? 1 : 0) + (green ? 2 : 0) + (blue ? 4 : 0);
}

img::RgbImage BLURIMAGE(const img::RgbImage &image, long long level)
{
    return intoNewImage(image, [&](img::RgbImage &out) { return img::ISBlurRGB(image, out, clampedInt(level)); });
}

img::RgbImage SHARPENIMAGEBE(const img::RgbImage &image, long long level)
{
    return intoNewImage(image, [&](img::RgbImage &out) { return img::ISSharpenRGB(image, out, clampedInt(level)); });
}

img::RgbImage APPLYMEDIANCUT(const img::RgbImage &image)
{
    return intoNewImage(image, [&](img::RgbImage &out) { return img::ISMedianCutRGB(image, out); });
}

// Checks the shape first, then copies the script values into plain variables, so that the
// operation itself works only with native types.
img::RgbImage APPLYFILTERBE(const img::RgbImage &image, const rt::Value &filter)
{
    // Index 6 is the last one read, hence at least seven entries; extra entries are ignored.
    if (filter.size() < 7 || !allNumbers(filter.at(0), 9))
        return {};
    double matrix[9];
    for (int i = 0; i < 9; ++i)
        matrix[i] = filter.at(0).at(i).toDouble();
    const int mask = channelMask(filter.at(1).toBool(), filter.at(2).toBool(), filter.at(3).toBool());
    const int zero = filter.at(4).toBool() ? 1 : 0;
    const int feedback = filter.at(5).toBool() ? 1 : 0;
    const double factor = filter.at(6).toDouble();
    return intoNewImage(image, [&](img::RgbImage &out) {
        return img::ISApplyMatrixToRGB(image, out, mask, zero, feedback, factor, matrix);
    });
}

// Works like APPLYFILTERBE, but with a 7 x 7 kernel (49 numbers) and a single level, and with no
// channel selection.
img::RgbImage APPLYCONVFILTER(const img::RgbImage &image, const rt::Value &filter)
{
    if (filter.size() < 2 || !allNumbers(filter.at(0), 49))
        return {};
    double kernel[49];
    for (int i = 0; i < 49; ++i)
        kernel[i] = filter.at(0).at(i).toDouble();
    const double level = filter.at(1).toDouble();
    return intoNewImage(image, [&](img::RgbImage &out) {
        return img::ISApplyConvolutionFilterToRGB(image, out, 7, 7, kernel, level);
    });
}

bool CHANGEBRIGHTNESSCONTRAST(img::RgbImage &image, double brightness, double contrast)
{
    return img::ISApplyBrightnessContrastToRGB(image, brightness, contrast);
}

bool APPLYGRAYSCALE(img::RgbImage &image)
{
    return img::ISRGBToGrayScale24(image);
}

// The masks are channelMask values: 7 is red, green and blue together, then 1, 2 and 4 for one
// channel each.
void INVERTALLCOLORS(img::RgbImage &image) { invert(image, 7); }
void INVERTREDCOLOR(img::RgbImage &image) { invert(image, 1); }
void INVERTGREENCOLOR(img::RgbImage &image) { invert(image, 2); }
void INVERTBLUECOLOR(img::RgbImage &image) { invert(image, 4); }

bool REPLACECOLORBE(img::RgbImage &image, int oldRed, int oldGreen, int oldBlue, uint32_t newColor,
                    long long tolerance)
{
    // One pass over the cube of side 2t + 1 (clipped to 0..255) gives the image that one exact
    // replacement per colour of the cube would; a larger tolerance than 255 changes nothing more.
    const int t = int(std::min<long long>(tolerance, 255));
    // A tolerance of 0 passes and replaces exact matches only.
    if (t < 0)
        return false;
    // The old colour's components are clamped one by one, so an out-of-range value cannot spill
    // into a neighbouring channel of the packed number. The new colour arrives packed and just
    // loses the bits above its 24 colour bits.
    const uint32_t old = packRgb(std::clamp(oldRed, 0, 255), std::clamp(oldGreen, 0, 255),
                                 std::clamp(oldBlue, 0, 255));
    return img::ISColorReplaceRGB(image, old, newColor & 0xffffff, t);
}

bool HISTOGRAMEQUALIZE(img::RgbImage &image, int low, int high, bool red, bool green, bool blue)
{
    return img::ISHistogramEqualizeRGB(image, low, high, channelMask(red, green, blue));
}

// Settles colorCount first and touches the pixels afterwards. The new count therefore stays set
// even when the reduction fails or there is no image.
bool CHANGECOLORDEPTH(img::RgbImage &image, long long code, int &colorCount)
{
    static constexpr std::array<int, 4> counts = {2, 16, 64, 256};
    // Code 3 picks counts[2], which is 64. A code outside 1..5 falls through with the caller's
    // count, so a stored 100 reduces to 100 colours.
    if (code >= 1 && code <= 4)
        colorCount = counts[size_t(code - 1)];
    else if (code == 5) {
        colorCount = 0;
        return true;
    }
    // Without an image there is nothing to reduce, but the count has been updated, so this is a
    // success.
    if (image.isNull())
        return true;
    // The palette holds 256 entries: a stored count outside 2..256 is kept to it here only.
    const int colors = std::clamp(colorCount, 2, 256);
    std::vector<uint8_t> indices;
    uint8_t palette[1024];
    if (!img::ISQuantizeRGBTo8Bit(image, indices, colors, palette))
        return false;
    // Expands the indexed result to RGB again, because the caller's image stays in that format.
    img::RgbImage reduced = img::IS8BitToRGB(indices.data(), image.width(), image.height(), palette);
    if (reduced.isNull())
        return false;
    // The copy is the last step, so a failure above leaves the pixels as they were. Both images
    // have the same width and height, which is what makes one block copy of byteSize() bytes fit.
    std::memcpy(image.data(), reduced.data(), image.byteSize());
    return true;
}
