#include "batch/htmlwriter.h"

#include "batch/batchrun.h"
#include "batch/htmlescape.h"
#include "batch/navigationlinks.h"
#include "batch/pagejob.h"
#include "batch/virtualpages.h"
#include "engine/imagefiles.h"
#include "foundation/browser.h"
#include "foundation/files.h"
#include "foundation/messages.h"
#include "foundation/valuehelpers.h"
#include "foundation/waitwin.h"
#include "platform/system/safefile.h"

#include <QFileInfo>

using namespace pagejob;
using rt::Value;
using webtext::escapeHtml;

namespace {

const QString crlf = QStringLiteral("\r\n");

QString num(const Value &v)
{
    return QString::number(v.toInt());
}

QString color(const Value &triple)
{
    return HEXCOLOR(triple);
}

// width and height attributes, left out when the header could not be read.
QString sizeAttributes(const QString &width, const QString &height)
{
    QString out;
    if (!width.isEmpty())
        out += QStringLiteral(" width=\"") + width + QLatin1Char('"');
    if (!height.isEmpty())
        out += QStringLiteral(" height=\"") + height + QLatin1Char('"');
    return out;
}

QString commonHead(const Value &job, const QString &title)
{
    QString head = QStringLiteral("<html>") + crlf + QStringLiteral("<head>") + crlf + QStringLiteral("<title>") +
                   escapeHtml(title) + QStringLiteral("</title>") + crlf;
    const QString keywords = METAKEYWORDS(job);
    if (!keywords.isEmpty())
        head += keywords + crlf;
    head += QStringLiteral("<meta name=\"GENERATOR\" content=\"Lumetra 1.0.5\">") + crlf + QStringLiteral("</head>") +
            crlf;
    return head;
}

QString pageName(const Value &pages, long long j)
{
    return pages.at(j - 1).at(vpage::Name).toString();
}

QString tableOpening(const Value &job)
{
    const Value tb = part(job, Table);
    const long long align = tb.at(TbAlign).toInt();
    QString out = QStringLiteral("<div align=\"") +
                  (align == 3 ? QStringLiteral("center") : align == 4 ? QStringLiteral("right") : QStringLiteral("left")) +
                  QStringLiteral("\">") + crlf;
    out += QStringLiteral("<table border=\"") + num(tb.at(TbBorder)) + QStringLiteral("\" cellspacing=\"") +
           num(tb.at(TbSpacing)) + QStringLiteral("\" cellpadding=\"") + num(tb.at(TbPadding)) + QLatin1Char('"');
    const Value width = tb.at(TbWidth);
    if (width.at(0).toBool()) {
        out += QStringLiteral(" width=\"") + num(width.at(1));
        if (width.at(2).toBool())
            out += QLatin1Char('%');
        out += QLatin1Char('"');
    }
    out += QStringLiteral(" bgcolor=\"#") + color(tb.at(TbTableColor)) + QStringLiteral("\" bordercolor=\"") +
           color(tb.at(TbBorderColor)) + QLatin1Char('"');
    if (tb.at(TbBackground).at(0).toBool())
        out += QStringLiteral(" background=\"") + TABLEBACKGROUND(job, true) + QLatin1Char('"');
    return out + QLatin1Char('>') + crlf;
}

QString thumbnailCell(const Value &job, const Value &entry, const QString &cellStart)
{
    const Value thumbs = part(job, Thumbnails);
    const QString imagePage = entry.at(vpage::ImagePage).toString();
    QString cell = cellStart;
    if (!imagePage.isEmpty())
        cell += QStringLiteral("<a href=\"") + THUMBPAGE2ACTUALPAGE(imagePage, job) + QStringLiteral("\">");
    cell += QStringLiteral("<img src=\"") + THUMBPAGE2THUMBIMAGE(entry.at(vpage::Thumb).toString(), job) +
            QLatin1Char('"') +
            sizeAttributes(entry.at(vpage::ThumbWidth).toString(), entry.at(vpage::ThumbHeight).toString()) +
            QStringLiteral(" alt = \"\">");
    if (!imagePage.isEmpty())
        cell += QStringLiteral("</a>");
    if (thumbs.at(TCaptionName).toBool())
        cell += QStringLiteral("<br><small>") + escapeHtml(PUREFILE(entry.at(vpage::Actual).toString())) +
                QStringLiteral("</small>");
    if (thumbs.at(TCaptionSize).toBool())
        cell += QStringLiteral("<br><small>") + escapeHtml(entry.at(vpage::SizeText).toString()) +
                QStringLiteral("</small>");
    if (thumbs.at(TCaptionDims).toBool())
        cell += QStringLiteral("<br><small>") + entry.at(vpage::ActualWidth).toString() + QLatin1Char('x') +
                entry.at(vpage::ActualHeight).toString() + QStringLiteral("</small>");
    return cell + QStringLiteral("</td>") + crlf;
}

QString tableRows(const Value &job, const Value &entries)
{
    const Value tb = part(job, Table);
    const long long cols = std::max(1LL, tb.at(TbCols).toInt());
    const long long rowsSet = std::max(1LL, tb.at(TbRows).toInt());
    const long long n = entries.size();
    const long long rows = n >= rowsSet * cols ? rowsSet : n / cols + (n % cols ? 1 : 0);
    const QString cellStart = QStringLiteral("<td width=\"") + QString::number(100 / cols) +
                              QStringLiteral("%\" align=\"center\" bgcolor=\"#") + color(tb.at(TbCellColor)) +
                              QStringLiteral("\">");
    QString out;
    for (long long r = 1; r <= rows; ++r) {
        out += QStringLiteral("<tr>") + crlf;
        for (long long c = 1; c <= cols; ++c) {
            const long long m = (r - 1) * cols + c;
            out += m <= n ? thumbnailCell(job, entries.at(m - 1), cellStart) : cellStart;
        }
        out += QStringLiteral("</tr>") + crlf;
    }
    return out;
}

} // namespace

