// The editor's file commands and its closing.
#include "editor/editwin.h"

#include "editor/editorregistry.h"
#include "editor/floatingwindow.h"
#include "editor/histowin.h"
#include "editor/tbwin.h"
#include "engine/clipboard.h"
#include "engine/imagefiles.h"
#include "engine/jpegoptions.h"
#include "foundation/messages.h"
#include "operations/imagesplitwin.h"
#include "platform/gui/uiseam.h"
#include "platform/system/fileidentity.h"

#include <QCloseEvent>
#include <QFileInfo>

#include <array>

namespace {

const QString saveError = QStringLiteral("An error occured during file saving - file not saved");

struct SaveType {
    const char *pattern;
    const char *description;
};

const std::array<SaveType, 9> &saveTypes()
{
    // The order matters: initialSaveType returns positions in this table, its fallback is a fixed
    // position, and SAVEIMAGEAS adds the dialog filters in the same order. A new entry before
    // "*.jpg" would shift that fallback.
    static const std::array<SaveType, 9> types = {{
        {"*.bmp", "bmp: Windows Bitmap"},
        {"*.emf", "emf: Windows enhaced metafile"},
        {"*.pcx", "pcx: Zsoft Paintbrush"},
        {"*.gif", "gif: CompuServe GIF"},
        {"*.png", "png: PiNG"},
        {"*.tif", "tif: Tagget Image Format"},
        {"*.jpg", "jpg: JPEG Compressed"},
        {"*.tga", "tga: Targa True Vision"},
        {"*.wmf", "wmf: Windows Metafile"},
    }};
    return types;
}

int initialSaveType(const QString &path)
{
    // "Photo.PNG" gives "*.png" and position 4. The whole ending has to match, so "scan.jpeg"
    // matches nothing and takes the fallback, as does a name without a point.
    const int point = path.lastIndexOf(QLatin1Char('.'));
    if (point >= 0) {
        const QString pattern = QStringLiteral("*.") + path.mid(point + 1).toLower();
        for (size_t i = 0; i < saveTypes().size(); ++i)
            if (pattern == QLatin1String(saveTypes()[i].pattern))
                return int(i);
    }
    return 6; // "*.jpg"
}

} // namespace

void EDITWIN::SAVEIMAGE()
{
    int quality = 0;
    int progressive = 0;
    // Only format code 3 asks for JPEG options; the others save with both values at 0. Backing out
    // of the options leaves modified_ as it was, which QUERYCLOSE relies on.
    if (format_ == 3 && !GETJPGSAVEOPTIONS(this, quality, progressive))
        return;
    if (SAVERGB2FILE(image_, width_, height_, filePath_, format_, quality, progressive, 0.0, colorCount_))
        modified_ = false;
    else
        ERRORMSG(this, saveError);
}

void EDITWIN::SAVEIMAGEAS()
{
    gui::FileDialogRequest request;
    request.owner = this;
    request.kind = gui::FileDialogKind::Save;
    request.folder = QFileInfo(filePath_).absolutePath();
    request.fileName = filePath_;
    for (const SaveType &t : saveTypes())
        request.filters.append(QStringLiteral("%1 (%2)").arg(QLatin1String(t.description), QLatin1String(t.pattern)));
    request.filterIndex = initialSaveType(filePath_);
    const QStringList chosen = gui::fileDialog(request);
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    const QString name = chosen.first();
    // The question is asked only when the path already exists, and refusing it ends the command
    // with nothing written.
    if (sys::pathStatus(name).exists
        && !CONFIRMDELETE(this, QStringLiteral("File : ") + name + QStringLiteral(" exist and will be overwritten.")))
        return;
    // The format follows the extension of the chosen name, not the filter selected in the dialog.
    const int format = GUESSFORMATFROMEXTENSION(name);
    int quality = 0;
    int progressive = 0;
    if (format == 3 && !GETJPGSAVEOPTIONS(this, quality, progressive))
        return;
    // The window stays with the file it opened: filePath_, format_ and modified_ are not changed
    // by saving under another name.
    if (!SAVERGB2FILE(image_, width_, height_, name, format, quality, progressive, 0.0, colorCount_))
        ERRORMSG(this, saveError);
}

bool EDITWIN::QUERYCLOSE()
{
    if (!modified_)
        return true;
    gui::MessageRequest request;
    request.owner = this;
    request.caption = QStringLiteral("Warning");
    request.text = QStringLiteral("Image has been modified. Do you want to save the changes ?");
    request.icon = gui::MsgIcon::Question;
    request.buttons = gui::MsgButtons::YesNoCancel;
    switch (gui::messageBox(request)) {
    case gui::IdYes:
        SAVEIMAGE();
        // modified_ is cleared only by a successful save, so a failed save or cancelled JPEG
        // options keep the window open with the changes still in it.
        return !modified_;
    case gui::IdNo:
        return true;
    default:
        return false;
    }
}

void EDITWIN::CLOSE()
{
    if (closed_)
        return;
    // Set before anything is released, so a repeated or nested call returns at once.
    closed_ = true;
    displayable_ = false;
    undo_.clear();
    image_ = img::RgbImage();
    viewCrop_ = img::RgbImage();
    // The shell may have let its registry go already (it is closing): nothing is left to tell.
    if (!editors_)
        return;
    // Entries whose editor is already gone are dropped along with this one, so followFocusList
    // does not meet them.
    editors_->focusList().removeIf([this](const QPointer<EDITWIN> &p) { return p.isNull() || p.data() == this; });

    // leaveHistogramCount stands first so that this editor is taken off the count even when the
    // toggle is off. The shared window is destroyed only if both hold; otherwise it may have to
    // move on to another editor.
    if (editors_->leaveHistogramCount(this) && editors_->histogramsToggle())
        floating::destroyFloating(editors_->histogramWindow());
    else
        followFocusList();
    // editors_ is tested again because the calls above may have ended the registry; the QPointer
    // is null in that case.
    if (editors_ && editors_->leaveToolBarCount(this) && editors_->toolBarToggle())
        floating::destroyFloating(editors_->toolBarWindow());
}

void EDITWIN::closeEvent(QCloseEvent *event)
{
    // A second close (the shell's "Close All" after the user closed the window) asks nothing.
    if (!closed_ && !QUERYCLOSE()) {
        event->ignore();
        return;
    }
    // Reached after a save, a "No" or with nothing to save; the image and the undo entries are
    // released here, before the event is accepted.
    CLOSE();
    event->accept();
}

void EDITWIN::CLOSEEDITOR()
{
    closeWindow();
}

bool EDITWIN::COPY()
{
    // A closed or unloaded editor holds a null image and returns false without touching the
    // clipboard.
    return !image_.isNull() && COPYRGBPTR2CLIPBOARD(image_, width_, height_);
}

void EDITWIN::SPLITIMAGE()
{
    SplitRequest request;
    request.path = filePath_;
    // The request borrows the editor's own image instead of a copy, so image_ must stay in place
    // while the modal dialog runs.
    request.image = &image_;
    request.width = width_;
    request.height = height_;
    IMAGESPLITWIN dialog(this, request);
    dialog.showModal();
}
