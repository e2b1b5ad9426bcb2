// The archive explorer's commands on the grid's selection: keywords, the original images on
// their medium, the clipboard, removal, spacing, page setup and thumbnail sheets.
#include "archives/archiveexplorer.h"

#include "archives/archivethumbswin.h"
#include "archives/keywordprompts.h"
#include "archives/voltree.h"
#include "editor/editwin.h"
#include "engine/clipboard.h"
#include "explorer/spacingwin.h"
#include "explorer/thumpsreport.h"
#include "foundation/directory.h"
#include "foundation/messages.h"
#include "foundation/pagesetup.h"
#include "foundation/progresswin.h"
#include "foundation/waitwin.h"
#include "platform/gui/shellwindow.h"
#include "platform/gui/uiseam.h"
#include "platform/system/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>

// Hands back the selection as it is. An empty list doubles as the sign to stop: the user has been
// told by then, so callers return without a message of their own.
QStringList ARCHIVEEXPLORER::selectedOrTell(const QString &noneText)
{
    const QStringList paths = grid_->GETSELECTEDFILES();
    if (paths.isEmpty())
        INFOMESSAGE(this, noneText);
    return paths;
}

// Joins a drive root and a stored path with exactly one separator between them. Where the platform
// separates with '/', drive "/media/cd/" and path "\photos\a.jpg" give "/media/cd/photos/a.jpg".
QString ARCHIVEEXPLORER::originalFile(const QString &drive, const QString &path)
{
    // The drive is a volume's root ending with its separator and the stored path begins with one.
    QString root = drive;
    // Trailing separators of either kind go, however many there are. A root of "/" becomes empty
    // here and is restored by the separator that begins the tail.
    while (!root.isEmpty() && (root.endsWith(QLatin1Char('/')) || root.endsWith(QLatin1Char('\\'))))
        root.chop(1);
    QString tail = path;
    tail.replace(QLatin1Char('\\'), QDir::separator());
    if (!tail.startsWith(QDir::separator()))
        tail.prepend(QDir::separator());
    return root + tail;
}

// Merges the words from the dialog into the KEYS array of each selected record. Keywords already
// stored are kept, and all the changes are committed together after the loop.
void ARCHIVEEXPLORER::ADDKEYWORDS()
{
    const QStringList paths = selectedOrTell(QStringLiteral("Select image(s) to add keywords"));
    if (paths.isEmpty())
        return;
    BATCHADDKEYWORDSWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    const QStringList words = dialog.KEYWORDS();
    COLLECTDATAWIN progress(this);
    progress.setCaption(QStringLiteral("Updating thumbnails records ..."));
    progress.PB()->setRange(1, int(paths.size()));
    progress.PB()->setValue(1);
    progress.showWindow();
    bool failed = false;
    for (const QString &path : paths) {
        progress.step();
        // A path without a record under the current medium and label is passed over and does not
        // count as a failure.
        if (!server_->LOCATEREC(media_, label_, path))
            continue;
        rt::Value keys = server_->FIELDGET(QStringLiteral("KEYS"));
        // The merge works on a clone, and a field that holds no array starts from an empty one.
        // With KEYS {"SEA"} and the words "SEA" and "SUN", the result is {"SEA", "SUN"}.
        rt::Value merged = keys.isArray() ? keys.clone() : rt::Value::array();
        bool changed = false;
        for (const QString &word : words) {
            bool present = false;
            // The comparison respects case, so "Sea" is added beside "SEA". It runs over the
            // growing array, so a word entered twice in the dialog is appended once.
            for (qsizetype i = 0; i < merged.size() && !present; ++i)
                present = merged.at(i).isString() && merged.at(i).toString() == word;
            if (!present) {
                merged.append(word);
                changed = true;
            }
        }
        // A record that already had all the words is not written. A failed write is only noted, so
        // the remaining records still get their turn.
        if (changed && !server_->FIELDPUT(QStringLiteral("KEYS"), merged))
            failed = true;
    }
    // Runs even after a failed FIELDPUT, so that the records which did take their keywords are
    // still committed.
    const bool committed = server_->Commit();
    progress.end();
    // Keywords that did not reach the file must not be taken for saved.
    if (failed || !committed)
        ERRORMSG(this, server_->lastError());
}

// Looks for the label among the valid drives and asks again until it is found or the user
// declines. The first matching drive wins when two volumes carry the same label.
QString ARCHIVEEXPLORER::GETDRIVEFROMVOLUME(const QString &label)
{
    for (;;) {
        // The drives are listed anew on each round; otherwise a disk inserted while the message
        // was up would not be noticed.
        const rt::Value drives = GETVALIDDRIVES();
        for (qsizetype i = 0; i < drives.size(); ++i) {
            const QString root = drives.at(i).toString();
            if (labelMatchesStored(GETVOLUMELABEL(root), label))
                return root;
        }
        gui::MessageRequest request;
        request.owner = this;
        request.caption = QStringLiteral("Volume not present");
        request.text = QStringLiteral("Insert disk with label: \n\r") + label + QStringLiteral("\n\r in any drive ...");
        request.icon = gui::MsgIcon::Warning;
        request.buttons = gui::MsgButtons::OkCancel;
        // Any answer but OK ends the loop with an empty string, which callers take as an abort.
        if (gui::messageBox(request) != gui::IdOk)
            return {};
    }
}

