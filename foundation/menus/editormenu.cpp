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
    t.windowPopupPosition = 5;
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
            item(15008, "&Copy\tCtrl+C", "COPY"),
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
            item(15030, "&Adjust Brightness/Contrast\tAlt+A", "BRIGHTNESSCONTRAST"),
            item(15031, "&Gray Scale\tAlt+G", "GRAYSCALE"),
            item(15032, "I&nvert Colors\tAlt+V", "INVERTCOLORS"),
            item(15033, "Invert R&ed", "INVERTRED"),
            item(15034, "Invert &Green", "INVERTGREEN"),
            item(15035, "Invert &Blue", "INVERTBLUE"),
            item(15036, "&Replace Color\tAlt+R", "REPLACECOLOR"),
            item(15037, "&Swap red and blue", "SWAPREDBLUE"),
            line(),
            item(15039, "&Histogram Equalize\tAlt+H", "HISTEQUALIZE"),
            line(),
            item(15041, "&Change Color Depth\tAlt+D", "CHANGECOLORDEPTH"),
        }),
        popup(15042, "View", "_VIEW", {
            popup(15043, "Zoom &In", "ZOOMIN", {
                item(15044, "&2:1\tAlt+2", "ZOOMIN_2_1"),
                item(15045, "&3:1\tAlt+3", "ZOOMIN_3_1"),
                item(15046, "&4:1\tAlt+4", "ZOOMIN_4_1"),
                line(),
                item(editorItem::ZoomInNextLevel, "&Next Level", "ZOOMINNEXTLEVEL"),
            }),
            popup(15049, "Zoom &Out", "ZOOMOUT", {
                item(15050, "1:&2\tCtrl+2", "ZOOMOUT_1_2"),
                item(15051, "1:&3\tCtrl+3", "ZOOMOUT_1_3"),
                item(15052, "1:&4\tCtrl+4", "ZOOMOUT_1_4"),
                line(),
                item(editorItem::ZoomOutNextLevel, "&Next Level", "ZOOMOUTNEXTLEVEL"),
            }),
            item(15055, "&Normal View (1:1)\tAlt+N", "NORMALVIEW"),
            line(),
            item(15057, "Image &Information", "IMAGEINFO"),
            line(),
            item(editorItem::ShowHistograms, "Show Histograms Window", "TOGGLEHISTOWIN"),
            item(editorItem::ShowToolBar, "Show Toolbar Window", "TOGGLETOOLBARWIN"),
        }),
        popup(15061, "&Window", "_WINDOW", {
            item(15062, "&Arrange", "ARRANGEHORIZONTAL"),
            item(15063, "&Cascade", "WINDOWCASCADE"),
            item(15064, "&Tile", "WINDOWTILE"),
            line(),
            item(15066, "Close &All", "CLOSEALL"),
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

gui::AcceleratorTable EDITORMENU_ACCELERATOR()
{
    return {"EDITORMENU_ACCELERATOR",
            {
                {"Ctrl+Z", 15006}, {"Ctrl+C", 15008}, {"Ctrl+I", 15010}, {"Ctrl+T", 15011},
                {"Ctrl+R", 15013}, {"Ctrl+F", 15014}, {"Ctrl+M", 15015}, {"Ctrl+S", 15016},
                {"Alt+A", 15030},  {"Alt+G", 15031},  {"Alt+V", 15032},  {"Alt+R", 15036},
                {"Alt+H", 15039},  {"Alt+D", 15041},  {"Alt+2", 15044},  {"Alt+3", 15045},
                {"Alt+4", 15046},  {"Ctrl+2", 15050}, {"Ctrl+3", 15051}, {"Ctrl+4", 15052},
                {"Alt+N", 15055},
            }};
}

} // namespace menus
