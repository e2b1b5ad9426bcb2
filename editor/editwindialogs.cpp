// The editor's image commands that keep the image's size and ask for their values first.
#include "editor/editwin.h"

#include "engine/actions.h"
#include "foundation/lumetrasysserver.h"
#include "foundation/messages.h"
#include "foundation/shellservices.h"
#include "operations/actiondialogs.h"
#include "operations/brightnesscontrastwin.h"
#include "operations/colordepthwin.h"
#include "operations/equalizehistogramwin.h"
#include "operations/replacecolorwin.h"
#include "operations/sharpenwin.h"
#include "operations/storedfilters.h"

namespace {

const QString newBufferMemoryText = QStringLiteral("Unsufficient system memory - operation cannot be completed");
const QString processFailedText = QStringLiteral("An error occured during this process");
const QString filterInformationText = QStringLiteral("An error occured - cannot retrieve filter information");

} // namespace

void EDITWIN::BRIGHTNESSCONTRAST()
{
    BRIGHTNESSCONTRASTWIN dialog(this);
    // Only a result of 1 goes on; any other ends the command before a snapshot is taken, so
    // cancelling leaves the undo list alone.
    if (dialog.showModal() != 1)
        return;
    // The dialog object outlives showModal, so its values can still be read into the command here.
    runAction(Finish::Repaint,
              commandFromDialog(dialog, Action::BrightnessContrast, QStringLiteral("Adjust Brightness/Contrast")));
}

void EDITWIN::HISTEQUALIZE()
{
    EQUALIZEHISTOGRAMWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    runAction(Finish::Repaint, commandFromDialog(dialog, Action::HistogramEqualize, QStringLiteral("Equalize Histogram")));
}

void EDITWIN::REPLACECOLOR()
{
    REPLACECOLORWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    // View lays the window out again after the change, so the scroll bars go back to the start.
    runAction(Finish::View, commandFromDialog(dialog, Action::ReplaceColor, QStringLiteral("Replace Color")));
}

void EDITWIN::blurOrSharpen(bool sharpen)
{
    // One dialog serves both commands: blurring changes only its caption, the action and the undo
    // label.
    SHARPENWIN dialog(this);
    if (!sharpen)
        dialog.setCaption(QStringLiteral("Blur Image"));
    if (dialog.showModal() != 1)
        return;
    runAction(Finish::Repaint,
              commandFromDialog(dialog, sharpen ? Action::Sharpen : Action::Blur,
                                sharpen ? QStringLiteral("Sharpen image") : QStringLiteral("Blur image")),
              {newBufferMemoryText, {}});
}

void EDITWIN::SHARPENIMAGE()
{
    blurOrSharpen(true);
}

void EDITWIN::BLURIMAGE()
{
    blurOrSharpen(false);
}

void EDITWIN::MEDIANCUTIMAGE()
{
    // No dialog here: the command is built without values and runs at once. The empty second text
    // leaves failures other than lack of memory to the action's own message.
    runAction(Finish::Repaint,
              buildCommand(Action::MedianCut, QStringLiteral("Median Cut"), [](const char *) { return rt::Value(); }),
              {newBufferMemoryText, {}});
}

void EDITWIN::CHANGECOLORDEPTH()
{
    COLORDEPTHWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    const int code = dialog.COLORDEPTH();
    // Codes 1 to 4 and 6 reduce the colours. Code 5, for example, fails both tests, so the command
    // ends here with no snapshot and the picture untouched.
    if (!(code >= 1 && code <= 4) && code != 6) {
        // Full colour: nothing to reduce, only the count a GIF save uses goes back to its default.
        colorCount_ = 0;
        return;
    }
    // Both texts are given, so any failure of this command shows one of them and the action's own
    // message is not used.
    runAction(Finish::View, commandFromDialog(dialog, Action::ChangeColorDepth, QStringLiteral("Change Color Depth")),
              {QStringLiteral("Unsufficient system memory for this operation"), processFailedText});
}

void EDITWIN::storedFilter(bool matrix)
{
    // The stored filters come from the system database, so without it there is nothing to choose
    // from and the command stops before any dialog.
    LUMETRASYSSERVER *server = systemDatabase();
    if (!server) {
        ERRORMSG(this, filterInformationText);
        return;
    }
    StoredFilter filter;
    // A false return ends the command silently, with no message and no snapshot.
    if (!chooseStoredFilter(this, matrix, *server, filter))
        return;
    // A record edited by hand or by an older program could hold anything: only values of the
    // filter's layout are applied.
    rt::Value command = storedFilterCommand(matrix, filter);
    if (!commandFitsLayout(command)) {
        ERRORMSG(this, filterInformationText);
        return;
    }
    // The label is set on the finished command and becomes the undo entry's text: a description
    // "Soft" gives "Filter - Soft" for a matrix filter and "Conv. Filter - Soft" otherwise.
    command.set(1, (matrix ? QStringLiteral("Filter - ") : QStringLiteral("Conv. Filter - ")) + filter.description);
    runAction(Finish::Repaint, command, {QStringLiteral("Unsufficient system memory"), {}});
}

// The flag passed on selects the kind of filter offered, the layout its command is built for and
// the prefix of its label.
void EDITWIN::FILTERS()
{
    storedFilter(true);
}

void EDITWIN::USERDEFINEDFILTERS()
{
    storedFilter(false);
}
