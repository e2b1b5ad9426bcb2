/*
 * Supplies the main window's menu, its two shortcuts and its tool bar as tables built afresh on
 * each call. Shortcuts and buttons hold ids from shellItem, and the menu entry with that id holds
 * the event name: Alt+X leads to 14967 and from there to "EXITAPPLICATION". The functions share no
 * state and can be called in any order.
 */
#include "foundation/menus/menus.h"
#include "foundation/menus/menubuilding.h"

namespace menus {

using namespace detail;

gui::MenuTable EMPTYSHELLMENU()
{
    gui::MenuTable t;
    t.name = "EMPTYSHELLMENU";
    // Positions count from 0: Actions 0, Window 1, Help 2.
    t.windowPopupPosition = 1;
    // The archive entries sit one level deeper, in a popup inside Actions. findItem descends into
    // children, so the tool bar's OpenArchive is found by id like the top-level commands.
    t.popups = {
        popup(14954, "&Actions", "_ACTIONS", {
            item(shellItem::ImageBrowser, "Image &Browser", "BROWSEIMAGES"),
            item(shellItem::ImageEditor, "Image E&ditor", "IMAGEEDITOR"),
            item(shellItem::BatchProcessing, "Batch Image &Processing", "BATCHPROCESSING"),
            item(shellItem::HtmlPages, "&HTML Pages Generator", "HTMLCREATIONS"),
            popup(14959, "&Image Archives", "MEDIACATALOGS", {
                item(shellItem::OpenArchive, "&Open archive database", "OPENARCHIVE"),
                item(14961, "&New archive database", "NEWARCHIVE"),
                line(),
                item(shellItem::CompactArchive, "&Compact archive database", "COMPACTARCHIVE"),
            }),
            line(),
            item(14965, "&General Options", "GENERALOPTIONS"),
            line(),
            item(shellItem::Exit, "&Exit\tAlt+X", "EXITAPPLICATION"),
        }),
        popup(14968, "&Window", "_WINDOW", {
            item(14969, "&Arrange", "ARRANGEHORIZONTAL"),
            item(14970, "&Cascade", "WINDOWCASCADE"),
            item(14971, "&Tile", "WINDOWTILE"),
            line(),
            item(14973, "&Close All", "CLOSEALL"),
        }),
        popup(14974, "&Help", "_HELP", {
            item(shellItem::HelpIndex, "&Index\tF1", "HELPINDEX"),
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
    // Both keys are also written after \t in the menu texts, so change the two places together.
    return {"EMPTYSHELLMENU_ACCELERATOR", {{"Alt+X", shellItem::Exit}, {"F1", shellItem::HelpIndex}}};
}

gui::ToolBarTable shellToolBar()
{
    gui::ToolBarTable t;
    t.strip = "MAINRIBBON";
    t.imageWidth = 32;
    t.imageHeight = 32;
    // Rows follow the bar, not the strip: Image Browser comes first with image 3, stored as
    // imageIndex 2. MAINRIBBON declares 8 images, which bounds these numbers.
    t.buttons = {
        button(3, shellItem::ImageBrowser, "Image Browser"),
        button(1, shellItem::ImageEditor, "Image Editor"),
        button(2, shellItem::BatchProcessing, "Batch Processing"),
        button(4, shellItem::HtmlPages, "Generate HTML pages"),
        button(6, shellItem::OpenArchive, "Open images archive database"),
        button(5, shellItem::HelpIndex, "Help"),
    };
    return t;
}

} // namespace menus
