/*
 * Turns the virtual pages of a job into HTML text and writes them to disk: thumbnail pages with a
 * table, one page for each actual image, and an optional master index. pageFiles lists the target
 * paths, each with a function that makes its text on demand, and PageRun goes through that list
 * one page at a time. Whether an old page may be replaced is decided on the window thread, while
 * the text is made and saved on a worker. Page and entry numbers (j, k) count from 1, the arrays
 * behind them from 0.
 */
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
#include "platform/runtime/jobrunner.h"
#include "platform/system/fileidentity.h"
#include "platform/system/lasterror.h"
#include "platform/system/safefile.h"

#include <QPointer>

#include <cstdint>

using namespace pagejob;
using rt::Value;
using webtext::escapeHtml;

namespace {

const QString crlf = QStringLiteral("\r\n");

// Going through an integer means the attribute can hold nothing but digits and a sign, whatever
// the setting contains.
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

// Takes the title unescaped and escapes it here, so a caller must not do it beforehand or "&"
// would show as "&amp;" in the title bar. Without keywords the meta line is left out altogether.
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

// Leaves both the div and the table open; thumbnailPageText closes them after the rows.
QString tableOpening(const Value &job)
{
    const Value tb = part(job, Table);
    const long long align = tb.at(TbAlign).toInt();
    // Code 3 is centre and 4 is right; any other value falls back to left.
    QString out = QStringLiteral("<div align=\"") +
                  (align == 3 ? QStringLiteral("center") : align == 4 ? QStringLiteral("right") : QStringLiteral("left")) +
                  QStringLiteral("\">") + crlf;
    out += QStringLiteral("<table border=\"") + num(tb.at(TbBorder)) + QStringLiteral("\" cellspacing=\"") +
           num(tb.at(TbSpacing)) + QStringLiteral("\" cellpadding=\"") + num(tb.at(TbPadding)) + QLatin1Char('"');
    const Value width = tb.at(TbWidth);
    // The width setting has three parts: use it, the number, and whether it is a percentage.
    // {true, 80, true} gives width="80%", {true, 600, false} gives width="600", and a false first
    // part leaves the attribute out.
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

// An entry gets an image page only when its actual image was written.
bool hasImagePage(const Value &entry)
{
    return !entry.at(vpage::ImagePage).toString().isEmpty() && !entry.at(vpage::NoActual).toBool();
}

// A cell whose thumbnail was not written shows the source's name in place of the picture, so
// the table keeps its order and no page points at a file that is not there.
QString nameOnlyCell(const Value &job, const Value &entry, const QString &cellStart)
{
    const QString name = escapeHtml(PUREFILE(entry.at(vpage::Source).toString()));
    if (!hasImagePage(entry))
        return cellStart + QStringLiteral("<small>") + name + QStringLiteral("</small></td>") + crlf;
    return cellStart + QStringLiteral("<a href=\"") +
           THUMBPAGE2ACTUALPAGE(entry.at(vpage::ImagePage).toString(), job) + QStringLiteral("\"><small>") + name +
           QStringLiteral("</small></a></td>") + crlf;
}

// Builds one complete cell: picture, optional link, then the captions that are switched on, each
// on its own line. The link depends on hasImagePage, the same test pageFiles uses to decide which
// image pages to write, so the two must stay in step or links would lead nowhere.
QString thumbnailCell(const Value &job, const Value &entry, const QString &cellStart)
{
    if (entry.at(vpage::NoThumb).toBool())
        return nameOnlyCell(job, entry, cellStart);
    const Value thumbs = part(job, Thumbnails);
    const bool linked = hasImagePage(entry);
    QString cell = cellStart;
    if (linked)
        cell += QStringLiteral("<a href=\"") + THUMBPAGE2ACTUALPAGE(entry.at(vpage::ImagePage).toString(), job) +
                QStringLiteral("\">");
    cell += QStringLiteral("<img src=\"") + THUMBPAGE2THUMBIMAGE(entry.at(vpage::Thumb).toString(), job) +
            QLatin1Char('"') +
            sizeAttributes(entry.at(vpage::ThumbWidth).toString(), entry.at(vpage::ThumbHeight).toString()) +
            QStringLiteral(" alt = \"\">");
    if (linked)
        cell += QStringLiteral("</a>");
    // The caption shows the name of the actual image, which may differ from the source; only the
    // cell without a picture uses the source's name.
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

// Lays the entries out row by row, at most TbRows times TbCols of them. Entries beyond that number
// would not appear, so the virtual pages have to be cut to the same size beforehand.
QString tableRows(const Value &job, const Value &entries)
{
    const Value tb = part(job, Table);
    // At least one column and one row, which also keeps the divisions below from dividing by zero.
    const long long cols = std::max(1LL, tb.at(TbCols).toInt());
    const long long rowsSet = std::max(1LL, tb.at(TbRows).toInt());
    const long long n = entries.size();
    // A page that is not full gets only the rows it needs. With 4 columns, 3 rows and 10 entries,
    // 10 is less than 12, so the count is 10 / 4 = 2 plus 1 for the remainder, 3 rows; with 5
    // entries it is 2, and with none 0.
    const long long rows = n >= rowsSet * cols ? rowsSet : n / cols + (n % cols ? 1 : 0);
    // The percentage is rounded down: 4 columns give 25% each, 3 columns give 33%.
    const QString cellStart = QStringLiteral("<td width=\"") + QString::number(100 / cols) +
                              QStringLiteral("%\" align=\"center\" bgcolor=\"#") + color(tb.at(TbCellColor)) +
                              QStringLiteral("\">");
    QString out;
    for (long long r = 1; r <= rows; ++r) {
        out += QStringLiteral("<tr>") + crlf;
        for (long long c = 1; c <= cols; ++c) {
            // The running number of the cell, from 1: with 4 columns, row 3 and column 2 give 2 *
            // 4 + 2 = 10. In a last row that is not full, numbers above n get a cell with no
            // content, so the row keeps its column count.
            const long long m = (r - 1) * cols + c;
            out += m <= n ? thumbnailCell(job, entries.at(m - 1), cellStart) : cellStart;
        }
        out += QStringLiteral("</tr>") + crlf;
    }
    return out;
}

// The source files whose thumbnail or actual image the runs did not write, in source order.
QStringList filesLeftOut(const Value &pages)
{
    // An entry that lacks both its thumbnail and its actual image is still listed once, since the
    // two flags are tested together.
    QStringList sources;
    for (const Value &page : pages.elements())
        for (const Value &entry : page.at(vpage::Entries).elements())
            if (entry.at(vpage::NoThumb).toBool() || entry.at(vpage::NoActual).toBool())
                sources << entry.at(vpage::Source).toString();
    return sources;
}

} // namespace

QString masterIndexName()
{
    return QStringLiteral("masteridx.htm");
}

QString METAKEYWORDS(const Value &job)
{
    const Value props = part(job, Properties);
    // A properties record shorter than PropsSize, or one whose keyword entry is not a list, counts
    // as having no keywords.
    if (props.size() < PropsSize || !props.at(PrKeywords).isArray())
        return {};
    // Each word is escaped by itself before joining, so the words "sea" and "a&b" become
    // CONTENT="sea,a&amp;b".
    QStringList words;
    for (const Value &word : props.at(PrKeywords).elements())
        words << escapeHtml(word.toString());
    return QStringLiteral("<meta NAME=\"keywords\" CONTENT=\"") + words.join(QLatin1Char(',')) + QStringLiteral("\">");
}

// thumbPage says which kind of page the link to the background image is for: true for thumbnail
// pages and the master index, which share a folder, false for image pages. The margins and the
// background are written only when their switch is on, which otherwise leaves them to the browser.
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

// Gives an empty string when no logo is used, so callers can add the result without asking. It
// reads the image's dimensions from the file, which is why pageFiles calls it once for each kind
// of page and passes the text on.
QString HTMLCREATELOGO(const Value &job, bool thumbPage)
{
    const Value p = part(job, Properties);
    if (!p.at(PrUseLogo).toBool())
        return {};
    int w = 0, h = 0, bits = 0;
    QString error;
    // If the dimensions cannot be read, the logo is still linked, only without width and height,
    // and the browser uses the picture's own size.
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

// The only caller here passes true, because the table appears on thumbnail pages alone.
QString TABLEBACKGROUND(const Value &job, bool thumbPage)
{
    return supportImageLink(job, thumbPage, get(job, Table, TbBackground).at(1).toString());
}

// The title is returned as plain text; whoever puts it into a page has to escape it.
QString pageTitle(const Value &job, long long j)
{
    return text(job, Properties, PrTitle) + QStringLiteral(" Page ") + QString::number(j);
}

// Composes a whole thumbnail page around the finished logo block. It depends on its arguments
// alone and touches no window, which lets PageRun call it on a worker.
QString thumbnailPageText(const Value &job, const Value &pages, long long j, const QString &logo)
{
    const QString title = pageTitle(job, j);
    const long long count = pages.size();
    // An empty string stands for a target that does not exist. Of 3 pages, the first has no
    // previous, the last has no next, and without the index option none has an up target.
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
    // The nearest entry on that side that has an image page; pages that were not written are
    // passed over, so Previous and Next never lead to a missing page.
    const auto neighbour = [&](long long step) {
        // Steps outward from entry k until an image page is found or the list ends. If entry 3 of
        // 5 has none, Next on entry 2 tests 3, then returns 4. The search stays within virtual
        // page j, so it does not run on into the next thumbnail page.
        for (long long index = k + step; index >= 1 && index <= entries.size(); index += step)
            if (hasImagePage(entries.at(index - 1)))
                return webtext::encodeSegment(entries.at(index - 1).at(vpage::ImagePage).toString());
        return QString();
    };
    QString page = commonHead(job, pageTitle(job, j)) + HTMLBODYSTART(job, false) + logo;
    // Up leads back to the thumbnail page that holds this entry. Its link is made by
    // ACTUALPAGE2THUMBPAGE because the two kinds of page have separate folder settings.
    page += CREATELINKS(job, ACTUALPAGE2THUMBPAGE(pageName(pages, j), job), neighbour(-1), neighbour(1), false);
    page += QStringLiteral("<p align=\"center\"><img src=\"") +
            ACTUALPAGE2ACTUALIMAGE(entry.at(vpage::Actual).toString(), job) + QLatin1Char('"') +
            sizeAttributes(entry.at(vpage::ActualWidth).toString(), entry.at(vpage::ActualHeight).toString()) +
            QStringLiteral(" alt=\"\"></p>") + crlf;
    page += QStringLiteral("</body>") + crlf + QStringLiteral("</html>") + crlf;
    return page;
}

// Lists the thumbnail pages by name. The links are bare file names, which work because pageFiles
// places the index in the thumbnail pages' own folder.
QString masterIndexText(const Value &job, const Value &pages, const QString &logo)
{
    QString page = commonHead(job, pageTitle(job, pages.size())) + HTMLBODYSTART(job, true) + logo +
                   QStringLiteral("<p align=\"center\">Index</p>") + crlf;
    page += CREATELINKS(job, {}, {}, {}, true);
    for (const Value &vp : pages.elements()) {
        const QString name = vp.at(vpage::Name).toString();
        // The same name is needed in two forms: percent-encoded for the link, escaped for the text
        // that is shown.
        page += QStringLiteral("<p align=\"center\"><a href=\"") + webtext::encodeSegment(name) +
                QStringLiteral("\">") + escapeHtml(name) + QStringLiteral("</a></p>");
    }
    page += QStringLiteral("</body>") + crlf + QStringLiteral("</html>") + crlf;
    return page;
}

namespace {

// Whether the page already there stays: by the overwrite rule, or by the user's answer.
bool keepOldPage(QWidget *owner, const QString &path, const Value &job)
{
    // Asked by the page's real bytes, so a page named after a source that is not UTF-8 is found.
    if (!sys::pathStatus(path).exists)
        return false;
    const long long rule = number(job, Pages, POverwrite);
    if (rule == OverwriteRule::Never)
        return true;
    // Any rule other than Never and Always asks the user, and a refusal keeps the old page. This
    // can open a box, so the function belongs on the window thread.
    return rule != OverwriteRule::Always &&
           !CONFIRMDELETE(owner, QStringLiteral("File ") + path + QStringLiteral(" exist and will be overwritten. Proceed ?"));
}

void reportFailedPage(QWidget *owner, const QString &path, const QString &reason)
{
    ERRORMSG(owner, QStringLiteral("Fail to create html file ") + path +
                        (reason.isEmpty() ? QString() : QStringLiteral("\r\nError: ") + reason) +
                        QStringLiteral("\r\nThe pages after it were not written."));
}

// Written through a temporary file: a full disk or a read-only page is reported and leaves the
// old page as it was, never an empty or a cut one. The reason of a failure, or "" and true.
bool writePage(const QString &path, const QString &text, QString &reason)
{
    if (sys::writeFileSafely(path, text.toUtf8()))
        return true;
    // The error is read right after the failed write, before another call can replace it, and
    // travels on as text because the box is shown by the window thread.
    reason = sys::errorText(sys::lastError());
    return false;
}

} // namespace

// Writes a single page in one go on the calling thread, with the same helpers PageRun spreads over
// two threads. Kept is not a failure: the old page stays by rule or by the user's answer, and no
// message is shown.
PageWrite WRITE2FILE(QWidget *owner, const QString &path, const QString &text, const Value &job)
{
    if (keepOldPage(owner, path, job))
        return PageWrite::Kept;
    QString reason;
    if (!writePage(path, text, reason)) {
        reportFailedPage(owner, path, reason);
        return PageWrite::Failed;
    }
    return PageWrite::Written;
}

// The order of the list is the order of writing: each thumbnail page, then its image pages, and
// the index last. Two pages with three image pages each and an index make 2 + 6 + 1 = 9 files.
std::vector<PageFile> pageFiles(const Value &pages, const Value &job)
{
    const QString thumbFolder = thumbPageFolder(job);
    const QString imageFolder = imagePageFolder(job);
    const QString thumbLogo = HTMLCREATELOGO(job, true);
    const QString imageLogo = HTMLCREATELOGO(job, false);
    std::vector<PageFile> files;
    for (long long j = 1; j <= pages.size(); ++j) {
        // The function holds its own copies of everything it needs, so it can run later on another
        // thread. No text exists until it is called, and a page that is kept costs none.
        files.push_back({thumbFolder + pageName(pages, j),
                         [=] { return thumbnailPageText(job, pages, j, thumbLogo); }});
        const Value entries = pages.at(j - 1).at(vpage::Entries);
        for (long long k = 1; k <= entries.size(); ++k)
            if (hasImagePage(entries.at(k - 1)))
                files.push_back({imageFolder + entries.at(k - 1).at(vpage::ImagePage).toString(),
                                 [=] { return imagePageText(job, pages, j, k, imageLogo); }});
    }
    if (flag(job, Navigation, NIndex))
        files.push_back({thumbFolder + masterIndexName(), [=] { return masterIndexText(job, pages, thumbLogo); }});
    return files;
}

// Exactly 20 files are listed in full; 25 files show 20 names and "... and 5 more". With nothing
// left out, no box appears.
void REPORTLEFTOUT(QWidget *owner, const Value &pages)
{
    const QStringList sources = filesLeftOut(pages);
    if (sources.isEmpty())
        return;
    // A long list is cut, so that the box still fits on the screen.
    constexpr qsizetype shown = 20;
    QString list = sources.mid(0, shown).join(QStringLiteral("\r\n"));
    if (sources.size() > shown)
        list += QStringLiteral("\r\n... and ") + QString::number(sources.size() - shown) + QStringLiteral(" more");
    WARNINGMSG(owner, QStringLiteral("No picture could be made of these files; the pages show them without a "
                                     "picture or an image page:\r\n") +
                          list);
}

namespace {

// One page run on the ordered job runner: the window thread decides each page in turn (the
// overwrite rule, the question), a worker makes its text and writes it, and the window thread
// takes the answer before it goes on to the next page. Between pages it is back in its event
// loop. The wait window takes the input of the whole program, so that nothing the run writes
// for can be closed under it.
class PageRun : public QObject {
public:
    PageRun(QWidget *owner, const Value &pages, const Value &job, bool launchBrowser, PagesWritten done)
        : owner_(owner), ownerGiven_(owner != nullptr), pages_(pages.clone()), job_(job.clone()),
          files_(pageFiles(pages_, job_)), launchBrowser_(launchBrowser), done_(std::move(done)),
          runner_(new rt::OrderedRunner(this)), wait_(new PLEASEWAITWIN(owner, QStringLiteral("Creating HTML pages")))
    {
        // The wait window shows itself; its modality only takes hold on a window not yet shown.
        wait_->hide();
        wait_->setWindowModality(Qt::ApplicationModal);
        wait_->showModeless();
        // Connected before the first next(), which closes the runner at once when there is no page
        // to write; end() must already be listening then.
        connect(runner_, &rt::OrderedRunner::finished, this, [this] { end(); });
        next();
    }

private:
    // A page's text is a few kilobytes at most; the estimate only keeps it within the budget.
    static constexpr std::uint64_t pageBytes = 1u << 20;

    // A run started without an owner is not the same as one whose owner has been destroyed; only
    // the second stops the work.
    bool ownerGone() const { return ownerGiven_ && !owner_; }

    // Goes on from next_ to the first page that may be written and gives the runner that one job.
    // Pages that are kept are passed over in the loop; taken() calls this again once the page is
    // on disk.
    void next()
    {
        for (; next_ < files_.size() && !ownerGone(); ++next_) {
            const PageFile &file = files_[next_];
            if (wait_)
                wait_->setNEWMESSAGE(QStringLiteral("Generate: ") + file.path);
            if (keepOldPage(owner_, file.path, job_))
                continue;
            // The job owns copies: the text is made from the run's own copy of the pages, which
            // nothing changes while the run goes on.
            runner_->add(pageBytes, [this, path = file.path, text = file.text](const rt::OrderedRunner::Post &post) {
                // From here to the post the code runs on the worker and uses local values only.
                // The run's own state, such as failed_ and next_, changes on the window thread, so
                // it needs no lock.
                QString reason;
                const bool ok = writePage(path, text(), reason);
                post([this, ok, path, reason] { taken(ok, path, reason); });
            });
            // The return below skips the loop's own increment; without this line the same page
            // would be written again and again.
            ++next_;
            return;
        }
        // Reached when every page has been dealt with or the owner is gone. Closing lets the
        // runner finish, which leads to end().
        runner_->close();
    }

    void taken(bool ok, const QString &path, const QString &reason)
    {
        if (ok) {
            next();
            return;
        }
        // The message first: no other page is in work, and the run must not end (and go) while
        // its box is open.
        failed_ = true;
        reportFailedPage(owner_, path, reason);
        runner_->stop();
    }

    // The single way out of the run, after success, failure or the loss of the owner. done_ is
    // told the result in each case, so a caller waiting for it is not left hanging.
    void end()
    {
        if (wait_)
            wait_->end();
        // Pages kept by the overwrite rule do not count against success; only a failed write or a
        // lost owner does.
        const bool written = !failed_ && !ownerGone();
        if (written) {
            REPORTLEFTOUT(owner_, pages_);
            // Opens the master index if there is one, otherwise the first thumbnail page; the size
            // test makes sure that page 1 exists.
            if (launchBrowser_ && pages_.size() > 0)
                GO2URL(owner_, thumbPageFolder(job_) +
                                   (flag(job_, Navigation, NIndex) ? masterIndexName() : pageName(pages_, 1)));
        }
        if (done_)
            done_(written);
        // Deletion is put off because this runs inside a signal of runner_, which is a child of
        // this object and would be destroyed while still emitting.
        deleteLater();
    }

    QPointer<QWidget> owner_;
    const bool ownerGiven_;
    // Members are initialised in the order of declaration, and files_ is built from pages_ and
    // job_, so these two must stay above it.
    const Value pages_, job_;
    const std::vector<PageFile> files_;
    const bool launchBrowser_;
    PagesWritten done_;
    rt::OrderedRunner *runner_;
    QPointer<PLEASEWAITWIN> wait_;
    size_t next_ = 0;
    bool failed_ = false;
};

} // namespace

// The run belongs to nobody and deletes itself in end(). The caller may change or drop pages and
// job after this returns, since the run works on clones; the result arrives through done.
void CREATEHTMLPAGES(QWidget *owner, const Value &pages, const Value &job, bool launchBrowser, PagesWritten done)
{
    new PageRun(owner, pages, job, launchBrowser, std::move(done));
}
