// Applying one editing command to one image: the batch run's single entry into the action
// routines.
#pragma once

#include "platform/imaging/rgbimage.h"
#include "platform/runtime/value.h"

// What APPLYACTION gives back: replaced is true only when an action of the new-image kind made
// its new image, which is then in image (width and height already describe it).
struct ActionResult {
    bool replaced = false;
    img::RgbImage image;
};

// Applies the command to the image. In-place actions change the image given and answer
// {false, null} whether or not they succeeded; new-image actions answer {true, new image} (width
// and height set to its size) or, on failure, {false, null} with everything as it was. Only
// "Change Color Depth" changes colorCount: to the command's number of colours, then as its
// colour-depth code says. Actions 13, 17, unknown numbers and commands that do not fit their
// action's layout (wrong element count or value types) do nothing and answer {false, null}.
ActionResult APPLYACTION(img::RgbImage &image, int &width, int &height, int &colorCount,
                         const rt::Value &command);
