/*
 * Turns an address into a URL and hands it to the desktop, with a separate error message for each
 * failure.
 */
#include "foundation/browser.h"

#include "foundation/messages.h"
#include "platform/system/urlopener.h"

void GO2URL(QWidget *owner, const QString &address)
{
    const QUrl url = sys::urlForAddress(address);
    if (!url.isValid()) {
        ERRORMSG(owner, QStringLiteral("Web page not opened - URL failed"));
        return;
    }
    if (!sys::openUrl(url))
        ERRORMSG(owner, QStringLiteral("Default internet browser not found!"));
}
