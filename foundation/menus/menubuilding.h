// Short forms for writing the menu tables.
#pragma once

#include "platform/gui/menutable.h"

namespace menus::detail {

inline gui::MenuItem item(int id, const char *text, const char *event)
{
    return gui::MenuItem::item(QString::fromUtf8(text), QString::fromLatin1(event), id);
}

inline gui::MenuItem popup(int id, const char *text, const char *label, std::vector<gui::MenuItem> children)
{
    return gui::MenuItem::popup(QString::fromUtf8(text), QString::fromLatin1(label), id, std::move(children));
}

inline gui::MenuItem line()
{
    return gui::MenuItem::line();
}

inline gui::ToolBarButton button(int image, int id, const char *tip)
{
    gui::ToolBarButton b;
    b.imageIndex = image - 1; // images are numbered from 1 at the left of the strip
    b.id = id;
    b.tip = QString::fromUtf8(tip);
    return b;
}

inline gui::ToolBarButton gap()
{
    gui::ToolBarButton b;
    b.separator = true;
    return b;
}

} // namespace menus::detail
