#include "editor/zoomtable.h"

#include <cmath>

const std::array<ZoomRow, 7> &zoomTable()
{
    static const std::array<ZoomRow, 7> rows = {{
        {0.25, "1:4", 15052},
        {0.3333333333333, "1:3", 15051},
        {0.5, "1:2", 15050},
        {1.0, "1:1", 15055},
        {2.0, "2:1", 15044},
        {3.0, "3:1", 15045},
        {4.0, "4:1", 15046},
    }};
    return rows;
}

int zoomRowForRatio(double ratio)
{
    const auto &rows = zoomTable();
    for (int i = 0; i < int(rows.size()); ++i) {
        if (rows[size_t(i)].factor > ratio)
            return i == 0 ? 1 : i;
    }
    return int(rows.size());
}

int zoomedLength(int length, double factor)
{
    return int(std::lround(double(length) * factor));
}
