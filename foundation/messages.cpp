/*
 * Puts up the program's standard message boxes and words the last system error. The box functions
 * differ only in caption, icon, buttons and in what they make of the result; they all go through
 * show, which packs a request for gui::messageBox.
 */
#include "foundation/messages.h"

#include "platform/gui/uiseam.h"
#include "platform/system/lasterror.h"

namespace {

int show(QWidget *owner, const QString &caption, const QString &text, gui::MsgIcon icon,
         gui::MsgButtons buttons)
{
    gui::MessageRequest request;
    request.owner = owner;
    request.caption = caption;
    request.text = text;
    request.icon = icon;
    request.buttons = buttons;
    return gui::messageBox(request);
}

} // namespace

int ERRORMSG(QWidget *owner, const QString &text)
{
    return show(owner, QStringLiteral("Error"), text, gui::MsgIcon::Error, gui::MsgButtons::Ok);
}

int WARNINGMSG(QWidget *owner, const QString &text)
{
    return show(owner, QStringLiteral("Warning"), text, gui::MsgIcon::Information, gui::MsgButtons::Ok);
}

// Only IdYes counts as consent; every other result means do not delete.
bool CONFIRMDELETE(QWidget *owner, const QString &text)
{
    return show(owner, QStringLiteral("Warning!"), text, gui::MsgIcon::Warning, gui::MsgButtons::YesNo)
        == gui::IdYes;
}

bool INFOMESSAGE(QWidget *owner, const QString &text)
{
    show(owner, QStringLiteral("Info"), text, gui::MsgIcon::Information, gui::MsgButtons::Ok);
    return true;
}

bool ERRMESSAGE(QWidget *owner, const QString &text)
{
    show(owner, QStringLiteral("Info"), text, gui::MsgIcon::Error, gui::MsgButtons::Ok);
    return true;
}

QString SDKERRSTRING()
{
    // The code is fetched before any text is built, because later system calls may replace it. For
    // the same reason, call this right after the failure.
    const int code = sys::lastError();
    return QStringLiteral("\r\nError: ") + sys::errorText(code);
}
