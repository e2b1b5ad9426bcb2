// The explorer's find, page setup and printing commands: thumbnail sheets of the selection and
// whole images.
#include "explorer/fileexplorer.h"

#include "explorer/defineorderwin.h"
#include "explorer/findimagewin.h"
#include "explorer/imagereport.h"
#include "explorer/imagethumbswin.h"
#include "explorer/thumpsreport.h"
#include "foundation/messages.h"
#include "foundation/pagesetup.h"
#include "platform/gui/dispatch.h"
#include "platform/gui/shellwindow.h"

void FILEEXPLORER::FINDIMAGE()
{
    FINDIMAGEWIN dialog(this);
    dialog.showModal();
}

void FILEEXPLORER::PAGESETUP()
{
    OPTIONSWIN dialog(this);
    dialog.showModal();
}

// Each pair of commands shares one routine; the flag picks printing over preview and also the
// wording of the messages.
void FILEEXPLORER::PREVIEWFILES() { PRINTPREVIEW(false); }
void FILEEXPLORER::PRINTFILES() { PRINTPREVIEW(true); }
void FILEEXPLORER::PREVIEWORIGINAL() { PRINTPREVIEWORIGINAL(false); }
void FILEEXPLORER::PRINTORIGINAL() { PRINTPREVIEWORIGINAL(true); }

// Works on the whole selection: the user puts the files in order first, and the report is built
// from that ordered list instead of the grid's own order.
void FILEEXPLORER::PRINTPREVIEW(bool print)
{
    const QStringList files = grid_->GETSELECTEDFILES();
    if (files.isEmpty()) {
        INFOMESSAGE(this, QStringLiteral("Select at least one file for ") +
                              (print ? QStringLiteral("print") : QStringLiteral("preview")));
        return;
    }
    const QStringList ordered =
        DEFINESEQUENCE(this, files, print ? QStringLiteral("Define images print sequence")
                                          : QStringLiteral("Define images preview sequence"));
    // An empty sequence ends the command, so no report is built.
    if (ordered.isEmpty())
        return;
    // Building the object is all that is done with the report here. The cast gives both arms of
    // the conditional the type QWidget *, with the explorer standing in as owner when there is no
    // shell.
    THUMPSREPORT report(shell() ? static_cast<QWidget *>(shell()) : this, ordered, ordered, print, currentDir_);
}

// Prints or previews one image, so a larger selection is cut down to its first file with a
// warning.
void FILEEXPLORER::PRINTPREVIEWORIGINAL(bool print)
{
    const QString path =
        firstSelected(QStringLiteral("Select a file for ") + (print ? QStringLiteral("print") : QStringLiteral("preview")),
                      QStringLiteral("You select more than one images. Only the first one will be ") +
                          (print ? QStringLiteral("printed") : QStringLiteral("previewed")));
    if (path.isEmpty())
        return;
    IMAGEREPORT report(shell() ? static_cast<QWidget *>(shell()) : this, path, print);
}
