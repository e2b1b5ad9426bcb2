// The editing actions that change an image's shape or frame it: rotation, flip, mirror, resize,
// border, button bevel and glass frame.
//
// Every routine takes the image with its width and height; those passed by reference are set to
// the new size only when the routine succeeds. A routine that makes a new image returns it (null
// on failure, the caller's image and sizes left as they were); none releases the image given.
// A width or height that does not match the image is refused like a failure.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <cstdint>

// The pi of the rotation angles, fixed at this value (not a more precise one) so that angles
// turn into the same radians everywhere: degrees / 180 * pi.
inline constexpr double rotationPi = 3.14159265359;

// The picture turned by angle degrees, positive counter-clockwise as seen, on a new image the
// size of its bounding box with the uncovered corners in background (a packed colour, red in the
// low byte). Quarter turns are exact.
img::RgbImage ROTATEIMAGEBE(const img::RgbImage &image, int &width, int &height, double angle, uint32_t background);

// Turns the image upside down in place ("Flip").
bool VFLIP(img::RgbImage &image, int width, int height);

// Mirrors the image left to right in place ("Mirror").
bool HFLIP(img::RgbImage &image, int width, int height);

// Resize types, as stored in resize commands and offered by the resize dialog.
namespace ResizeType {
enum : int { BestFit = 1, FixedWidth = 2, FixedHeight = 3, Stretch = 4 };
}

// The new size of a resize: best fit into newWidth x newHeight, fixed width, fixed height (all
// keeping the aspect width / height rounded to 8 decimals, sizes rounded half away from zero),
// stretched to exactly newWidth x newHeight; any other type gives 0 x 0.
void resizeTarget(int width, int height, int type, int newWidth, int newHeight, int &targetWidth, int &targetHeight);

// A new image resized by type (see resizeTarget). A null image when a computed side is below 1 or
// beyond the limits.
img::RgbImage RESIZEIMAGEBE(const img::RgbImage &image, int &width, int &height, int type, int newWidth, int newHeight);

// A new image with bands of the colour around the old one (note the order: top, left, right,
// bottom). A null image for a negative band.
img::RgbImage ADDBORDERBE(const img::RgbImage &image, int &width, int &height, int top, int left, int right,
                          int bottom, uint8_t red, uint8_t green, uint8_t blue);

// Draws a button bevel of bevelWidth rings in place, the width clamped to half the smaller side
// (sides shifted right by one bit). False, nothing drawn, for a width below 1 before or after
// the clamp.
bool CREATEBUTTONIMAGE(img::RgbImage &image, int width, int height, int bevelWidth, uint8_t red, uint8_t green,
                       uint8_t blue);

// Draws the glass frame of frameWidth pixels in place, clamped as CREATEBUTTONIMAGE.
bool APPLYFRAMEGLASS(img::RgbImage &image, int width, int height, int frameWidth);
