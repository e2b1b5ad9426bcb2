/*
 * Builds the HTML table of navigation links and the relative paths by which pages reach each other
 * and their images. The path methods for pages and images look up two folder names in the job and
 * leave the rest to relativeLink; support images get a fixed folder instead. CREATELINKS decides
 * which links show, and linkCell writes each of them as one table cell.
 */
#include "batch/navigationlinks.h"

#include "batch/htmlescape.h"
#include "batch/pagejob.h"
#include "foundation/files.h"

using namespace pagejob;
using rt::Value;

namespace {

const QString crlf = QStringLiteral("\r\n");

QString linkCell(const Value &job, const Value &link, const QString &target, bool thumbPage, bool targetIsUrl)
{
    // Only the home address is still raw text; the other targets arrive as encoded relative links
    // and are used as they are.
    const QString href = targetIsUrl ? webtext::escapeUrl(target) : target;
    const QString text = webtext::escapeHtml(link.at(LText).toString());
    QString cell = QStringLiteral("<td><a href=\"") + href;
    if (link.at(LKind).toInt() == ImageLink) {
        // For an image link the text becomes the alt text, so it is escaped for use inside an
        // attribute as well as in the cell.
        cell += QStringLiteral("\"><img src=\"") + supportImageLink(job, thumbPage, link.at(LImage).toString()) +
                QStringLiteral("\" alt=\"") + text + QStringLiteral("\" border=\"0\"></a>");
    } else {
        cell += QStringLiteral("\">") + text + QStringLiteral("</a>");
    }
    return cell + QStringLiteral("</td>");
}

bool shows(const Value &link)
{
    return link.at(LKind).toInt() != NoLink;
}

} // namespace

// Folders lie at most one level below the base, so a single "../" is enough to climb out. From
// "thumbs" to "images", "a b.htm" becomes "../images/a%20b.htm"; from the base folder it becomes
// "images/a%20b.htm".
QString relativeLink(const QString &from, const QString &to, const QString &name)
{
    const QString file = webtext::encodeSegment(PUREFILE(name));
    // This test comes first so that two empty names, both meaning the base folder, do not reach
    // the next branch and give a link that starts with a slash.
    if (from == to)
        return file;
    if (from.isEmpty())
        return webtext::encodeSegment(to) + QLatin1Char('/') + file;
    if (to.isEmpty())
        return QStringLiteral("../") + file;
    return QStringLiteral("../") + webtext::encodeSegment(to) + QLatin1Char('/') + file;
}

QString THUMBPAGE2ACTUALPAGE(const QString &imagePageName, const Value &job)
{
    return relativeLink(text(job, Pages, PThumbFolder), text(job, Pages, PImageFolder), imagePageName);
}

QString THUMBPAGE2THUMBIMAGE(const QString &thumbnailPath, const Value &job)
{
    return relativeLink(text(job, Pages, PThumbFolder), text(job, Thumbnails, TFolder), thumbnailPath);
}

QString ACTUALPAGE2THUMBPAGE(const QString &thumbPageName, const Value &job)
{
    return relativeLink(text(job, Pages, PImageFolder), text(job, Pages, PThumbFolder), thumbPageName);
}

QString ACTUALPAGE2ACTUALIMAGE(const QString &actualImagePath, const Value &job)
{
    return relativeLink(text(job, Pages, PImageFolder), text(job, FinalImages, FFolder), actualImagePath);
}

QString supportPrefix(const Value &job, bool thumbPage)
{
    const QString folder = text(job, Pages, thumbPage ? PThumbFolder : PImageFolder);
    return folder.isEmpty() ? QStringLiteral("supportim/") : QStringLiteral("../supportim/");
}

QString supportImageLink(const Value &job, bool thumbPage, const QString &imagePath)
{
    return supportPrefix(job, thumbPage) + webtext::encodeSegment(PUREFILE(imagePath));
}

QString CREATELINKS(const Value &job, const QString &up, const QString &previous, const QString &next,
                    bool thumbPage)
{
    const Value home = get(job, Navigation, NHome);
    const Value upLink = get(job, Navigation, NUp);
    const Value prevLink = get(job, Navigation, NPrev);
    const Value nextLink = get(job, Navigation, NNext);
    // Home needs no target from the caller, as its address is in the settings. The other three
    // also need a target, so an empty previous drops that link even when the settings turn it on.
    const bool showHome = shows(home);
    const bool showUp = !up.isEmpty() && shows(upLink);
    const bool showPrev = !previous.isEmpty() && shows(prevLink);
    const bool showNext = !next.isEmpty() && shows(nextLink);
    // Without this return the page would get a table with an empty row.
    if (!showHome && !showUp && !showPrev && !showNext)
        return {};

    QString block = QStringLiteral("<div align=\"center\"><center>") + crlf +
                    QStringLiteral("<table border=\"0\" cellspacing=\"1\">") + crlf + QStringLiteral("<tr>") + crlf;
    if (showHome)
        block += linkCell(job, home, home.at(LUrl).toString(), thumbPage, true);
    if (showUp)
        block += linkCell(job, upLink, up, thumbPage, false);
    if (showPrev)
        block += linkCell(job, prevLink, previous, thumbPage, false);
    if (showNext)
        block += linkCell(job, nextLink, next, thumbPage, false);
    block += QStringLiteral("</tr>") + crlf + QStringLiteral("</table>") + crlf + QStringLiteral("</center></div>") +
             crlf;
    return block;
}
