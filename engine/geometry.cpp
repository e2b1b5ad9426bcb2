/*
 * Checks and prepares the arguments of the shape-changing and framing actions, then leaves the
 * pixel work to the imaging layer and the pixel routines. Functions that return a new image update
 * the caller's width and height only after the result proves non-null, so image and sizes stay in
 * step. Resizing first computes a target size with resizeTarget and has it checked before anything
 * is allocated. The bevel and the glass frame share one rule for limiting their width.
 */
#include "engine/geometry.h"

#include "engine/pixelroutines.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/flip.h"
#include "platform/imaging/ops/resize.h"
#include "platform/imaging/ops/rotate.h"

#include <algorithm>
#include <cmath>

namespace {

// Applied to the aspect ratio before sizes are derived from it: 400 / 300 becomes 1.33333333.
double roundTo8Decimals(double value)
{
    return std::round(value * 1e8) / 1e8;
}

// Rounds half away from zero and keeps the result inside int, where the size check refuses it.
int roundedSide(double value)
{
    // An aspect that is 0 makes the division by it infinite or not a number; returning 0 turns
    // that into a size the caller refuses.
    if (!std::isfinite(value))
        return 0;
    // The clamp must come before the conversion, because converting a double outside the range of
    // int is undefined.
    return int(std::clamp(std::round(value), -2147483648.0, 2147483647.0));
}

// Bevel and frame widths: at most half of the smaller side.
int clampedWidth(int requested, int width, int height)
{
    // For a 101 x 40 image the halves are 50 and 20, so a requested 30 becomes 20. A side of one
    // pixel has half 0, which the callers must test for.
    const int halfWidth = width >> 1;
    const int halfHeight = height >> 1;
    if (requested > halfWidth || requested > halfHeight)
        return std::min(halfWidth, halfHeight);
    return requested;
}

} // namespace

img::RgbImage ROTATEIMAGEBE(const img::RgbImage &image, int &width, int &height, double angle, uint32_t background)
{
    if (!imageMatchesSize(image, width, height))
        return img::RgbImage();
    const double radians = angle / 180.0 * rotationPi;
    int newWidth = 0;
    int newHeight = 0;
    img::RgbImage out = img::ISRotateRGB(image, radians, background, newWidth, newHeight);
    // The new size goes to separate variables and is copied only now, so a failed rotation leaves
    // the caller's width and height alone.
    if (!out.isNull()) {
        width = newWidth;
        height = newHeight;
    }
    return out;
}

bool VFLIP(img::RgbImage &image, int width, int height)
{
    return imageMatchesSize(image, width, height) && img::ISVertFlipBuf(image);
}

bool HFLIP(img::RgbImage &image, int width, int height)
{
    return imageMatchesSize(image, width, height) && img::ISFlipHorizontalRGB(image);
}

// Computes sizes only and does not judge them; RESIZEIMAGEBE does the range check.
void resizeTarget(int width, int height, int type, int newWidth, int newHeight, int &targetWidth, int &targetHeight)
{
    targetWidth = 0;
    targetHeight = 0;
    // Both targets are already 0, so a zero height gives 0 x 0 and the division below is never
    // reached with it.
    if (height == 0)
        return;
    const double aspect = roundTo8Decimals(double(width) / height);
    switch (type) {
    // Tries the full width first and switches to the full height if the result is too tall.
    // Fitting 400 x 300 into 100 x 50 gives 100 x 75 at first; 75 exceeds 50, so the height
    // becomes 50 and the width 50 * 1.33333333, rounded to 67.
    case ResizeType::BestFit:
        targetWidth = newWidth;
        targetHeight = roundedSide(newWidth / aspect);
        if (targetHeight > newHeight) {
            targetHeight = newHeight;
            targetWidth = roundedSide(newHeight * aspect);
        }
        break;
    case ResizeType::FixedWidth:
        targetWidth = newWidth;
        targetHeight = roundedSide(newWidth / aspect);
        break;
    case ResizeType::FixedHeight:
        targetHeight = newHeight;
        targetWidth = roundedSide(newHeight * aspect);
        break;
    case ResizeType::Stretch:
        targetWidth = newWidth;
        targetHeight = newHeight;
        break;
    default:
        break;
    }
}

img::RgbImage RESIZEIMAGEBE(const img::RgbImage &image, int &width, int &height, int type, int newWidth, int newHeight)
{
    if (!imageMatchesSize(image, width, height))
        return img::RgbImage();
    int targetWidth = 0;
    int targetHeight = 0;
    resizeTarget(width, height, type, newWidth, newHeight, targetWidth, targetHeight);
    // A side that rounds to nothing would make an image nobody can use; keep the old one.
    if (!img::RgbImage::sizeAllowed(targetWidth, targetHeight)) {
        // Tells the two reasons for refusal apart: a side below 1 is a bad parameter, while a size
        // over the limit is reported as lack of memory.
        img::ISSetLastError(targetWidth < 1 || targetHeight < 1 ? img::IS_ERR_BADPARAM : img::IS_ERR_OUTOFMEMORY);
        return img::RgbImage();
    }
    img::RgbImage out = img::ISResizeRGB(image, targetWidth, targetHeight);
    if (!out.isNull()) {
        width = targetWidth;
        height = targetHeight;
    }
    return out;
}

img::RgbImage ADDBORDERBE(const img::RgbImage &image, int &width, int &height, int top, int left, int right,
                          int bottom, uint8_t red, uint8_t green, uint8_t blue)
{
    // The order of the bands changes here: this function takes top, left, right, bottom, but
    // ADDBORDER2RGB is given top, bottom, left, right. All four are ints, so the compiler would
    // not notice a mix-up.
    img::RgbImage out = ADDBORDER2RGB(image, width, height, top, bottom, left, right, red, green, blue);
    if (!out.isNull()) {
        width = out.width();
        height = out.height();
    }
    return out;
}

bool CREATEBUTTONIMAGE(img::RgbImage &image, int width, int height, int bevelWidth, uint8_t red, uint8_t green,
                       uint8_t blue)
{
    if (bevelWidth < 1 || !imageMatchesSize(image, width, height))
        return false;
    const int clamped = clampedWidth(bevelWidth, width, height);
    // Reached with 0 when a side is a single pixel, where half of it leaves no room for a ring.
    if (clamped < 1) {
        img::ISSetLastError(img::IS_ERR_BADPARAM);
        return false;
    }
    return BUTTONIZERGB(image, width, height, clamped, red, green, blue);
}

// Follows the same steps as CREATEBUTTONIMAGE: refuse a width below 1, limit it to half the
// smaller side, and refuse again if nothing is left.
bool APPLYFRAMEGLASS(img::RgbImage &image, int width, int height, int frameWidth)
{
    if (frameWidth < 1 || !imageMatchesSize(image, width, height))
        return false;
    const int clamped = clampedWidth(frameWidth, width, height);
    if (clamped < 1) {
        img::ISSetLastError(img::IS_ERR_BADPARAM);
        return false;
    }
    return GLASSFRAMERGB(image, width, height, clamped);
}
