// The seven zoom levels of an editor window, 1:4 to 4:1.
#pragma once

#include <QString>

#include <array>

struct ZoomRow {
    double factor;
    const char *label;
    int menuId; // the View menu item that selects the row
};

// Rows 1..7 at indexes 0..6. The 1:3 factor is the decimal with thirteen threes, not a third.
const std::array<ZoomRow, 7> &zoomTable();

// The 1-based row chosen for a fitting ratio: the row before the first whose factor exceeds
// the ratio, row 1 when row 1 already does.
int zoomRowForRatio(double ratio);

// A size times a factor, rounded to the nearest pixel with halves away from zero.
int zoomedLength(int length, double factor);
