// Helpers of the web-page generator tests: jobs built from the default settings, small image
// files, and reading back what the written pages link to.
#pragma once

#include "platform/runtime/value.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace webtest {

// Starts a page run (CREATEHTMLPAGES) and spins the event loop until it has ended; whether every
// page was written (false too when the run never ended).
bool writePagesToEnd(QWidget *owner, const rt::Value &pages, const rt::Value &job, bool launchBrowser = false);
// The same for a whole web-page job (GOHTML); true when it ended with every page written.
bool generateToEnd(QWidget *owner, const rt::Value &job, bool launchBrowser = false, bool showThumbnail = false);

// A job over the sources with every settings array at its defaults; base ends with "/".
rt::Value defaultJob(const QString &base, const QStringList &sources);
// Sets one element of one settings array of the job.
void setSetting(rt::Value &job, int part, int position, const rt::Value &value);

// Writes a picture of that size in the format the extension names; false on failure.
bool writeImage(const QString &path, int width, int height, int seed = 1);

// The href and src values of a page, in page order.
QStringList linksOf(const QString &pageText);
// The links of the page that do not resolve to an existing file (http(s) addresses skipped).
QStringList brokenLinks(const QString &pagePath);
// xmllint's complaints about the page as HTML; empty when it is clean.
QString htmlProblems(const QString &pagePath);
// "WxH" as identify reports the file; empty when identify fails.
QString identifySize(const QString &path);

QString readText(const QString &path);

} // namespace webtest
