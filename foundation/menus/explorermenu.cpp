/*
 * Builds the image explorer's menu, its keyboard shortcuts and its tool bar as plain data; no
 * command runs here. Each function fills a new table and returns it by value, so nothing is shared
 * and the call order is free. The item id ties the three together: a key or a button refers to its
 * command by an id from explorerItem, and the menu entry with the same id holds the event name.
 * F2, for example, stands for 15065, and menu entry 15065 carries "COPYFILE".
 */
#include "foundation/menus/menus.h"
#include "foundation/menus/menubuilding.h"

namespace menus {

using namespace detail;

// The ids must stay unique inside this table, nested popups included, because findItem returns the
// first match it meets. They are not unique across windows: 15066 is Move here but CloseAll in
// editorItem, so an id has a meaning only together with its own table.
gui::MenuTable EXPLORERMENU()
{
    gui::MenuTable t;
    t.name = "EXPLORERMENU";
    // Counted from 0 over the top-level popups: File 0, Edit 1, Folders 2, View 3, Window 4.
    // Adding or removing a popup before Window means changing this number too.
    t.windowPopupPosition = 4;
    // Entries with a named id can be reached from the accelerators, the tool bar and other code
    // without repeating the number. The text after \t tells the user the key, while the binding
    // stands in EXPLORERMENU_ACCELERATOR, so the two must be kept in step by hand. An id's name
    // need not resemble its event: PrintThumbnails carries "PRINTFILES", so follow the third
    // argument to find the handler.
    t.popups = {
        popup(15062, "&File", "_FILE", {
            item(explorerItem::Close, "Close &Explorer", "CLOSEEXPLORER"),
            line(),
            item(explorerItem::Copy, "&Copy\tF2", "COPYFILE"),
            item(explorerItem::Move, "&Move\tShift+F2", "MOVEFILE"),
            item(explorerItem::Rename, "&Rename\tCtrl+F2", "RENAMEFILE"),
            item(explorerItem::SaveAs, "&Save As\tCtrl+S", "SAVEASFILE"),
            item(explorerItem::Properties, "Proper&ties\tCtrl+P", "FILEPROPERTIES"),
            line(),
            item(explorerItem::Remove, "&Remove\tNum Del", "REMOVEFILE"),
            line(),
            item(explorerItem::PreviewThumbnails, "Pre&view Thumbnails\tF7", "PREVIEWFILES"),
            item(explorerItem::PrintThumbnails, "&Print Thumbnails\tShift+F7", "PRINTFILES"),
            item(15075, "Previ&ew Original Image", "PREVIEWORIGINAL"),
            item(15076, "Print &Original Image", "PRINTORIGINAL"),
            item(15077, "Page &Setup", "PAGESETUP"),
            line(),
            item(explorerItem::Find, "&Find\tF6", "FINDIMAGE"),
            item(explorerItem::SlideShow, "S&lide Show", "SLIDESHOW"),
            line(),
            item(15082, "E&xit Application", "EXITAPPLICATION"),
        }),
        popup(15083, "&Edit", "_EDIT", {
            item(explorerItem::EditImage, "&Image", "EDITIMAGE"),
            item(explorerItem::BatchEdit, "Launch &Batch Editor", "BATCHEDIT"),
            item(15086, "Launch &HTML pages Generator", "HTMLGENERATE"),
            line(),
            item(15088, "&Copy Image to Clipboard", "COPYIMAGE2CLIPBOARD"),
            item(15089, "Copy &Thumbnail to Clipboard", "COPYTHUMBNAIL2CLIPBOARD"),
            line(),
            item(15091, "Create Contact &Sheet", "CREATECONTACTSHEET"),
            item(15092, "&Split Image", "SPLITIMAGE"),
            line(),
            item(explorerItem::SelectAll, "Select &All\tCtrl+A", "SELECTALL"),
            item(explorerItem::InvertSelection, "&Invert Selection", "INVERTSELECTION"),
            item(15096, "&Unselect All", "UNSELECTALL"),
        }),
        popup(15097, "F&olders", "_FOLDERS", {
            item(explorerItem::NewFolder, "&New", "NEWFOLDER"),
            item(15099, "R&ename", "RENAMEFOLDER"),
            line(),
            item(15101, "Re&fresh", "REFRESHFOLDERS"),
        }),
        popup(15102, "&View", "_VIEW", {
            popup(15103, "Thumbnails &Size", "VIEW_THUMBNAILS_SIZE", {
                item(explorerItem::SmallThumbnails, "&Small (50 x 50)", "SMALLTHUMBNAILS"),
                item(explorerItem::NormalThumbnails, "&Normal (100 x 100)", "NORMALTHUMBNAILS"),
                item(explorerItem::LargeThumbnails, "&Large (150 x 150)", "LARGETHUMBNAILS"),
                item(explorerItem::UserDefinedThumbnails, "&User Defined", "USERDEFINEDTHUMBNAILS"),
            }),
            item(15108, "Thumbnails S&pacing", "THUMBNAILSSPACING"),
            popup(15109, "Thumbnails &Arrangement", "THUMBNAILSARRANGEMENT", {
                item(explorerItem::ArrangeByName, "By &Name", "ARRANGEBYNAME"),
                item(explorerItem::ArrangeByExtension, "By &Extension", "ARRANGEBYEXTENSION"),
                item(explorerItem::ArrangeBySize, "By &Size", "ARRANGEBYSIZE"),
                item(explorerItem::ArrangeByDate, "By &Date", "ARRANGEBYDATE"),
                line(),
                item(explorerItem::AscendingOrder, "Ascending", "ASCENDINGORDER"),
                item(explorerItem::DescendingOrder, "Descending", "DESCENDINGORDER"),
            }),
            item(explorerItem::ThumbnailsFilter, "Thumbnails &Filter", "THUMBNAILSFILTER"),
            item(explorerItem::RefreshThumbnails, "&Refresh Thumbnails", "REFRESHTHUMBNAILS"),
            line(),
            item(explorerItem::PreviousPage, "&Previous Page\tPage Up", "PREVIOUSPAGE"),
            item(explorerItem::NextPage, "&Next Page\tPage Down", "NEXTPAGE"),
            line(),
            item(explorerItem::FullScreen, "&Full Screen View", "FULLSCREEN"),
        }),
        popup(15124, "&Window", "_WINDOW", {
            item(15125, "&Arrange", "ARRANGEHORIZONTAL"),
            item(15126, "&Cascade", "WINDOWCASCADE"),
            item(15127, "&Tile", "WINDOWTILE"),
            line(),
            item(15129, "&Close All", "CLOSEALL"),
        }),
        popup(15130, "&Help", "_HELP", {
            item(explorerItem::HelpIndex, "&Index\tF1", "HELPINDEX"),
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

// The thirteen menu entries whose text shows a key all have a binding here; Remove has three,
// which makes fifteen rows. Renumbering an id in explorerItem changes menu and keys together, but
// a new key has to be entered in both places.
gui::AcceleratorTable EXPLORERMENU_ACCELERATOR()
{
    // Keys are spelled as Qt writes key sequences, which differs from the menu text in places:
    // "Page Up" there is "PgUp" here. Plain "Del" has no row, so this table binds only the
    // keypad's key to Remove.
    return {"EXPLORERMENU_ACCELERATOR",
            {
                {"F2", explorerItem::Copy},
                {"Shift+F2", explorerItem::Move},
                {"Ctrl+F2", explorerItem::Rename},
                {"Ctrl+S", explorerItem::SaveAs},
                {"Ctrl+P", explorerItem::Properties},
                // The keypad's Del key, as its menu item names it: Del with NumLock off, its
                // decimal sign with NumLock on ("." or, on some layouts, ",").
                {"Num+Del", explorerItem::Remove},
                {"Num+.", explorerItem::Remove},
                {"Num+,", explorerItem::Remove},
                {"F7", explorerItem::PreviewThumbnails},
                {"Shift+F7", explorerItem::PrintThumbnails},
                {"F6", explorerItem::Find},
                {"Ctrl+A", explorerItem::SelectAll},
                {"PgUp", explorerItem::PreviousPage},
                {"PgDown", explorerItem::NextPage},
                {"F1", explorerItem::HelpIndex},
            }};
}

// The order of the rows is the order on the bar, while the first argument of button is the
// picture's place in the strip, counted from 1. Save As is fourth on the bar with image 2, which
// button stores as imageIndex 1.
gui::ToolBarTable explorerToolBar()
{
    gui::ToolBarTable t;
    // The EXRIBBON class declares 15 images, so the image numbers below must stay within 1 to 15.
    // The image size is not set here, unlike in shellToolBar, and keeps what ToolBarTable starts
    // with.
    t.strip = "EXRIBBON";
    // A gap sets nothing but the separator flag, so code that walks the buttons must test that
    // flag before it uses id or imageIndex.
    t.buttons = {
        button(1, explorerItem::Close, "Close Image Explorer"),
        button(3, explorerItem::Copy, "Copy Selected File(s)"),
        button(4, explorerItem::Move, "Move Selected File(s)"),
        button(2, explorerItem::SaveAs, "Save Selected File(s) as ..."),
        button(6, explorerItem::Properties, "File Properties"),
        gap(),
        button(5, explorerItem::Remove, "Remove Selected File(s)"),
        gap(),
        button(7, explorerItem::EditImage, "Edit Image"),
        gap(),
        button(9, explorerItem::PreviewThumbnails, "Preview Images"),
        button(8, explorerItem::PrintThumbnails, "Print Images"),
        button(10, explorerItem::SlideShow, "Slide Show Selected Image(s)"),
        gap(),
        button(11, explorerItem::Find, "Find Image File"),
        button(12, explorerItem::ThumbnailsFilter, "Apply/Remove Filter"),
        button(13, explorerItem::FullScreen, "Show Selected Image in Full Screen Mode"),
    };
    return t;
}

} // namespace menus
