/*
 * Both error sources are read when the text is built, so ask for it before another call can change
 * them.
 */
#include "operations/writefailure.h"

#include "engine/errortexts.h"
#include "platform/imaging/lasterror.h"
#include "platform/system/lasterror.h"

QString writeFailureReason()
{
    const int code = sys::lastError();
    return code != 0 ? sys::errorText(code) : GETERRORMSG(img::ISGetLastError());
}

QString writeFailureMessage(const QString &path)
{
    return QStringLiteral("Unable to write file ") + path + QStringLiteral("\r\nError: ") + writeFailureReason();
}