QString masterIndexName()
{
    return QStringLiteral("masteridx.htm");
}

QString METAKEYWORDS(const Value &job)
{
    const Value props = part(job, Properties);
    if (props.size() < PropsSize || !props.at(PrKeywords).isArray())
        return {};
    QStringList words;
    for (const Value &word : props.at(PrKeywords).elements())
        words << escapeHtml(word.toString());
    return QStringLiteral("<meta NAME=\"keywords\" CONTENT=\"") + words.join(QLatin1Char(',')) + QStringLiteral("\">");
}

QString HTMLBODYSTART(const Value &job, bool thumbPage)
{
    const Value p = part(job, Properties);
    QString body = QStringLiteral("<body bgcolor=\"#") + color(p.at(PrBackColor)) + QStringLiteral("\" text =\"#") +
                   color(p.at(PrTextColor)) + QStringLiteral("\" link =\"#") + color(p.at(PrLinkColor)) +
                   QStringLiteral("\" vlink=\"#") + color(p.at(PrVisitedColor)) + QStringLiteral("\" alink=\"#") +
                   color(p.at(PrActiveColor)) + QLatin1Char('"');
    if (p.at(PrUseBack).toBool())
        body += QStringLiteral(" background=\"") + supportImageLink(job, thumbPage, p.at(PrBack).toString()) +
                QLatin1Char('"');
    if (p.at(PrUseLeft).toBool())
        body += QStringLiteral(" leftmargin=\"") + num(p.at(PrLeft)) + QLatin1Char('"');
    if (p.at(PrUseTop).toBool())
        body += QStringLiteral(" topmargin=\"") + num(p.at(PrTop)) + QLatin1Char('"');
    return body + QLatin1Char('>');
}

QString HTMLCREATELOGO(const Value &job, bool thumbPage)
{
    const Value p = part(job, Properties);
    if (!p.at(PrUseLogo).toBool())
        return {};
    int w = 0, h = 0, bits = 0;
    QString error;
    const bool known = GETIMAGEDIMS(p.at(PrLogo).toString(), w, h, bits, error);
    QString block = QStringLiteral("<div align=\"center\"><center>") + crlf + crlf +
                    QStringLiteral("<table border=\"0\" cellpadding=\"0\" width=\"100%\">") + crlf +
                    QStringLiteral("  <tr>") + crlf +
                    QStringLiteral("   <td width=\"100%\"><p align=\"center\"><img src=\"") +
                    supportImageLink(job, thumbPage, p.at(PrLogo).toString()) + QLatin1Char('"') +
                    (known ? sizeAttributes(QString::number(w), QString::number(h)) : QString()) +
                    QStringLiteral(" alt=\"") + escapeHtml(p.at(PrTitle).toString()) + QStringLiteral("\"></td>") +
                    crlf;
    block += QStringLiteral("  </tr>") + crlf + QStringLiteral("</table>") + crlf + QStringLiteral("</center></div>") +
             crlf;
    return block;
}

QString TABLEBACKGROUND(const Value &job, bool thumbPage)
{
    return supportImageLink(job, thumbPage, get(job, Table, TbBackground).at(1).toString());
}

QString pageTitle(const Value &job, long long j)
{
    return text(job, Properties, PrTitle) + QStringLiteral(" Page ") + QString::number(j);
}

QString thumbnailPageText(const Value &job, const Value &pages, long long j, const QString &logo)
{
    const QString title = pageTitle(job, j);
    const long long count = pages.size();
    const QString up = flag(job, Navigation, NIndex) ? masterIndexName() : QString();
    const QString previous = j > 1 ? webtext::encodeSegment(pageName(pages, j - 1)) : QString();
    const QString next = j < count ? webtext::encodeSegment(pageName(pages, j + 1)) : QString();

    QString page = commonHead(job, title) + HTMLBODYSTART(job, true) + logo + QStringLiteral("<p align=\"center\">") +
                   escapeHtml(title) + QStringLiteral("</p>") + crlf;
    page += CREATELINKS(job, up, previous, next, true);
    page += QStringLiteral("<p>&nbsp;</p>") + crlf;
    page += tableOpening(job) + tableRows(job, pages.at(j - 1).at(vpage::Entries));
    page += QStringLiteral("</table>") + crlf + QStringLiteral("</div>") + crlf + QStringLiteral("</body>") + crlf +
            QStringLiteral("</html>") + crlf;
    return page;
}

