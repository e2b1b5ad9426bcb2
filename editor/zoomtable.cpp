/*
 * Turns a fit ratio into a row of a fixed zoom list and scales lengths by a row's factor.
 */
#include "editor/zoomtable.h"

#include "foundation/menus/menus.h"

#include <cmath>

const std::array<ZoomRow, 7> &zoomTable()
{
    static const std::array<ZoomRow, 7> rows = {{
        {0.25, "1:4", menus::editorItem::Zoom1To4},
        {0.3333333333333, "1:3", menus::editorItem::Zoom1To3},
        {0.5, "1:2", menus::editorItem::Zoom1To2},
        {1.0, "1:1", menus::editorItem::NormalView},
        {2.0, "2:1", menus::editorItem::Zoom2To1},
        {3.0, "3:1", menus::editorItem::Zoom3To1},
        {4.0, "4:1", menus::editorItem::Zoom4To1},
    }};
    return rows;
}

int zoomRowForRatio(double ratio)
{
    const auto &rows = zoomTable();
    for (int i = 0; i < int(rows.size()); ++i) {
        // The factors ascend, so i is already the 1-based row before the first larger one: 0.4
        // stops at index 2 and gives row 2, 1:3.
        if (rows[size_t(i)].factor > ratio)
            return i == 0 ? 1 : i;
    }
    return int(rows.size());
}

int zoomedLength(int length, double factor)
{
    return int(std::lround(double(length) * factor));
}
