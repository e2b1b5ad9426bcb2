#include "foundation/menus/menus.h"
#include "foundation/menus/menubuilding.h"

namespace menus {

using namespace detail;

gui::MenuTable EXPLORERMENU()
{
    gui::MenuTable t;
    t.name = "EXPLORERMENU";
    t.windowPopupPosition = 4;
    t.popups = {
        popup(15062, "&File", "_FILE", {
            item(15063, "Close &Explorer", "CLOSEEXPLORER"),
            line(),
            item(15065, "&Copy\tF2", "COPYFILE"),
            item(15066, "&Move\tShift+F2", "MOVEFILE"),
            item(15067, "&Rename\tCtrl+F2", "RENAMEFILE"),
            item(15068, "&Save As\tCtrl+S", "SAVEASFILE"),
            item(15069, "Proper&ties\tCtrl+P", "FILEPROPERTIES"),
            line(),
            item(15071, "&Remove\tNum Del", "REMOVEFILE"),
            line(),
            item(15073, "Pre&view Thumbnails\tF7", "PREVIEWFILES"),
            item(15074, "&Print Thumbnails\tShift+F7", "PRINTFILES"),
            item(15075, "Previ&ew Original Image", "PREVIEWORIGINAL"),
            item(15076, "Print &Original Image", "PRINTORIGINAL"),
            item(15077, "Page &Setup", "PAGESETUP"),
            line(),
            item(15079, "&Find\tF6", "FINDIMAGE"),
            item(15080, "S&lide Show", "SLIDESHOW"),
            line(),
            item(15082, "E&xit Application", "EXITAPPLICATION"),
        }),
        popup(15083, "&Edit", "_EDIT", {
            item(15084, "&Image", "EDITIMAGE"),
            item(15085, "Launch &Batch Editor", "BATCHEDIT"),
            item(15086, "Launch &HTML pages Generator", "HTMLGENERATE"),
            line(),
            item(15088, "&Copy Image to Clipboard", "COPYIMAGE2CLIPBOARD"),
            item(15089, "Copy &Thumbnail to Clipboard", "COPYTHUMBNAIL2CLIPBOARD"),
            line(),
            item(15091, "Create Contact &Sheet", "CREATECONTACTSHEET"),
            item(15092, "&Split Image", "SPLITIMAGE"),
            line(),
            item(15094, "Select &All\tCtrl+A", "SELECTALL"),
            item(15095, "&Invert Selection", "INVERTSELECTION"),
            item(15096, "&Unselect All", "UNSELECTALL"),
        }),
        popup(15097, "F&olders", "_FOLDERS", {
            item(15098, "&New", "NEWFOLDER"),
            item(15099, "R&ename", "RENAMEFOLDER"),
            line(),
            item(15101, "Re&fresh", "REFRESHFOLDERS"),
        }),
        popup(15102, "&View", "_VIEW", {
            popup(15103, "Thumbnails &Size", "VIEW_THUMBNAILS_SIZE", {
                item(15104, "&Small (50 x 50)", "SMALLTHUMBNAILS"),
                item(15105, "&Normal (100 x 100)", "NORMALTHUMBNAILS"),
                item(15106, "&Large (150 x 150)", "LARGETHUMBNAILS"),
                item(15107, "&User Defined", "USERDEFINEDTHUMBNAILS"),
            }),
            item(15108, "Thumbnails S&pacing", "THUMBNAILSSPACING"),
            popup(15109, "Thumbnails &Arrangement", "THUMBNAILSARRANGEMENT", {
                item(15110, "By &Name", "ARRANGEBYNAME"),
                item(15111, "By &Extension", "ARRANGEBYEXTENSION"),
                item(15112, "By &Size", "ARRANGEBYSIZE"),
                item(15113, "By &Date", "ARRANGEBYDATE"),
                line(),
                item(15115, "Ascending", "ASCENDINGORDER"),
                item(15116, "Descending", "DESCENDINGORDER"),
            }),
            item(15117, "Thumbnails &Filter", "THUMBNAILSFILTER"),
            item(15118, "&Refresh Thumbnails", "REFRESHTHUMBNAILS"),
            line(),
            item(15120, "&Previous Page\tPage Up", "PREVIOUSPAGE"),
            item(15121, "&Next Page\tPage Down", "NEXTPAGE"),
            line(),
            item(15123, "&Full Screen View", "FULLSCREEN"),
        }),
        popup(15124, "&Window", "_WINDOW", {
            item(15125, "&Arrange", "ARRANGEHORIZONTAL"),
            item(15126, "&Cascade", "WINDOWCASCADE"),
            item(15127, "&Tile", "WINDOWTILE"),
            line(),
            item(15129, "&Close All", "CLOSEALL"),
        }),
        popup(15130, "&Help", "_HELP", {
            item(15131, "&Index\tF1", "HELPINDEX"),
            item(15132, "&Quick Start", "QUICKSTART"),
            item(15133, "How &To ...", "HOW2"),
            line(),
            item(15138, "Visit our &WEB site", "ORVANWEB"),
            item(15139, "&Contact Program Developers", "CONTACTORVAN"),
            line(),
            item(15141, "&About Application", "HELPABOUT"),
        }),
    };
    return t;
}

gui::AcceleratorTable EXPLORERMENU_ACCELERATOR()
{
    return {"EXPLORERMENU_ACCELERATOR",
            {
                {"F2", 15065},       {"Shift+F2", 15066}, {"Ctrl+F2", 15067}, {"Ctrl+S", 15068},
                {"Ctrl+P", 15069},
                {"Num+.", 15071}, // the numeric keypad's decimal key
                {"F7", 15073},       {"Shift+F7", 15074}, {"F6", 15079},      {"Ctrl+A", 15094},
                {"PgUp", 15120},     {"PgDown", 15121},   {"F1", 15131},
            }};
}

gui::ToolBarTable explorerToolBar()
{
    gui::ToolBarTable t;
    t.strip = "EXRIBBON";
    t.buttons = {
        button(1, 15063, "Close Image Explorer"),
        button(3, 15065, "Copy Selected File(s)"),
        button(4, 15066, "Move Selected File(s)"),
        button(2, 15068, "Save Selected File(s) as ..."),
        button(6, 15069, "File Properties"),
        gap(),
        button(5, 15071, "Remove Selected File(s)"),
        gap(),
        button(7, 15084, "Edit Image"),
        gap(),
        button(9, 15073, "Preview Images"),
        button(8, 15074, "Print Images"),
        button(10, 15080, "Slide Show Selected Image(s)"),
        gap(),
        button(11, 15079, "Find Image File"),
        button(12, 15117, "Apply/Remove Filter"),
        button(13, 15123, "Show Selected Image in Full Screen Mode"),
    };
    return t;
}

} // namespace menus
