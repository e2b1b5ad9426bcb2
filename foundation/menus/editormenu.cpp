/*
 * Builds the menu bar of the image editor and the table of its keyboard shortcuts. Both functions
 * only fill in a table and return it, and the editorItem ids link the two: a key in the
 * accelerator table names the id of the menu item it stands for. The shortcut in a menu caption,
 * after the tab, is text written separately from that binding, so the two have to be kept alike by
 * hand. Popups can hold further popups, as the two zoom menus in View do.
 */
#include "foundation/menus/menus.h"
#include "foundation/menus/menubuilding.h"

namespace menus {

using namespace detail;

// "&View" and "&Help" would take Alt+V and Alt+H, which the accelerators give to Invert Colors
// and Histogram Equalize; Qt fires neither of two bindings of one key, so the accelerators keep
// the keys. Every letter of "View" is another popup's mnemonic, so it has none.
gui::MenuTable EDITORMENU()
{
    gui::MenuTable t;
    t.name = "EDITORMENU";
    // Counted from zero: File 0, Edit 1, Image 2, Colors 3, View 4, Window 5. The zoom popups
    // inside View do not count, but a new popup on the bar before Window moves it to 6.
    t.windowPopupPosition = 5;
    // The popup letters in use are F, E, I, C, W and L. A new one must also avoid A, G, V, R, H, D
    // and N, which the accelerators bind with Alt. Items with a shortcut have named ids, because
    // the accelerator table needs them; a bare number marks an item that is reached through this
    // menu only, as far as these two tables go. Save shows no shortcut, since Ctrl+S belongs to
    // Resize. Flip and Mirror are told apart by their handler names: Flip is the vertical one,
    // Mirror the horizontal one.
    t.popups = {
        popup(14996, "&File", "_FILE", {
            item(editorItem::Open, "&Open", "IMAGEEDITOR"),
            item(editorItem::Save, "&Save", "SAVEIMAGE"),
            item(14999, "Save &As ", "SAVEIMAGEAS"),
            line(),
            item(15001, "P&age Setup", "PAGESETUP"),
            item(15002, "&Print", "PRINTIMAGE"),
            line(),
            item(editorItem::Close, "&Close", "CLOSEEDITOR"),
        }),
        popup(15005, "&Edit", "_EDIT", {
            item(editorItem::Undo, "&Undo Last Change\tCtrl+Z", "UNDO"),
            item(editorItem::UndoHistory, "Undo &History", "UNDOHISTORY"),
            item(editorItem::Copy, "&Copy\tCtrl+C", "COPY"),
            line(),
            item(editorItem::OverlayImage, "&Overlay Image\tCtrl+I", "OVERLAYIMAGE"),
            item(editorItem::OverlayText, "Overlay &Text\tCtrl+T", "OVERLAYTEXT"),
        }),
        popup(15012, "&Image", "_IMAGE", {
            item(editorItem::Rotate, "&Rotate\tCtrl+R", "ROTATEIMAGE"),
            item(editorItem::Flip, "&Flip\tCtrl+F", "VERTICALFLIP"),
            item(editorItem::Mirror, "Mirror\tCtrl+M", "HORIZONTALFLIP"),
            item(editorItem::Resize, "Re&size\tCtrl+S", "RESIZEIMAGE"),
            line(),
            item(editorItem::AddBorder, "Add &Border", "ADDBORDER2IMAGE"),
            item(15019, "Buttoni&ze", "BUTTONIZEIMAGE"),
            item(15020, "&Glass Frame", "FRAMEGLASS"),
            item(15021, "&Split", "SPLITIMAGE"),
            line(),
            item(15023, "B&lur", "BLURIMAGE"),
            item(15024, "&Sharpen", "SHARPENIMAGE"),
            item(15025, "&Median Cut", "MEDIANCUTIMAGE"),
            line(),
            item(15027, "&Filters", "FILTERS"),
            item(15028, "&Convolution Filters", "USERDEFINEDFILTERS"),
        }),
        popup(15029, "&Colors", "_COLORS", {
            item(editorItem::BrightnessContrast, "&Adjust Brightness/Contrast\tAlt+A", "BRIGHTNESSCONTRAST"),
            item(editorItem::GrayScale, "&Gray Scale\tAlt+G", "GRAYSCALE"),
            item(editorItem::InvertColors, "I&nvert Colors\tAlt+V", "INVERTCOLORS"),
            item(15033, "Invert R&ed", "INVERTRED"),
            item(15034, "Invert &Green", "INVERTGREEN"),
            item(15035, "Invert &Blue", "INVERTBLUE"),
            item(editorItem::ReplaceColor, "&Replace Color\tAlt+R", "REPLACECOLOR"),
            item(editorItem::SwapRedBlue, "&Swap red and blue", "SWAPREDBLUE"),
            line(),
            item(editorItem::HistogramEqualize, "&Histogram Equalize\tAlt+H", "HISTEQUALIZE"),
            line(),
            item(editorItem::ChangeColorDepth, "&Change Color Depth\tAlt+D", "CHANGECOLORDEPTH"),
        }),
        popup(15042, "View", "_VIEW", {
            popup(15043, "Zoom &In", "ZOOMIN", {
                item(editorItem::Zoom2To1, "&2:1\tAlt+2", "ZOOMIN_2_1"),
                item(editorItem::Zoom3To1, "&3:1\tAlt+3", "ZOOMIN_3_1"),
                item(editorItem::Zoom4To1, "&4:1\tAlt+4", "ZOOMIN_4_1"),
                line(),
                item(editorItem::ZoomInNextLevel, "&Next Level", "ZOOMINNEXTLEVEL"),
            }),
            popup(15049, "Zoom &Out", "ZOOMOUT", {
                item(editorItem::Zoom1To2, "1:&2\tCtrl+2", "ZOOMOUT_1_2"),
                item(editorItem::Zoom1To3, "1:&3\tCtrl+3", "ZOOMOUT_1_3"),
                item(editorItem::Zoom1To4, "1:&4\tCtrl+4", "ZOOMOUT_1_4"),
                line(),
                item(editorItem::ZoomOutNextLevel, "&Next Level", "ZOOMOUTNEXTLEVEL"),
            }),
            item(editorItem::NormalView, "&Normal View (1:1)\tAlt+N", "NORMALVIEW"),
            line(),
            item(15057, "Image &Information", "IMAGEINFO"),
            line(),
            item(editorItem::ShowHistograms, "Show Histograms Window", "TOGGLEHISTOWIN"),
            item(editorItem::ShowToolBar, "Show Toolbar Window", "TOGGLETOOLBARWIN"),
        }),
        popup(15061, "&Window", "_WINDOW", {
            item(15062, "&Arrange", "ARRANGEHORIZONTAL"),
            item(15063, "&Cascade", "WINDOWCASCADE"),
            item(editorItem::WindowTile, "&Tile", "WINDOWTILE"),
            line(),
            item(editorItem::CloseAll, "Close &All", "CLOSEALL"),
        }),
        popup(15067, "He&lp", "_HELP", {
            item(15068, "&Index", "HELPINDEX"),
            item(15069, "&Quick Start", "QUICKSTART"),
            item(15070, "How &To ...", "HOW2"),
            line(),
            item(15075, "Visit our &WEB site", "ORVANWEB"),
            item(15076, "&Contact Program Developers", "CONTACTORVAN"),
            line(),
            item(15078, "&About Application", "HELPABOUT"),
        }),
    };
    return t;
}

// Holds 21 keys, one for each caption in EDITORMENU that has a shortcut after its tab. Some keys
// mean something else in ARCHIVESMENU_ACCELERATOR: Ctrl+T copies a thumbnail there and overlays
// text here, and Alt+V opens the original image there and inverts colors here.
gui::AcceleratorTable EDITORMENU_ACCELERATOR()
{
    // For zooming, the digit is the factor and the other key gives the direction: Alt+3 enlarges
    // to 3:1 and Ctrl+3 reduces to 1:3, while Alt+N goes back to 1:1. The Next Level commands of
    // both zoom popups have no key.
    return {"EDITORMENU_ACCELERATOR",
            {
                {"Ctrl+Z", editorItem::Undo},
                {"Ctrl+C", editorItem::Copy},
                {"Ctrl+I", editorItem::OverlayImage},
                {"Ctrl+T", editorItem::OverlayText},
                {"Ctrl+R", editorItem::Rotate},
                {"Ctrl+F", editorItem::Flip},
                {"Ctrl+M", editorItem::Mirror},
                {"Ctrl+S", editorItem::Resize},
                {"Alt+A", editorItem::BrightnessContrast},
                {"Alt+G", editorItem::GrayScale},
                {"Alt+V", editorItem::InvertColors},
                {"Alt+R", editorItem::ReplaceColor},
                {"Alt+H", editorItem::HistogramEqualize},
                {"Alt+D", editorItem::ChangeColorDepth},
                {"Alt+2", editorItem::Zoom2To1},
                {"Alt+3", editorItem::Zoom3To1},
                {"Alt+4", editorItem::Zoom4To1},
                {"Ctrl+2", editorItem::Zoom1To2},
                {"Ctrl+3", editorItem::Zoom1To3},
                {"Ctrl+4", editorItem::Zoom1To4},
                {"Alt+N", editorItem::NormalView},
            }};
}

} // namespace menus
