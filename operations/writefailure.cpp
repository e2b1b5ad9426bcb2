#include "operations/writefailure.h"

#include "engine/errortexts.h"
#include "platform/imaging/lasterror.h"
#include "platform/system/lasterror.h"

QString writeFailureMessage(const QString &path)
{
    const int code = sys::lastError();
    const QString reason = code != 0 ? sys::errorText(code) : GETERRORMSG(img::ISGetLastError());
    return QStringLiteral("Unable to write file ") + path + QStringLiteral("\r\nError: ") + reason;
}
