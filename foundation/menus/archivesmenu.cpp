#include "foundation/menus/menus.h"
#include "foundation/menus/menubuilding.h"

namespace menus {

using namespace detail;

// "&View" would take Alt+V, which the accelerators give to View/Edit original image; Qt fires
// neither of two bindings of one key, so the accelerator keeps it and the popup takes Alt+I.
gui::MenuTable ARCHIVESMENU()
{
    gui::MenuTable t;
    t.name = "ARCHIVESMENU";
    t.windowPopupPosition = 3;
    t.popups = {
        popup(28558, "&File", "_FILE", {
            item(28559, "Close &Archive", "CLOSEARCHIVE"),
            line(),
            item(28561, "Page &Setup", "PAGESETUP"),
            line(),
            item(28563, "E&xit Application\tAlt+X", "EXITAPPLICATION"),
        }),
        popup(28564, "&Thumbnails", "_THUMBNAILS", {
            item(28565, "&Add images to archive", "ADDGROUPOFIMAGES"),
            item(28566, "Image &Info", "EDITDATA"),
            item(28567, "Add &keywords to selected thumbnails\tAlt+K", "ADDKEYWORDS"),
            line(),
            item(28569, "&View/Edit original image\tAlt+V", "VIEWORIGINALIMAGE"),
            line(),
            item(28571, "&Copy original image to clipboard\tCtrl+C", "COPY2CLIPBOARD"),
            item(28572, "&Copy thumbnail to clipboard\tCtrl+T", "COPYTHUMBNAIL2CLIPBOARD"),
            line(),
            item(28574, "&Remove selected thumbnails from archive", "REMOVETHUMBNAILS"),
            line(),
            item(28576, "Pre&view", "PREVIEWTHUMBS"),
            item(28577, "&Print", "PRINTTHUMBS"),
            line(),
            item(28579, "&Find Image\tF6", "FINDIMAGE"),
            line(),
            item(28581, "Select &All\tCtrl+A", "SELECTALL"),
            item(28582, "&Invert Selection", "INVERTSELECTION"),
            item(28583, "&Unselect All", "UNSELECTALL"),
        }),
        popup(28584, "V&iew", "_VIEW", {
            item(28585, "Thumbnails S&pacing", "THUMBNAILSSPACING"),
            line(),
            item(28587, "&Previous Page\tPage Up", "PREVIOUSPAGE"),
            item(28588, "&Next Page\tPage Down", "NEXTPAGE"),
        }),
        popup(28589, "&Window", "_WINDOW", {
            item(28590, "&Arrange", "ARRANGEHORIZONTAL"),
            item(28591, "&Cascade", "WINDOWCASCADE"),
            item(28592, "WindowTile", "WINDOWTILE"),
            line(),
            item(28594, "CloseAll", "CLOSEALL"),
        }),
        popup(28595, "&Help", "_HELP", {
            item(28596, "&Index", "HELPINDEX"),
            item(28597, "&Quick Start", "QUICKSTART"),
            item(28598, "How To ...", "HOW2"),
            line(),
            item(28603, "Visit our &WEB site", "ORVANWEB"),
            item(28604, "&Contact Program Developrs", "CONTACTORVAN"),
            line(),
            item(28606, "&About Application", "HELPABOUT"),
        }),
    };
    return t;
}

gui::AcceleratorTable ARCHIVESMENU_ACCELERATOR()
{
    return {"ARCHIVESMENU_ACCELERATOR",
            {
                {"Alt+X", 28563},  {"Alt+K", 28567}, {"Alt+V", 28569}, {"Ctrl+C", 28571},
                {"Ctrl+T", 28572}, {"F6", 28579},    {"Ctrl+A", 28581}, {"PgUp", 28587},
                {"PgDown", 28588},
            }};
}

gui::ToolBarTable archivesToolBar()
{
    gui::ToolBarTable t;
    t.strip = "EXRIBBON";
    t.buttons = {
        button(1, 28559, "Close archive"),
        gap(),
        button(14, 28565, "Add a group of images to archive"),
        button(15, 28566, "Edit selected thumbnail info"),
        gap(),
        button(7, 28569, "View/Edit original image"),
        gap(),
        button(5, 28574, "Remove selected thumbnails from archive"),
        gap(),
        button(9, 28576, "Preview selected thumbnails"),
        button(8, 28577, "Print selected thumbnails"),
        gap(),
        button(11, 28579, "Find an image"),
    };
    return t;
}

} // namespace menus
