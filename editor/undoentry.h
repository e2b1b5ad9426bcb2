// One snapshot of an editor's image, taken just before an editing operation.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <QString>

#include <cstdint>

struct UndoEntry {
    img::RgbImage image;
    int width = 0;
    int height = 0;
    QString time;  // hh:mm:ss of the push
    QString label; // the operation about to run
    int64_t bytes() const { return int64_t(width) * height * 3; }
};

// Bytes of snapshots each editor window may hold.
constexpr int64_t undoLimit = 2097152;
