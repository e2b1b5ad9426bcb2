/*
 * Builds the menu bar, the keyboard shortcuts and the tool bar for working with an archive of
 * thumbnails. The three functions only fill in tables and return them; what ties the tables
 * together is the archivesItem id, which stands for the same command in each. A shortcut is
 * written twice, as the text after the tab in a menu caption and as a key in the accelerator
 * table, so a change to one needs the same change in the other.
 */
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
    // Counted from zero: File is 0, Thumbnails 1, View 2 and Window 3. A popup put in before
    // Window, or taken out, has to change this number too.
    t.windowPopupPosition = 3;
    // Each command that the accelerators or the tool bar refer to has a named id; an item with a
    // bare number is used in this menu alone among the three tables. The popup letters F, T, I, W
    // and H have to stay clear of X, K and V, which the accelerators bind together with Alt.
    t.popups = {
        popup(28558, "&File", "_FILE", {
            item(archivesItem::CloseArchive, "Close &Archive", "CLOSEARCHIVE"),
            line(),
            item(28561, "Page &Setup", "PAGESETUP"),
            line(),
            item(archivesItem::Exit, "E&xit Application\tAlt+X", "EXITAPPLICATION"),
        }),
        popup(28564, "&Thumbnails", "_THUMBNAILS", {
            item(archivesItem::AddImages, "&Add images to archive", "ADDGROUPOFIMAGES"),
            item(archivesItem::ImageInfo, "Image &Info", "EDITDATA"),
            item(archivesItem::AddKeywords, "Add &keywords to selected thumbnails\tAlt+K", "ADDKEYWORDS"),
            line(),
            item(archivesItem::ViewOriginal, "&View/Edit original image\tAlt+V", "VIEWORIGINALIMAGE"),
            line(),
            item(archivesItem::CopyOriginal, "&Copy original image to clipboard\tCtrl+C", "COPY2CLIPBOARD"),
            item(archivesItem::CopyThumbnail, "&Copy thumbnail to clipboard\tCtrl+T", "COPYTHUMBNAIL2CLIPBOARD"),
            line(),
            item(archivesItem::RemoveThumbnails, "&Remove selected thumbnails from archive", "REMOVETHUMBNAILS"),
            line(),
            item(archivesItem::Preview, "Pre&view", "PREVIEWTHUMBS"),
            item(archivesItem::Print, "&Print", "PRINTTHUMBS"),
            line(),
            item(archivesItem::FindImage, "&Find Image\tF6", "FINDIMAGE"),
            line(),
            item(archivesItem::SelectAll, "Select &All\tCtrl+A", "SELECTALL"),
            item(28582, "&Invert Selection", "INVERTSELECTION"),
            item(28583, "&Unselect All", "UNSELECTALL"),
        }),
        popup(28584, "V&iew", "_VIEW", {
            item(28585, "Thumbnails S&pacing", "THUMBNAILSSPACING"),
            line(),
            item(archivesItem::PreviousPage, "&Previous Page\tPage Up", "PREVIOUSPAGE"),
            item(archivesItem::NextPage, "&Next Page\tPage Down", "NEXTPAGE"),
        }),
        popup(28589, "&Window", "_WINDOW", {
            item(28590, "&Arrange", "ARRANGEHORIZONTAL"),
            item(28591, "&Cascade", "WINDOWCASCADE"),
            item(archivesItem::WindowTile, "WindowTile", "WINDOWTILE"),
            line(),
            item(archivesItem::CloseAll, "CloseAll", "CLOSEALL"),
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

// Nine keys, one for each menu caption with a shortcut after its tab. Page Up and Page Down are
// spelled "PgUp" and "PgDown" here, the names Qt gives these keys, while the captions show them in
// full.
gui::AcceleratorTable ARCHIVESMENU_ACCELERATOR()
{
    return {"ARCHIVESMENU_ACCELERATOR",
            {
                {"Alt+X", archivesItem::Exit},
                {"Alt+K", archivesItem::AddKeywords},
                {"Alt+V", archivesItem::ViewOriginal},
                {"Ctrl+C", archivesItem::CopyOriginal},
                {"Ctrl+T", archivesItem::CopyThumbnail},
                {"F6", archivesItem::FindImage},
                {"Ctrl+A", archivesItem::SelectAll},
                {"PgUp", archivesItem::PreviousPage},
                {"PgDown", archivesItem::NextPage},
            }};
}

// The gaps group the buttons as the lines do in the menus. The first number of a button does not
// follow its place in the row (1, 14, 15, 7 and so on), so it has to move along with its button
// when the row is rearranged.
gui::ToolBarTable archivesToolBar()
{
    gui::ToolBarTable t;
    t.strip = "EXRIBBON";
    t.buttons = {
        button(1, archivesItem::CloseArchive, "Close archive"),
        gap(),
        button(14, archivesItem::AddImages, "Add a group of images to archive"),
        button(15, archivesItem::ImageInfo, "Edit selected thumbnail info"),
        gap(),
        button(7, archivesItem::ViewOriginal, "View/Edit original image"),
        gap(),
        button(5, archivesItem::RemoveThumbnails, "Remove selected thumbnails from archive"),
        gap(),
        button(9, archivesItem::Preview, "Preview selected thumbnails"),
        button(8, archivesItem::Print, "Print selected thumbnails"),
        gap(),
        button(11, archivesItem::FindImage, "Find an image"),
    };
    return t;
}

} // namespace menus
