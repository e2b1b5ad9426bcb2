// Arrangements of MDI children that QMdiArea does not offer.
#pragma once

class QMdiArea;

// Windows' horizontal tiling: the open, not minimised children one above the other, each the
// full width of the area and an equal share of its height; minimised ones stay where they are.
void tileHorizontally(QMdiArea *area);
