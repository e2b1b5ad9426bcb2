// The explorer's file commands on the grid's selection: copy, move, remove, rename, save in
// another format, the clipboard, the editor and the image splitter.
#include "explorer/fileexplorer.h"

#include "editor/editwin.h"
#include "engine/clipboard.h"
#include "engine/imagefiles.h"
#include "engine/jpegoptions.h"
#include "explorer/explorerfiles.h"
#include "explorer/imagethumbswin.h"
#include "foundation/files.h"
#include "foundation/folderselect.h"
#include "foundation/messages.h"
#include "foundation/nameentry.h"
#include "operations/imagesplitwin.h"
#include "platform/gui/dispatch.h"
#include "platform/gui/shellwindow.h"
#include "platform/gui/uiseam.h"
#include "platform/system/fileidentity.h"
#include "platform/system/fileops.h"
#include "platform/system/lasterror.h"

#include <QFileInfo>

#include <cerrno>

namespace {

// A link counts as taken even where the status reports nothing existing behind it, so the callers
// ask before writing to its name.
bool targetExists(const QString &path)
{
    const sys::PathStatus status = sys::pathStatus(path);
    return status.exists || status.isLink;
}

QString overwriteText(const QString &target)
{
    return QStringLiteral("File : ") + target + QStringLiteral(" exist and will be overwritten.");
}

// One row of the save dialog. The pattern is also the key saveFilterIndex compares with, so it
// stays in lower case with its leading "*.".
struct SaveFilter {
    const char *pattern;
    const char *description;
};

// The order of the rows matters: SAVEASFILE appends the filters in this order, and saveFilterIndex
// returns positions in it. The JPEG row is also named there by its fixed number 7, so a row
// inserted before it means changing that number.
const SaveFilter SaveFilters[] = {
    {"*.bmp", "bmp: Windows Bitmap"},      {"*.emf", "emf: Windows enhaced metafile"},
    {"*.pcx", "pcx: Zsoft Paintbrush"},    {"*.gif", "gif: CompuServe GIF"},
    {"*.png", "png: PiNG"},                {"*.tif", "tif: Tagget Image Format"},
    {"*.jpg", "jpg: JPEG Compressed"},     {"*.tga", "tga: Targa True Vision"},
    {"*.wmf", "wmf: Windows Metafile"},
};

// The 1-based filter row of a path's extension; the JPEG row when none matches.
int saveFilterIndex(const QString &path)
{
    const int dot = int(path.lastIndexOf(QLatin1Char('.')));
    if (dot < 0)
        return 7;
    // Lowering the case lets "photo.PNG" become "*.png", which matches the element at index 4 and
    // returns 5. A dot in a folder name does no harm: "pics.v2/photo" gives "*.v2/photo", which
    // matches nothing and falls back to 7.
    const QString pattern = QStringLiteral("*.") + path.mid(dot + 1).toLower();
    for (int i = 0; i < int(std::size(SaveFilters)); ++i)
        if (pattern == QLatin1String(SaveFilters[i].pattern))
            return i + 1;
    return 7;
}

} // namespace

// Serves the commands that work on a single file. With nothing selected it shows noneText and
// returns an empty string, which callers take as the sign to stop without another message. With
// several selected it warns and still goes on with the first.
QString FILEEXPLORER::firstSelected(const QString &noneText, const QString &severalText)
{
    const QStringList files = grid_->GETSELECTEDFILES();
    if (files.isEmpty()) {
        INFOMESSAGE(this, noneText);
        return {};
    }
    if (files.size() > 1)
        WARNINGMSG(this, severalText);
    return files.first();
}

// Handles the files one by one: a declined overwrite or a failed copy skips that file and the loop
// goes on with the next. The thumbnails are not refreshed here, unlike after a move.
void FILEEXPLORER::COPYFILE()
{
    const QStringList files = grid_->GETSELECTEDFILES();
    if (files.isEmpty()) {
        INFOMESSAGE(this, QStringLiteral("Select files to copy"));
        return;
    }
    QString folder;
    if (!SELECTFOLDER(this, QStringLiteral("Select folder to copy selected file(s)"), folder))
        return;
    for (const QString &source : files) {
        const QString target = CHANGEFILEPATH(source, folder);
        if (targetExists(target) && !CONFIRMDELETE(this, overwriteText(target)))
            continue;
        // SDKERRSTRING reports the last error, so it has to be read before another system call can
        // replace it.
        if (!SAFECOPY(source, target))
            ERRMESSAGE(this, QStringLiteral("Unable to copy file ") + source + QStringLiteral(" to ") + target +
                                 SDKERRSTRING());
    }
}

