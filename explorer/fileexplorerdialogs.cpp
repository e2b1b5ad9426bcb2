// The explorer's commands that open the dialogs of the thumbnail sizes, spacing, filter, file
// properties, contact sheets, slide show and full-screen view.
#include "explorer/fileexplorer.h"

#include "explorer/customimagedimwin.h"
#include "explorer/defineorderwin.h"
#include "explorer/filepropertieswin.h"
#include "explorer/fullscreenshowwin.h"
#include "explorer/imagethumbswin.h"
#include "explorer/spacingwin.h"
#include "explorer/thumbsfilterwin.h"
#include "foundation/menus/menus.h"
#include "foundation/messages.h"
#include "operations/contactsheet.h"
#include "operations/contactsheetwin.h"

namespace {
// Repeats the group in fileexplorer.cpp, where it is local to that file. A new size item must be
// added to both, or its mark would not be cleared with the others.
const std::vector<int> SizeItems = {menus::explorerItem::SmallThumbnails, menus::explorerItem::NormalThumbnails, menus::explorerItem::LargeThumbnails, menus::explorerItem::UserDefinedThumbnails};
}

void FILEEXPLORER::USERDEFINEDTHUMBNAILS()
{
    CUSTOMIMAGEDIMWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    const int width = dialog.THUMBWIDTH();
    const int height = dialog.THUMBHEIGHT();
    // Both sides must be at least 11 here: 10 x 200 closes the dialog and leaves the grid and the
    // check mark unchanged.
    if (width <= 10 || height <= 10)
        return;
    // The grid takes the height first, then the width.
    grid_->CUSTOMTHUMBNAILSIZE(height, width);
    checkOnly(SizeItems, menus::explorerItem::UserDefinedThumbnails);
}

void FILEEXPLORER::THUMBNAILSSPACING()
{
    SPACINGWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    // A zero or negative spacing changes nothing. The vertical value goes first.
    if (dialog.HORSPACING() > 0 && dialog.VERSPACING() > 0)
        grid_->CHANGETHUMBSSPACING(dialog.VERSPACING(), dialog.HORSPACING());
}

void FILEEXPLORER::THUMBNAILSFILTER()
{
    THUMBSFILTERWIN dialog(this);
    // The dialog opens with the stored criteria, even while the filter is off.
    dialog.setEXTENSIONS(filter_.extensions);
    dialog.setINCLUDEFILES(filter_.include);
    dialog.setEXCLUDEFILES(filter_.exclude);
    dialog.setMODIFIEDAFTER(filter_.modifiedAfter);
    dialog.setMODIFIEDBEFORE(filter_.modifiedBefore);
    const int result = dialog.showModal();
    if (result == 2) {
        // Result 2 only switches the filter off. The criteria stay in filter_ and are offered
        // again next time.
        filter_.on = false;
    } else if (result == 1) {
        filter_.on = true;
        filter_.extensions = dialog.EXTENSIONS();
        filter_.include = dialog.INCLUDEFILES();
        filter_.exclude = dialog.EXCLUDEFILES();
        filter_.modifiedAfter = dialog.MODIFIEDAFTER();
        filter_.modifiedBefore = dialog.MODIFIEDBEFORE();
    } else {
        // Any other result leaves the filter and the grid's selection untouched.
        return;
    }
    // Filters the entries already read, without going to the disk, and resets the selected count.
    showRows();
}

void FILEEXPLORER::FILEPROPERTIES()
{
    const QString path =
        firstSelected(QStringLiteral("Select the file to view properties"),
                      QStringLiteral("You select more than one images. You will view properties only for the first one."));
    // An empty path means nothing was selected and the user has been told. The leading :: reaches
    // the free function, which this method's own name hides.
    if (!path.isEmpty())
        ::FILEPROPERTIES(this, path);
}

void FILEEXPLORER::CREATECONTACTSHEET()
{
    const QStringList files = grid_->GETSELECTEDFILES();
    // Checked before any dialog opens, since a sheet needs two images or more.
    if (files.size() < 2) {
        INFOMESSAGE(this, QStringLiteral("Select at least two files for the contact sheet"));
        return;
    }
    const QStringList ordered = DEFINESEQUENCE(this, files, QStringLiteral("Define images sequence for contact sheets"));
    // At least two files went in, so an empty list can only mean that the user cancelled.
    if (ordered.isEmpty())
        return;
    CONTACTSHEETWIN dialog(this);
    // The sheet is made only after both dialogs were accepted, from the files in the user's order.
    if (dialog.showModal() == 1)
        CONTACTSHEET(ordered, dialog.OPTIONS());
}

void FILEEXPLORER::SLIDESHOW()
{
    const QStringList files = grid_->GETSELECTEDFILES();
    if (files.isEmpty()) {
        INFOMESSAGE(this, QStringLiteral("Select files to slide show"));
        return;
    }
    const QStringList ordered = DEFINESEQUENCE(this, files, QStringLiteral("Define images slide show sequence"));
    // A cancelled sequence starts no show. The :: is needed here too, or the call would look up
    // this method.
    if (!ordered.isEmpty())
        ::SLIDESHOW(this, ordered);
}

void FILEEXPLORER::FULLSCREEN()
{
    const QString path = firstSelected(
        QStringLiteral("Select a file to view in full screen mode"),
        QStringLiteral("You select more than one images. You will see a full screen view only for the first one."));
    // Only the first selected image is shown, and nothing opens when there is none.
    if (!path.isEmpty())
        SHOWFULLSCREEN(this, path);
}
