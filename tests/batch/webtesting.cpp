/*
 * Builds jobs and pictures for the web-page tests, runs the page writing to its end and inspects
 * the result. The page runs report their end through a callback, so waitForEnd turns them into
 * plain calls that return a bool, with a time limit. A job is an array of parts in a fixed order,
 * which defaultJob lays down and setSetting addresses by index. The page checks build on each
 * other: readText feeds linksOf, whose links brokenLinks looks up on disk.
 */
#include "webtesting.h"

#include "batch/htmlwriter.h"
#include "batch/imageruns.h"
#include "batch/pagejob.h"
#include "engine/imagefiles.h"
#include "tests/common/testimages.h"
#include "tests/common/testutil.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>

namespace webtest {

using namespace pagejob;
using rt::Value;

namespace {

// Long enough for a web job of a few pictures under the sanitizers.
constexpr int runLimitMs = 120000;

bool waitForEnd(const std::function<void(PagesWritten)> &start)
{
    // An event loop of its own, not QTest::qWaitFor, which sleeps between its looks: the pages
    // follow one another through queued calls and would each wait out its sleep.
    bool ended = false, written = false;
    QEventLoop loop;
    start([&](bool answer) {
        written = answer;
        ended = true;
        loop.quit();
    });
    // The run may end before start returns, for instance when it fails at once. The quit call then
    // came before exec and has no effect, so entering the loop would wait out the whole limit.
    if (!ended) {
        QTimer::singleShot(runLimitMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // After a timeout ended is still false, so a run that hangs counts as a failed one.
    return ended && written;
}

} // namespace

bool writePagesToEnd(QWidget *owner, const Value &pages, const Value &job, bool launchBrowser)
{
    return waitForEnd([&](PagesWritten done) { CREATEHTMLPAGES(owner, pages, job, launchBrowser, std::move(done)); });
}

bool generateToEnd(QWidget *owner, const Value &job, bool launchBrowser, bool showThumbnail)
{
    return waitForEnd(
        [&](PagesWritten done) { GOHTML(owner, job, launchBrowser, showThumbnail, std::move(done)); });
}

Value defaultJob(const QString &base, const QStringList &sources)
{
    Value files = Value::array();
    for (const QString &s : sources)
        files.append(s);
    // The order is the contract: the part indices such as SourceFiles, Pages and Table count
    // positions in this array, with the base folder at 0.
    return Value::array({base, files, defaultThumbnailsData(), defaultFinalImageData(), defaultHtmlPagesData(),
                         defaultPropertiesData(), defaultTableData(), defaultNavigationData()});
}

void setSetting(Value &job, int partIndex, int position, const Value &value)
{
    // This is a second handle on the same array, not a copy, so the change below shows in the job
    // without being stored back.
    Value settings = job.at(partIndex);
    settings.set(position, value);
}

bool writeImage(const QString &path, int width, int height, int seed)
{
    const img::RgbImage image = testimages::noise(width, height, uint32_t(seed));
    return SAVERGB2FILE(image, width, height, path, 0, 90, 0, 0.0, 0);
}

QStringList linksOf(const QString &pageText)
{
    // Only values in double quotes are found, and an empty value is kept as an empty link.
    // Matching background as well brings page and table background pictures into the link check.
    static const QRegularExpression attr(QStringLiteral("\\b(?:href|src|background)\\s*=\\s*\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList links;
    for (auto it = attr.globalMatch(pageText); it.hasNext();)
        links << it.next().captured(1);
    return links;
}

QStringList brokenLinks(const QString &pagePath)
{
    QStringList broken;
    // Links are resolved from the page's own folder, as a browser does: "../thumbs/THUMB0001.jpg"
    // in pages/ is looked for in the thumbs folder beside it.
    const QDir folder = QFileInfo(pagePath).absoluteDir();
    for (const QString &link : linksOf(readText(pagePath))) {
        if (link.startsWith(QLatin1String("http://")) || link.startsWith(QLatin1String("https://")))
            continue;
        const QString decoded = QUrl::fromPercentEncoding(link.toUtf8());
        // An empty link needs its own test, because filePath would give the folder itself, which
        // exists.
        if (link.isEmpty() || !QFileInfo::exists(folder.filePath(decoded)))
            broken << link;
    }
    return broken;
}

QString htmlProblems(const QString &pagePath)
{
    QByteArray out;
    const int code = testutil::runProgram(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), pagePath}, &out);
    // Any output counts as a problem, even with exit code 0. The code is added to the text so that
    // a failure without output still gives a non-empty result.
    if (code != 0 || !out.trimmed().isEmpty())
        return QString::fromUtf8(out) + QStringLiteral(" (exit %1)").arg(code);
    return {};
}

QString identifySize(const QString &path)
{
    QByteArray out;
    if (testutil::runProgram(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%wx%h"), path}, &out) != 0)
        return {};
    return QString::fromUtf8(out).trimmed();
}

QString readText(const QString &path)
{
    return QString::fromUtf8(testutil::readFile(path));
}

} // namespace webtest