// Takes one of two ways for each file. A free target gets a plain move; a taken one needs a
// confirmation, then a copy over it and the deletion of the source. A refusal or failure affects
// that file alone.
void FILEEXPLORER::MOVEFILE()
{
    const QStringList files = grid_->GETSELECTEDFILES();
    if (files.isEmpty()) {
        INFOMESSAGE(this, QStringLiteral("Select files to move"));
        return;
    }
    QString folder;
    if (!SELECTFOLDER(this, QStringLiteral("Select folder to move selected file(s)"), folder))
        return;
    bool moved = false;
    for (const QString &source : files) {
        const QString target = CHANGEFILEPATH(source, folder);
        if (!targetExists(target)) {
            if (sys::moveFile(source, target))
                moved = true;
            else
                ERRMESSAGE(this, QStringLiteral("Unable to move file ") + source + QStringLiteral(" to ") + folder +
                                     SDKERRSTRING());
            continue;
        }
        if (!CONFIRMDELETE(this, overwriteText(target)))
            continue;
        // SAFECOPY refuses a file onto itself, so moving into its own folder never deletes it.
        if (!SAFECOPY(source, target)) {
            ERRMESSAGE(this, QStringLiteral("Unable to copy file ") + source + QStringLiteral(" to ") + target +
                                 SDKERRSTRING());
            continue;
        }
        // The source goes only after the copy has succeeded. If the deletion fails, the file
        // exists in both places and does not count as moved.
        if (sys::deleteFile(source))
            moved = true;
        else
            ERRMESSAGE(this, QStringLiteral("Unable to delete file ") + source +
                                 QStringLiteral(" from original location ") + SDKERRSTRING());
    }
    // One refresh after the loop covers the whole batch, and it is skipped when no source left its
    // place.
    if (moved)
        REFRESHTHUMBNAILS();
}

// A single confirmation covers the whole selection. A file that cannot be deleted is reported and
// the rest are still tried, so the grid is refreshed even after a partly failed run.
void FILEEXPLORER::REMOVEFILE()
{
    const QStringList files = grid_->GETSELECTEDFILES();
    if (files.isEmpty()) {
        INFOMESSAGE(this, QStringLiteral("Select files to remove"));
        return;
    }
    if (!CONFIRMDELETE(this, QStringLiteral("Selected file(s) will be removed and they cannot be restored later.")))
        return;
    bool removed = false;
    for (const QString &path : files) {
        if (sys::deleteFile(path))
            removed = true;
        else
            ERRMESSAGE(this, QStringLiteral("Unable to delete file ") + path + SDKERRSTRING());
    }
    if (removed)
        REFRESHTHUMBNAILS();
}

// Splits the path into folder and name, lets GETNAME edit the name, and moves the file to the
// joined result. The join adds no separator, so it relies on splitPath leaving one at the end of
// the folder.
void FILEEXPLORER::RENAMEFILE()
{
    const QString path = firstSelected(QStringLiteral("Select a file to rename"),
                                       QStringLiteral("You select more than one images. Only the first will be renamed"));
    QString folder, name;
    if (path.isEmpty() || !explorerfiles::splitPath(path, folder, name))
        return;
    const QString oldName = name;
    // The comparison is case-sensitive: "a.jpg" entered again ends the command quietly, while
    // "A.jpg" goes on to the move.
    if (!GETNAME(this, QStringLiteral("Enter new file name ..."), name) || name == oldName)
        return;
    // The new name stays in the file's folder and never replaces another file.
    bool renamed = false;
    // The name is checked before it is joined to the folder, as a name with a path in it could
    // lead elsewhere. Setting EINVAL gives the shared failure message below a reason to show,
    // since no system call has failed in this case.
    if (!sys::isSingleFolderName(name))
        sys::setLastError(EINVAL);
    else
        renamed = sys::moveFile(path, folder + name);
    if (!renamed) {
        ERRMESSAGE(this, QStringLiteral("Unable to rename file ") + path + SDKERRSTRING());
        return;
    }
    REFRESHTHUMBNAILS();
}

