// The editor's page setup and print preview of the picture as edited.
#include "editor/editwin.h"

#include "editor/editreport.h"
#include "foundation/pagesetup.h"
#include "platform/gui/shellwindow.h"

void EDITWIN::PAGESETUP()
{
    OPTIONSWIN dialog(this);
    dialog.showModal();
}

void EDITWIN::PRINTIMAGE()
{
    // Always through the preview, from which the user may print; unsaved edits are printed.
    const EDITREPORT report(shell(), filePath_, false, image_, width_, height_);
}