// Opens an editor for each selected image, read from its original medium. An empty selection needs
// no return of its own, since the loop then has nothing to do.
void ARCHIVEEXPLORER::VIEWORIGINALIMAGE()
{
    const QStringList paths = selectedOrTell(QStringLiteral("Select image to edit"));
    for (const QString &path : paths) {
        // The drive is looked up for each image, since the medium may have been taken out
        // meanwhile. Giving up ends the whole command, while a missing file skips just that image.
        const QString drive = GETDRIVEFROMVOLUME(label_);
        if (drive.isEmpty()) {
            ERRORMSG(this, QStringLiteral("Procedure aborted"));
            return;
        }
        const QString file = originalFile(drive, path);
        if (!QFileInfo(file).isFile()) {
            ERRORMSG(this, QStringLiteral("File :") + file + QStringLiteral(" does not exist at volume: ") + label_);
            continue;
        }
        showEditor(shell(), file);
    }
}

// Copies the full image, so the medium must be present. The check for several images only warns:
// the command goes on with the first path of the selection.
void ARCHIVEEXPLORER::COPY2CLIPBOARD()
{
    const QStringList paths = selectedOrTell(QStringLiteral("Select an image file to copy to clipboard"));
    if (paths.isEmpty())
        return;
    if (paths.size() > 1)
        WARNINGMSG(this, QStringLiteral(
                             "You select more than one images. Only the first one image will be copied to the clipboard"));
    const QString drive = GETDRIVEFROMVOLUME(label_);
    if (drive.isEmpty()) {
        ERRORMSG(this, QStringLiteral("Procedure aborted"));
        return;
    }
    const QString file = originalFile(drive, paths.first());
    if (QFileInfo(file).isFile())
        COPYRGB2CLIPBOARD(file);
    else
        ERRORMSG(this, QStringLiteral("File :") + file + QStringLiteral(" does not exist at volume: ") + label_);
}

// Takes the picture from the grid instead of the original file, so no medium is asked for.
void ARCHIVEEXPLORER::COPYTHUMBNAIL2CLIPBOARD()
{
    const QStringList paths = selectedOrTell(QStringLiteral("Select an image file to copy to clipboard"));
    if (paths.isEmpty())
        return;
    if (paths.size() > 1)
        WARNINGMSG(this, QStringLiteral("You select more than one images. Only the first one thumbnail will be copied "
                                        "to the clipboard"));
    int width = 0, height = 0;
    const img::RgbImage copy = grid_->DUPLICATERGBTHUMBHANDLE(paths.first(), width, height);
    // Without a thumbnail image the clipboard keeps what it held.
    if (!copy.isNull())
        COPYRGBPTR2CLIPBOARD(copy, width, height);
}

// Deletes archive records, not the image files on the medium. The order matters: delete, commit,
// rebuild the tree from what is left, then reset the grid.
void ARCHIVEEXPLORER::REMOVETHUMBNAILS()
{
    const QStringList paths = selectedOrTell(QStringLiteral("Select thumbnail(s) to remove"));
    if (paths.isEmpty())
        return;
    if (!CONFIRMDELETE(this, QStringLiteral("Selected thumbnail(s) will be removed from the archive.")))
        return;
    // A record that cannot be located is skipped silently. A failed delete is reported and the
    // loop carries on with the next path.
    for (const QString &path : paths)
        if (server_->LOCATEREC(media_, label_, path) && !server_->Delete())
            ERRORMSG(this, QStringLiteral("Fail to delete record"));
    if (!server_->Commit())
        ERRORMSG(this, server_->lastError());
    {
        PLEASEWAITWIN wait(this, QStringLiteral("Rebuilding Archive Tree"));
        rebuildTree();
        wait.end();
    }
    // Selections made during the rebuild were ignored, so the grid still shows the old rows. This
    // resets the current medium, label and folder and refills the grid; it must follow
    // rebuildTree, because NEWPATHSELECTED returns at once while the tree is building.
    NEWPATHSELECTED(QString(), QString(), QString());
}

void ARCHIVEEXPLORER::THUMBNAILSSPACING()
{
    SPACINGWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    // Both distances must be positive or the grid stays as it is. The grid takes the vertical
    // distance first.
    if (dialog.HORSPACING() > 0 && dialog.VERSPACING() > 0)
        grid_->CHANGETHUMBSSPACING(dialog.VERSPACING(), dialog.HORSPACING());
}

void ARCHIVEEXPLORER::PAGESETUP()
{
    OPTIONSWIN dialog(this);
    dialog.showModal();
}

void ARCHIVEEXPLORER::PREVIEWTHUMBS() { PRINTPREVIEW(false); }
void ARCHIVEEXPLORER::PRINTTHUMBS() { PRINTPREVIEW(true); }

// Builds one sheet for preview and print alike; the flag changes the message wording and is passed
// on to the report.
void ARCHIVEEXPLORER::PRINTPREVIEW(bool print)
{
    const QStringList paths = selectedOrTell(QStringLiteral("Select at least one image for ")
                                             + (print ? QStringLiteral("print") : QStringLiteral("preview")));
    if (paths.isEmpty())
        return;
    QStringList captions;
    QList<QByteArray> images;
    for (const QString &path : paths) {
        // A missing record adds neither caption nor image, which keeps the two lists matched by
        // index.
        if (!server_->LOCATEREC(media_, label_, path))
            continue;
        const qsizetype cut = sys::lastSeparator(path);
        captions << path.mid(cut + 1);
        images << server_->fieldGetBytes(QStringLiteral("RGB"));
    }
    // Reached with nothing when none of the selected paths had a record; no empty report is made.
    if (captions.isEmpty())
        return;
    QWidget *owner = shell() ? static_cast<QWidget *>(shell()) : this;
    THUMPSREPORT report(owner, captions, images, print, label_ + QStringLiteral(" ") + folder_, true);
}
