#include "foundation/menus/menus.h"
#include "foundation/menus/menubuilding.h"

namespace menus {

using namespace detail;

gui::MenuTable EMPTYSHELLMENU()
{
    gui::MenuTable t;
    t.name = "EMPTYSHELLMENU";
    t.windowPopupPosition = 1;
    t.popups = {
        popup(14954, "&Actions", "_ACTIONS", {
            item(14955, "Image &Browser", "BROWSEIMAGES"),
            item(14956, "Image E&ditor", "IMAGEEDITOR"),
            item(14957, "Batch Image &Processing", "BATCHPROCESSING"),
            item(14958, "&HTML Pages Generator", "HTMLCREATIONS"),
            popup(14959, "&Image Archives", "MEDIACATALOGS", {
                item(14960, "&Open archive database", "OPENARCHIVE"),
                item(14961, "&New archive database", "NEWARCHIVE"),
                line(),
                item(14963, "&Compact archive database", "COMPACTARCHIVE"),
            }),
            line(),
            item(14965, "&General Options", "GENERALOPTIONS"),
            line(),
            item(14967, "&Exit\tAlt+X", "EXITAPPLICATION"),
        }),
        popup(14968, "&Window", "_WINDOW", {
            item(14969, "&Arrange", "ARRANGEHORIZONTAL"),
            item(14970, "&Cascade", "WINDOWCASCADE"),
            item(14971, "&Tile", "WINDOWTILE"),
            line(),
            item(14973, "&Close All", "CLOSEALL"),
        }),
        popup(14974, "&Help", "_HELP", {
            item(14975, "&Index\tF1", "HELPINDEX"),
            item(14976, "&Quick Start", "QUICKSTART"),
            item(14977, "How &To ...", "HOW2"),
            line(),
            item(14982, "Visit our &WEB site", "ORVANWEB"),
            item(14983, "&Contact Program Developers", "CONTACTORVAN"),
            line(),
            item(14985, "&About Application", "HELPABOUT"),
        }),
    };
    return t;
}

gui::AcceleratorTable EMPTYSHELLMENU_ACCELERATOR()
{
    return {"EMPTYSHELLMENU_ACCELERATOR", {{"Alt+X", 14967}, {"F1", 14975}}};
}

gui::ToolBarTable shellToolBar()
{
    gui::ToolBarTable t;
    t.strip = "MAINRIBBON";
    t.imageWidth = 32;
    t.imageHeight = 32;
    t.buttons = {
        button(3, 14955, "Image Browser"),
        button(1, 14956, "Image Editor"),
        button(2, 14957, "Batch Processing"),
        button(4, 14958, "Generate HTML pages"),
        button(6, 14960, "Open images archive database"),
        button(5, 14975, "Help"),
    };
    return t;
}

} // namespace menus
