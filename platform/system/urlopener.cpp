/*
 * Turns typed text into a URL and passes URLs to a replaceable opener, or to QDesktopServices when
 * none is set. The two steps are separate: urlForAddress() opens nothing, and openUrl() turns down
 * the invalid URL that empty text produces before either opener sees it.
 */
#include "platform/system/urlopener.h"

#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>

namespace sys {

namespace {
std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> theOpener;
    return theOpener;
}

bool looksLikePath(const QString &text)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    return QDir::isAbsolutePath(text) || drive.match(text).hasMatch() || text.startsWith(QLatin1String("\\\\"));
}
} // namespace

QUrl urlForAddress(const QString &address)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return {};
    if (looksLikePath(text))
        return QUrl::fromLocalFile(QDir::fromNativeSeparators(text));
    // At least two characters must precede the colon, so a lone drive letter, as in "C:notes.txt",
    // is not taken for a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(text).hasMatch())
        return QUrl(text, QUrl::TolerantMode);
    // "www.example.com" and the like: what the user would type into a browser.
    return QUrl::fromUserInput(text);
}

bool openUrl(const QUrl &url)
{
    if (!url.isValid())
        return false;
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

void setUrlOpener(std::function<bool(const QUrl &)> newOpener)
{
    opener() = std::move(newOpener);
}

} // namespace sys
