// The routines of the editing actions that change pixel values and keep the image's size.
//
// The new-image routines return a new image of the same size, or a null image when it could not
// be allocated or the operation failed; the image given is never changed. The in-place routines
// change the pixels of the image given. The image editor and the batch run call the same
// routines, so their results are identical.
#pragma once

#include "platform/imaging/rgbimage.h"
#include "platform/runtime/value.h"

#include <cstdint>

// The channel mask of three channel flags: red 1, green 2, blue 4, added.
int channelMask(bool red, bool green, bool blue);

img::RgbImage BLURIMAGE(const img::RgbImage &image, long long level);
img::RgbImage SHARPENIMAGEBE(const img::RgbImage &image, long long level);
img::RgbImage APPLYMEDIANCUT(const img::RgbImage &image);
// filter: {9 coefficients by rows, red, green, blue, "Zero non participated channels",
// "Use Feedback", factor}. Null for values of another shape.
img::RgbImage APPLYFILTERBE(const img::RgbImage &image, const rt::Value &filter);
// filter: {coefficients whose first 49 are the 7 x 7 kernel by rows, level}. Null for values of
// another shape.
img::RgbImage APPLYCONVFILTER(const img::RgbImage &image, const rt::Value &filter);

bool CHANGEBRIGHTNESSCONTRAST(img::RgbImage &image, double brightness, double contrast);
bool APPLYGRAYSCALE(img::RgbImage &image);
void INVERTALLCOLORS(img::RgbImage &image);
void INVERTREDCOLOR(img::RgbImage &image);
void INVERTGREENCOLOR(img::RgbImage &image);
void INVERTBLUECOLOR(img::RgbImage &image);
// Every pixel within the tolerance of the old colour on each channel takes the new (packed)
// colour. A negative tolerance changes nothing and gives false.
bool REPLACECOLORBE(img::RgbImage &image, int oldRed, int oldGreen, int oldBlue, uint32_t newColor,
                    long long tolerance);
bool HISTOGRAMEQUALIZE(img::RgbImage &image, int low, int high, bool red, bool green, bool blue);

// Colour-depth codes 1..4 set colorCount to 2, 16, 64, 256; 5 sets it to 0 and leaves the image;
// any other code keeps colorCount as given. The image is then reduced to that many colours,
// kept to 2..256 for the reduction only (colorCount itself is left as set). False when the
// reduction could not be made (the imaging layer's last error tells why); the image is then as it was.
bool CHANGECOLORDEPTH(img::RgbImage &image, long long code, int &colorCount);
