/*
 * Finds a menu entry by its id with a depth-first search through a table's popups.
 */
#include "foundation/menus/menus.h"

namespace menus {

namespace {

// A popup's children are searched before its next sibling, so among duplicate ids the first in
// menu order wins. Popups match by their own id too.
const gui::MenuItem *findIn(const std::vector<gui::MenuItem> &items, int id)
{
    for (const gui::MenuItem &m : items) {
        if (!m.separator && m.id == id)
            return &m;
        if (const gui::MenuItem *found = findIn(m.children, id))
            return found;
    }
    return nullptr;
}

} // namespace

// The pointer leads into the caller's table, so keep that table alive and unchanged while using
// it; the result for a temporary such as EXPLORERMENU() dangles after the statement.
const gui::MenuItem *findItem(const gui::MenuTable &table, int id)
{
    return findIn(table.popups, id);
}

} // namespace menus
