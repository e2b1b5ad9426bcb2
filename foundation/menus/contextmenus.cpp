/*
 * Builds the four context menus: for folders, for image files, for the thumbnails of an archive
 * and for found images. Each function lists its entries and passes them to contextMenu, which
 * wraps them in a table with a single outer popup. The entries therefore sit one level below the
 * table, not directly in it. No shortcuts appear in the captions, and no accelerator table belongs
 * to these menus here.
 */
#include "foundation/menus/menus.h"
#include "foundation/menus/menubuilding.h"

namespace menus {

using namespace detail;

namespace {

// The entries come by value and are moved into the popup, so items must not be read after that
// line. windowPopupPosition is left at its default, since there is no Window popup to point at.
gui::MenuTable contextMenu(const char *name, int popupId, const char *popupText,
                           std::vector<gui::MenuItem> items)
{
    gui::MenuTable t;
    t.name = QString::fromLatin1(name);
    t.popups = {popup(popupId, popupText, "_X", std::move(items))};
    return t;
}

} // namespace

// The one menu here whose outer popup has an id of its own; the other three pass 0.
gui::MenuTable FOLDERSMENU()
{
    return contextMenu("FOLDERSMENU", 15246, "x", {
        item(foldersItem::NewFolder, "&New folder", "NEWFOLDER"),
        item(foldersItem::RenameFolder, "R&ename folder", "RENAMEFOLDER"),
        line(),
        item(foldersItem::RefreshFolders, "Re&fresh folders", "REFRESHFOLDERS"),
    });
}

// The two entries are popups themselves, so the commands lie one level deeper than in the other
// menus: outer popup, then File or Image, then the command. Only the three selection commands have
// named ids.
gui::MenuTable EXFILESCMENU()
{
    return contextMenu("EXFILESCMENU", 0, "x", {
        popup(15193, "&File", "X_FILE", {
            item(15194, "&Copy", "COPYFILE"),
            item(15195, "&Move", "MOVEFILE"),
            item(15196, "&Rename", "RENAMEFILE"),
            item(15197, "&Save As", "SAVEASFILE"),
            item(15198, "Proper&ties", "FILEPROPERTIES"),
            line(),
            item(15200, "&Remove", "REMOVEFILE"),
            line(),
            item(15202, "Pre&view Thumbnails", "PREVIEWFILES"),
            item(15203, "&Print Thumbnails", "PRINTFILES"),
            item(15204, "&Find", "FINDIMAGE"),
            item(15205, "&Slide Show", "SLIDESHOW"),
            line(),
            item(explorerFilesItem::SelectAll, "Select &All", "SELECTALL"),
            item(explorerFilesItem::UnselectAll, "&Unselect All", "UNSELECTALL"),
            item(explorerFilesItem::InvertSelection, "&Invert Selection", "INVERTSELECTION"),
        }),
        popup(15210, "&Image", "X_IMAGE", {
            item(15211, "&Edit", "EDITIMAGE"),
            item(15212, "Launch &Batch Editor", "BATCHEDIT"),
            item(15213, "Launch &HTML pages Generator", "HTMLGENERATE"),
            line(),
            item(15215, "&Copy Image to Clipboard", "COPYIMAGE2CLIPBOARD"),
            item(15216, "Copy &Thumbnail to Clipboard", "COPYTHUMBNAIL2CLIPBOARD"),
            line(),
            item(15218, "Create Contact &Sheet", "CREATECONTACTSHEET"),
            item(15219, "&Split Image", "SPLITIMAGE"),
            line(),
            item(15221, "&Full Screen", "FULLSCREEN"),
        }),
    });
}

// Offers the commands of the Thumbnails popup in ARCHIVESMENU, in the same order and with the same
// handler names, but under ids of its own. A command added to one of the two does not show up in
// the other. The ids leave out one number at each line, as 781 between 780 and 782.
gui::MenuTable ARCHIVECMENU()
{
    return contextMenu("ARCHIVECMENU", 0, "x", {
        item(778, "&Add images to archive", "ADDGROUPOFIMAGES"),
        item(779, "Image &Info", "EDITDATA"),
        item(780, "Add &keywords to selected thumbnails", "ADDKEYWORDS"),
        line(),
        item(782, "&View/Edit original image", "VIEWORIGINALIMAGE"),
        line(),
        item(784, "&Copy original images to clipboard", "COPY2CLIPBOARD"),
        item(785, "CopyThumbnails to Clipboard", "COPYTHUMBNAIL2CLIPBOARD"),
        line(),
        item(787, "&Remove selected thumbnails from archive", "REMOVETHUMBNAILS"),
        line(),
        item(789, "Pre&view", "PREVIEWTHUMBS"),
        item(790, "&Print", "PRINTTHUMBS"),
        line(),
        item(792, "&Find Image", "FINDIMAGE"),
        line(),
        item(794, "Select &All", "SELECTALL"),
        item(795, "&Invert Selection", "INVERTSELECTION"),
        item(796, "&Unselect  All", "UNSELECTALL"),
    });
}

// The same four handler names also stand in the File popup of EXFILESCMENU, there with bare
// numbers for ids.
gui::MenuTable FINDIMAGECM()
{
    return contextMenu("FINDIMAGECM", 0, "x", {
        item(findImageItem::CopyFile, "&Copy file", "COPYFILE"),
        item(findImageItem::MoveFile, "&Move file", "MOVEFILE"),
        item(findImageItem::FileProperties, "File &Properties", "FILEPROPERTIES"),
        line(),
        item(findImageItem::RemoveFile, "&Remove file", "REMOVEFILE"),
    });
}

} // namespace menus
