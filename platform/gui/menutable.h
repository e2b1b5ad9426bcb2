// Menus, accelerators and tool bars as data. A window builds its menu bar, shortcuts and tool
// bar from these tables; choosing an item raises its event name, which the command dispatch sends
// to the window that shows the menu and then up its owners.
#pragma once

#include <QString>

#include <vector>

namespace gui {

struct MenuItem {
    QString text;          // with "&" mnemonic and an optional "\t" + shortcut text
    QString event;         // the event (method) name it raises; empty for a popup or a separator
    int id = 0;            // the resource id; accelerators and tool-bar buttons raise items by id
    std::vector<MenuItem> children; // a popup when not empty
    bool separator = false;

    static MenuItem item(const QString &text, const QString &event, int id)
    {
        MenuItem m;
        m.text = text;
        m.event = event;
        m.id = id;
        return m;
    }
    static MenuItem popup(const QString &text, const QString &event, int id, std::vector<MenuItem> children)
    {
        MenuItem m = item(text, event, id);
        m.children = std::move(children);
        return m;
    }
    static MenuItem line()
    {
        MenuItem m;
        m.separator = true;
        return m;
    }
};

struct MenuTable {
    QString name;                  // the menu's class name, e.g. "EMPTYSHELLMENU"
    std::vector<MenuItem> popups;  // top-level popups in order
    int windowPopupPosition = -1;  // 0-based position of the "&Window" popup (child window list), -1 none
};

// One accelerator: a key sequence (Qt portable text, e.g. "Ctrl+O", "F1", "Alt+V") raising the
// menu item with the id.
struct Accelerator {
    QString keys;
    int id = 0;
};

struct AcceleratorTable {
    QString name;                  // e.g. "EMPTYSHELLMENU_ACCELERATOR"
    std::vector<Accelerator> entries;
};

// One tool-bar button: the picture is image `imageIndex` (0-based) of the strip; it raises the
// menu item with the id. A separator has id 0.
struct ToolBarButton {
    int imageIndex = -1;
    int id = 0;
    QString tip;                   // tool tip text
    bool separator = false;
};

struct ToolBarTable {
    QString strip;                 // resource name of the image strip, e.g. "MAINRIBBON"
    int imageWidth = 16;
    int imageHeight = 16;
    std::vector<ToolBarButton> buttons;
};

} // namespace gui
