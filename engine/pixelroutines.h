// The engine's own pixel routines on RGB images: solid fills, averages towards a grey level,
// rectangle copies, borders, the button bevel and the glass frame.
//
// Pixels are addressed by 1-based column x (1..width) and row y (1..height), rows from the top.
// Every routine takes the image with its width and height; a width or height that does not match
// the image, or a null image, is refused (false or a null image, last error IS_ERR_BADPARAM).
// Only the bytes of the rectangles named are changed, and a given image is never released.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <cstdint>

// The check every routine of the engine that takes an image with its size makes first: false,
// with last error IS_ERR_BADPARAM, for a null image or one of another size.
bool imageMatchesSize(const img::RgbImage &image, int width, int height);

// Paints the rectangle of w columns and h rows from (x, y) in one colour. The rectangle is cut
// to the image on all four sides; what is left empty paints nothing and succeeds. False only
// when the image does not match its size.
bool FILLRGBSOLIDRECT(img::RgbImage &image, int width, int height, int x, int y, int w, int h,
                      uint8_t red, uint8_t green, uint8_t blue);

// Pulls every byte of the rectangle halfway towards level: (byte + level) div 2. False, the image
// unchanged, when the rectangle sticks out at any edge or has a negative side; an empty
// rectangle changes nothing and succeeds.
bool AVERAGERGB(img::RgbImage &image, int width, int height, int x, int y, int w, int h, uint8_t level);

// A new image of w x h pixels copied from the rectangle, or a null image when it does not lie
// wholly inside the image or is empty.
img::RgbImage GETRGBRECT(const img::RgbImage &image, int width, int height, int x, int y, int w, int h);

// A new image of (left + width + right) x (top + height + bottom) pixels: the old one at column
// left + 1, row top + 1, on bands of the colour. A null image for a negative side or a size
// beyond the limits.
img::RgbImage ADDBORDER2RGB(const img::RgbImage &image, int width, int height, int top, int bottom, int left,
                            int right, uint8_t red, uint8_t green, uint8_t blue);

// Draws size rings of a bevel inside the image, the colour at the outside getting lighter towards
// the inside: ring i has its bottom and right edges in colour + (i - 1) * step and its top and
// left edges in colour + i * step, step = (255 - component) div (size + 1) per channel. False
// for a size below 1, nothing drawn.
bool BUTTONIZERGB(img::RgbImage &image, int width, int height, int size, uint8_t red, uint8_t green, uint8_t blue);

// Frosts the image: a frame of size pixels at the bottom and right graded from white by
// 63 div size per row or column, the top and left bands halfway to white and the interior
// halfway to grey 192; every pixel is averaged once. False for a size below 1 or above half the
// smaller side, nothing drawn; otherwise the result of the last average.
bool GLASSFRAMERGB(img::RgbImage &image, int width, int height, int size);