// Collects the destination and leaves the conversion to SAVE2NEWFILE. The chosen filter row is not
// passed on: the extension of the returned path decides the format.
void FILEEXPLORER::SAVEASFILE()
{
    const QString path = firstSelected(
        QStringLiteral("Select at least one file to save in a different format"),
        QStringLiteral("You select more than one image. Only the first one will be saved to a new file. You can use "
                       "batch image editor to convert more than one images to a different format."));
    if (path.isEmpty())
        return;
    gui::FileDialogRequest request;
    request.owner = this;
    request.kind = gui::FileDialogKind::Save;
    request.fileName = path;
    for (const SaveFilter &f : SaveFilters)
        request.filters.append(QLatin1String(f.description) + QStringLiteral(" (") + QLatin1String(f.pattern) +
                               QLatin1Char(')'));
    // The helper counts rows from 1 and the request from 0, so a png source gives 5 and preselects
    // index 4.
    request.filterIndex = saveFilterIndex(path) - 1;
    const QStringList chosen = gui::fileDialog(request);
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    const QString destination = chosen.first();
    if (targetExists(destination) && !CONFIRMDELETE(this, overwriteText(destination)))
        return;
    SAVE2NEWFILE(path, destination);
}

// Settles the format first, so an unsupported extension is refused before the source is decoded.
// The steps after that are decoding, the JPEG options and writing, and each of them can end the
// save with the destination not reported as saved.
void FILEEXPLORER::SAVE2NEWFILE(const QString &source, const QString &destination)
{
    const int format = GUESSFORMATFROMEXTENSION(destination);
    if (format == 0) {
        ERRORMSG(this, QStringLiteral("File extension is not assosiated with a supported graphics format"));
        return;
    }
    int width = 0, height = 0;
    QString error;
    const img::RgbImage image = CREATERGBFROMFILE(source, width, height, error);
    if (image.isNull()) {
        ERRORMSG(this, error);
        return;
    }
    int quality = 0, progressive = 0;
    // Only format 3 asks for the JPEG options, and cancelling that question abandons the save.
    // Other formats pass on quality and progressive as 0.
    if (format == 3 && !GETJPGSAVEOPTIONS(this, quality, progressive))
        return;
    if (!SAVERGB2FILE(image, width, height, destination, format, quality, progressive, 0.0, 256)) {
        ERRORMSG(this, QStringLiteral("An error occured - file not saved"));
        return;
    }
    // The source came from the grid, so a new file in the same folder is one the grid should now
    // show.
    if (INSAMEDIR(source, destination))
        REFRESHTHUMBNAILS();
}

// Ignores case, so "C:\Pics\a.jpg" and "c:\pics\b.png" count as neighbours. A path that cannot be
// split makes the answer false.
bool FILEEXPLORER::INSAMEDIR(const QString &first, const QString &second)
{
    QString folderA, folderB, name;
    if (!explorerfiles::splitPath(first, folderA, name) || !explorerfiles::splitPath(second, folderB, name))
        return false;
    return folderA.toUpper() == folderB.toUpper();
}

void FILEEXPLORER::COPYIMAGE2CLIPBOARD()
{
    const QString path = firstSelected(
        QStringLiteral("Select an image file to copy to clipboard"),
        QStringLiteral("You select more than one images. Only the first one will be copied to the clipboard"));
    if (!path.isEmpty())
        COPYRGB2CLIPBOARD(path);
}

// Takes the thumbnail from the grid rather than decoding the file, which COPYIMAGE2CLIPBOARD
// leaves to the clipboard call. Without a thumbnail for the path, the clipboard is left alone and
// no message appears.
void FILEEXPLORER::COPYTHUMBNAIL2CLIPBOARD()
{
    const QString path = firstSelected(
        QStringLiteral("Select an image file to copy to clipboard"),
        QStringLiteral("You select more than one images. Only the first one thumbnail will be copied to the clipboard"));
    if (path.isEmpty())
        return;
    int width = 0, height = 0;
    const img::RgbImage thumbnail = grid_->DUPLICATERGBTHUMBHANDLE(path, width, height);
    if (!thumbnail.isNull())
        COPYRGBPTR2CLIPBOARD(thumbnail, width, height);
}

// The editor is given the shell, not the explorer, as its first argument.
void FILEEXPLORER::EDITIMAGE()
{
    const QString path = firstSelected(QStringLiteral("Select an image file to edit"),
                                       QStringLiteral("You select more than one images. Only the first will be edited"));
    if (path.isEmpty())
        return;
    showEditor(shell(), path);
}

void FILEEXPLORER::SPLITIMAGE()
{
    const QString path = firstSelected(QStringLiteral("Select an image file to split"),
                                       QStringLiteral("You select more than one images. Only the first will be splited"));
    if (path.isEmpty())
        return;
    SplitRequest request;
    request.path = path;
    // The request has to carry the path before the dialog is built, because the constructor is
    // where the dialog receives it.
    IMAGESPLITWIN dialog(this, request);
    dialog.showModal();
}