QString imagePageText(const Value &job, const Value &pages, long long j, long long k, const QString &logo)
{
    const Value entries = pages.at(j - 1).at(vpage::Entries);
    const Value entry = entries.at(k - 1);
    const auto neighbour = [&](long long index) {
        return index >= 1 && index <= entries.size()
                   ? webtext::encodeSegment(entries.at(index - 1).at(vpage::ImagePage).toString())
                   : QString();
    };
    QString page = commonHead(job, pageTitle(job, j)) + HTMLBODYSTART(job, false) + logo;
    page += CREATELINKS(job, ACTUALPAGE2THUMBPAGE(pageName(pages, j), job), neighbour(k - 1), neighbour(k + 1), false);
    page += QStringLiteral("<p align=\"center\"><img src=\"") +
            ACTUALPAGE2ACTUALIMAGE(entry.at(vpage::Actual).toString(), job) + QLatin1Char('"') +
            sizeAttributes(entry.at(vpage::ActualWidth).toString(), entry.at(vpage::ActualHeight).toString()) +
            QStringLiteral(" alt=\"\"></p>") + crlf;
    page += QStringLiteral("</body>") + crlf + QStringLiteral("</html>") + crlf;
    return page;
}

QString masterIndexText(const Value &job, const Value &pages, const QString &logo)
{
    QString page = commonHead(job, pageTitle(job, pages.size())) + HTMLBODYSTART(job, true) + logo +
                   QStringLiteral("<p align=\"center\">Index</p>") + crlf;
    page += CREATELINKS(job, {}, {}, {}, true);
    for (const Value &vp : pages.elements()) {
        const QString name = vp.at(vpage::Name).toString();
        page += QStringLiteral("<p align=\"center\"><a href=\"") + webtext::encodeSegment(name) +
                QStringLiteral("\">") + escapeHtml(name) + QStringLiteral("</a></p>");
    }
    page += QStringLiteral("</body>") + crlf + QStringLiteral("</html>") + crlf;
    return page;
}

bool WRITE2FILE(QWidget *owner, const QString &path, const QString &text, const Value &job)
{
    if (QFileInfo::exists(path)) {
        const long long rule = number(job, Pages, POverwrite);
        if (rule == OverwriteRule::Never)
            return false;
        if (rule != OverwriteRule::Always &&
            !CONFIRMDELETE(owner, QStringLiteral("File ") + path + QStringLiteral(" exist and will be overwritten. Proceed ?")))
            return false;
    }
    // Written through a temporary file: a full disk or a read-only page is reported and leaves
    // the old page as it was, never an empty one.
    if (!sys::writeFileSafely(path, text.toUtf8())) {
        ERRORMSG(owner, QStringLiteral("Fail to create html file ") + path);
        return false;
    }
    return true;
}

void CREATEHTMLPAGES(QWidget *owner, const Value &pages, const Value &job, bool launchBrowser)
{
    const QString thumbFolder = thumbPageFolder(job);
    const QString imageFolder = imagePageFolder(job);
    {
        PLEASEWAITWIN wait(owner, QStringLiteral("Creating HTML pages"));
        const QString thumbLogo = HTMLCREATELOGO(job, true);
        const QString imageLogo = HTMLCREATELOGO(job, false);
        for (long long j = 1; j <= pages.size(); ++j) {
            const QString name = pageName(pages, j);
            wait.setNEWMESSAGE(QStringLiteral("Generate: ") + thumbFolder + name);
            WRITE2FILE(owner, thumbFolder + name, thumbnailPageText(job, pages, j, thumbLogo), job);
            const Value entries = pages.at(j - 1).at(vpage::Entries);
            for (long long k = 1; k <= entries.size(); ++k) {
                const QString imagePage = entries.at(k - 1).at(vpage::ImagePage).toString();
                if (imagePage.isEmpty())
                    continue;
                wait.setNEWMESSAGE(QStringLiteral("Generate: ") + imageFolder + imagePage);
                WRITE2FILE(owner, imageFolder + imagePage, imagePageText(job, pages, j, k, imageLogo), job);
            }
        }
        if (flag(job, Navigation, NIndex))
            WRITE2FILE(owner, thumbFolder + masterIndexName(), masterIndexText(job, pages, thumbLogo), job);
        wait.end();
    }
    if (launchBrowser && pages.size() > 0)
        GO2URL(owner, thumbFolder + (flag(job, Navigation, NIndex) ? masterIndexName() : pageName(pages, 1)));
}
