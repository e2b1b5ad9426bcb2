// Applying one editing command to one image: the batch run's single entry into the action
// routines.
#pragma once

#include "engine/actions.h"
#include "platform/imaging/rgbimage.h"
#include "platform/runtime/value.h"

// Applies the command to the image through its action's row of the table and tells what came of
// it. A new-image action answers Replaced with the new image (width and height set to its size)
// or NotReplaced with everything as it was; an in-place action answers ChangedInPlace or
// FailedInPlace. Both failures carry the error text for the user. Only "Change Color Depth" changes colorCount: to the command's
// number of colours, then as its colour-depth code says. Actions 13, 17, unknown numbers and
// commands that do not fit their action's layout (wrong element count or value types) do nothing
// and answer Unchanged.
ActionResult APPLYACTION(img::RgbImage &image, int &width, int &height, int &colorCount,
                         const rt::Value &command);
