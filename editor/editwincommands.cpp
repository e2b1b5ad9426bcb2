// The editor's image commands that need no values.
#include "editor/editwin.h"

#include "editor/editorcanvas.h"

#include "engine/actions.h"
#include "engine/applyaction.h"
#include "engine/errortexts.h"
#include "foundation/messages.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/rgbtobgr.h"


void EDITWIN::runInPlace(const QString &label, Finish finish, const std::function<bool(img::RgbImage &)> &work)
{
    // The work runs on a copy, so that a routine failing half-way leaves the picture whole.
    runCommand(label, finish, [&](QString &) {
        // Work given here cannot name a failure text, so a false result ends in runCommand with
        // the imaging error shown.
        img::RgbImage result = image_;
        if (result.isNull() || !work(result))
            return img::RgbImage();
        return result;
    });
}

void EDITWIN::runCommand(const QString &label, Finish finish, const std::function<img::RgbImage(QString &)> &work)
{
    if (image_.isNull())
        return;
    // The snapshot must hold the picture before the work touches it. If it cannot be added, the
    // command is dropped, so no edit goes through without its undo entry.
    if (!ADD2UNDOSTACK(label, width_, height_, image_))
        return;
    // Cleared so that an error read afterwards belongs to this command and not to an earlier one.
    img::ISClearLastError();
    QString failure;
    img::RgbImage result = work(failure);
    if (result.isNull()) {
        if (failure.isEmpty())
            failure = GETERRORMSG(img::ISGetLastError());
        // The picture was not replaced, so the entry just added would undo nothing and is taken
        // back.
        CLEARUNDOLASTENTRY();
        ERRORMSG(this, failure);
        return;
    }
    image_ = std::move(result);
    width_ = image_.width();
    height_ = image_.height();
    stale_ = true;
    // View lays the window out again and returns the bars to 1; Repaint keeps the scroll position.
    if (finish == Finish::View)
        CHANGEVIEW(zoom_.index(), true);
    else
        canvas_->update();
    modified_ = true;
    UPDATEHISTOGRAM();
}

void EDITWIN::runAction(Finish finish, const rt::Value &command, const FailureTexts &texts)
{
    // Slot 0 of a command holds the action number and slot 1 the label for the undo list. An
    // unknown action ends here, before any snapshot.
    const ActionDefinition *action = findAction(command.at(0).toInt());
    if (!action)
        return;
    runCommand(command.at(1).toString(), finish, [&](QString &failure) {
        // An in-place routine works on a copy, so that one failing half-way leaves the picture whole;
        // a new-image routine leaves the picture it is given untouched.
        img::RgbImage copy = action->makesNewImage ? img::RgbImage() : image_;
        img::RgbImage &target = action->makesNewImage ? image_ : copy;
        int width = width_;
        int height = height_;
        int colors = colorCount_;
        ActionResult result = APPLYACTION(target, width, height, colors, command);
        // An unchanged picture takes the same way out as a failure: the null image makes
        // runCommand drop the snapshot and leave modified_ alone.
        if (result.outcome == ActionOutcome::Unchanged || result.failed()) {
            // The caller's text comes first, then the action's own; if both are empty, runCommand
            // falls back to the imaging error.
            const QString &own = img::ISGetLastError() == img::IS_ERR_OUTOFMEMORY ? texts.memory : texts.other;
            failure = own.isEmpty() ? result.error : own;
            return img::RgbImage();
        }
        // The colour count is taken over only on success. The local width and height are not,
        // because runCommand reads the size from the returned picture.
        colorCount_ = colors;
        return result.replaced() ? std::move(result.image) : std::move(copy);
    });
}

void EDITWIN::runPlainAction(long long action, const QString &label, Finish finish)
{
    // The action has no values to ask for, so the lambda answers every request with an empty
    // value.
    runAction(finish, buildCommand(action, label, [](const char *) { return rt::Value(); }));
}

void EDITWIN::INVERTCOLORS()
{
    runPlainAction(Action::InvertColors, QStringLiteral("Invert Colors"), Finish::Repaint);
}

void EDITWIN::INVERTRED()
{
    runPlainAction(Action::InvertRed, QStringLiteral("Invert Red Color"), Finish::Repaint);
}

void EDITWIN::INVERTGREEN()
{
    runPlainAction(Action::InvertGreen, QStringLiteral("Invert Green Color"), Finish::Repaint);
}

void EDITWIN::INVERTBLUE()
{
    runPlainAction(Action::InvertBlue, QStringLiteral("Invert Blue Color"), Finish::Repaint);
}

void EDITWIN::GRAYSCALE()
{
    runPlainAction(Action::GrayScale, QStringLiteral("Convert to Gray Scale"), Finish::Repaint);
}

void EDITWIN::VERTICALFLIP()
{
    runPlainAction(Action::Flip, QStringLiteral("Flip "), Finish::View);
}

void EDITWIN::HORIZONTALFLIP()
{
    runPlainAction(Action::Mirror, QStringLiteral("Mirroring"), Finish::View);
}

void EDITWIN::SWAPREDBLUE()
{
    // This runs an imaging routine directly instead of an action command, so it goes through
    // runInPlace.
    runInPlace(QStringLiteral("Swap red and blue"), Finish::View,
               [](img::RgbImage &image) { return img::ISRGBToBGR(image); });
}
