// One file of the thumbnail grid: what the owner hands over (key, caption, selected flag) and
// what the grid adds when the row is first shown. A row keeps only its thumbnail; larger decodes
// live in the grid's bounded cache.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct GridRow {
    QString key;        // the full path of the image file
    QString caption;    // shown under the thumbnail
    bool selected = false;
    img::RgbImage thumbnail; // fits into the thumbnail box; none until built or when loading fails
    bool loaded = false;     // tried for the current box (the thumbnail may still be none)
    int width = 0;           // the file's own size, from which the thumbnail size is worked out
    int height = 0;
    int thumbWidth = 0;
    int thumbHeight = 0;
    QByteArray storedThumbnail; // kept by derived grids that show stored thumbnails

    GridRow() = default;
    GridRow(const QString &k, const QString &c, bool s = false) : key(k), caption(c), selected(s) {}
};

using GridRows = std::vector<GridRow>;
