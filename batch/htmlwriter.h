// Writes the pages of a web-page job: one thumbnail page per virtual page, an image page for each
// of its images that has one, and the master index "masteridx.htm"; then opens the result in
// the browser when asked. Every text that comes from settings or file names is escaped and every
// link is relative and percent-encoded, so a name can neither break the markup nor a link.
#pragma once

#include "platform/runtime/value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

// The keywords meta tag, or "" when the properties hold no keyword list.
QString METAKEYWORDS(const rt::Value &job);
QString HTMLBODYSTART(const rt::Value &job, bool thumbPage);
// The logo block, "" when the logo is off.
QString HTMLCREATELOGO(const rt::Value &job, bool thumbPage);
QString TABLEBACKGROUND(const rt::Value &job, bool thumbPage);

// The title of thumbnail page j (1-based).
QString pageTitle(const rt::Value &job, long long j);
// Page texts; j and k are 1-based. logo is the block HTMLCREATELOGO gave for the variant.
QString thumbnailPageText(const rt::Value &job, const rt::Value &pages, long long j, const QString &logo);
QString imagePageText(const rt::Value &job, const rt::Value &pages, long long j, long long k, const QString &logo);
QString masterIndexText(const rt::Value &job, const rt::Value &pages, const QString &logo);

// What became of one page: written, the old file kept by the overwrite rule or the user's
// answer, or a write that failed (reported with the file and the reason).
enum class PageWrite { Written, Kept, Failed };
PageWrite WRITE2FILE(QWidget *owner, const QString &path, const QString &text, const rt::Value &job);

// One file of a page run: its full path and how its text is made.
struct PageFile {
    QString path;
    std::function<QString()> text;
};
// The files of the run in writing order: each thumbnail page followed by its image pages, then
// the master index when it is on. Entries whose actual image was not written get no page.
std::vector<PageFile> pageFiles(const rt::Value &pages, const rt::Value &job);

// Names the source files whose thumbnail or actual image the runs did not write, in one box;
// nothing when every file was made.
void REPORTLEFTOUT(QWidget *owner, const rt::Value &pages);

// Told on the window thread when a page run has ended: true when every page was written (or
// kept), false when a write failed or the owner went away.
using PagesWritten = std::function<void(bool written)>;

// Writes every page on the ordered job runner and returns at once; the window thread takes each
// page's answer in page order between its events, under a wait window that takes the input of
// the whole program. The first write that fails stops the run with one message (no index, no
// browser). Otherwise the files left out are named once and the browser opens as asked; then
// done is told.
void CREATEHTMLPAGES(QWidget *owner, const rt::Value &pages, const rt::Value &job, bool launchBrowser,
                     PagesWritten done = {});

// The name of the master index.
QString masterIndexName();
