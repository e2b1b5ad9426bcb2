// The editor's commands that put a text or another picture on the image or change its geometry.
#include "editor/editwin.h"

#include "engine/actions.h"
#include "foundation/messages.h"
#include "operations/actiondialogs.h"
#include "operations/buttonizewin.h"
#include "operations/buttonizewin_1.h"
#include "operations/defineborderwin.h"
#include "operations/overlayimagewin.h"
#include "operations/overlaytextwin.h"
#include "operations/resizewin.h"
#include "operations/rotatewin.h"
#include "platform/runtime/numbers.h"

#include <QLocale>

#include <algorithm>

namespace {

const QString processFailedText = QStringLiteral("An error occured during this process");
const QString tooSmallForFrameText =
    QStringLiteral("The image is too small for this frame: it needs at least 2 x 2 pixels");

} // namespace

// Each command here follows one path: a modal dialog, then, only on result 1, a command built from
// the dialog and handed to runAction. Any other result leaves the image as it is.
void EDITWIN::OVERLAYTEXT()
{
    OVERLAYTEXTWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    runAction(Finish::Repaint, commandFromDialog(dialog, Action::OverlayText, QStringLiteral("Overlay Text")),
              {QStringLiteral("Unsufficient system memory - operation cannot be completed"), {}});
}

void EDITWIN::OVERLAYIMAGE()
{
    OVERLAYIMAGEWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    // A file that cannot be loaded shows the load's own text, which is the imaging error.
    runAction(Finish::Repaint, commandFromDialog(dialog, Action::OverlayImage, QStringLiteral("Overlay Image")));
}

void EDITWIN::ROTATEIMAGE()
{
    ROTATEWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    // Only the undo label gets the local decimal sign: where the plain text is 12.5, a locale with
    // a decimal comma gives "Rotate 12,5". The command itself is built from the dialog.
    const QString number = rt::plainNumberText(dialog.ANGLE()).replace(QLatin1Char('.'), QLocale().decimalPoint());
    // Rotate, resize and border can give the picture new dimensions and end with Finish::View; the
    // overlays and frames end with Finish::Repaint.
    runAction(Finish::View, commandFromDialog(dialog, Action::Rotate, QStringLiteral("Rotate ") + number));
}

void EDITWIN::RESIZEIMAGE()
{
    // The dialog is given the current size as an array, width first and height second.
    RESIZEWIN dialog(this, rt::Value::array({rt::Value(width_), rt::Value(height_)}));
    if (dialog.showModal() != 1)
        return;
    runAction(Finish::View, commandFromDialog(dialog, Action::Resize, QStringLiteral("Resize")),
              {QStringLiteral("Unsufficient system memory for this operation"), processFailedText});
}

void EDITWIN::ADDBORDER2IMAGE()
{
    DEFINEBORDERWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    runAction(Finish::View, commandFromDialog(dialog, Action::AddBorder, QStringLiteral("Add Border")),
              {processFailedText, processFailedText});
}

// The shared last step of BUTTONIZEIMAGE and FRAMEGLASS, called once their dialog has been
// accepted. The dialog must still exist here, since the command is built from it.
void EDITWIN::frame(gui::Dialog &dialog, long long action, const QString &label, int size)
{
    // A size of zero or less ends the command without a message, and this is tested before the
    // image size.
    if (size <= 0)
        return;
    // Any width is held at half the smaller side; below two pixels there is no room for one ring.
    if (std::min(width_, height_) < 2) {
        // The smaller side decides: a 500 x 1 image is refused, while 2 x 2 passes.
        ERRORMSG(this, tooSmallForFrameText);
        return;
    }
    runAction(Finish::Repaint, commandFromDialog(dialog, action, label), {processFailedText, processFailedText});
}

void EDITWIN::BUTTONIZEIMAGE()
{
    BUTTONIZEWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    // The size is passed apart from the dialog because frame() takes a plain gui::Dialog, which
    // serves both frame dialogs.
    frame(dialog, Action::Buttonize, QStringLiteral("Buttonize"), dialog.THESIZE());
}

void EDITWIN::FRAMEGLASS()
{
    BUTTONIZEWIN_1 dialog(this);
    dialog.setCaption(QStringLiteral("Apply Glass Frame"));
    if (dialog.showModal() != 1)
        return;
    frame(dialog, Action::GlassFrame, QStringLiteral("Glass Frame"), dialog.THESIZE());
}
